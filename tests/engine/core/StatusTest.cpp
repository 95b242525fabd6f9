/*
 * Checks how a failure turns into text and how a Result carries either a value or a failure. The
 * text joins what failed, where and why with ": ", and both Status and Result convert to true only
 * on success.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Status.h"

using engine::Result;
using engine::Status;

namespace {

TEST(Status, SaysWhatFailedWhereAndWhyLeavingOutEmptyParts) {
  struct Case {
    Status status;
    const char* text;
  };
  // Separators appear only between parts that have text: an empty middle part gives "no sound
  // device: no driver", with no doubled colon, and a reason alone gets no leading one.
  const Case cases[] = {
      {Status::Failure("cannot write", "/data/save.json", "No space left on device"),
       "cannot write: /data/save.json: No space left on device"},
      {Status::Failure("no sound device", "", "no driver"), "no sound device: no driver"},
      {Status::Failure("levels/a.json", "/components/0"), "levels/a.json: /components/0"},
      {Status::Failure("", "", "why only"), "why only"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.status) << c.text;
    EXPECT_EQ(c.status.ToString(), c.text);
  }
  EXPECT_TRUE(Status());
  EXPECT_TRUE(Status().ToString().empty());
  EXPECT_FALSE(Status::Failure("")) << "a failure with nothing to say is still a failure";
}

TEST(Status, AResultHoldsItsValueOrTheFailure) {
  // A move-only value shows that a Result can be built without copying. The first star below
  // reaches the pointer, the second the int.
  Result<std::unique_ptr<int>> made(std::make_unique<int>(7));
  ASSERT_TRUE(made);
  EXPECT_EQ(**made, 7);
  EXPECT_TRUE(made.GetStatus());

  Result<std::unique_ptr<int>> failed(Status::Failure("cannot make", "here", "because"));
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.GetStatus().Where(), "here");
}

}  // namespace
