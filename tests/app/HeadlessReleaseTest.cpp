// The executable without a window on the shipped first level: after the tap and the finish intro, a drag to the
// right walks the lead into the caged prisoner beside him, who is freed once while the lead walks on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace {

TEST(HeadlessRelease, ADragIntoACagedPrisonerFreesHimOnce) {
  const testsupport::TempDir temp;
  const std::filesystem::path& folder = temp.Path();
  std::ofstream(folder / "input.txt") << "# tap to start\n30 press 540 960\n31 release\n"
                                         "# after the intro, drag right for 1.5 s\n200 drag 540 800 900 800 90\n";
  const std::string command = std::string(CELLBREAK_EXE) + " --headless --frames 400 --input " +
                              (folder / "input.txt").string() + " --trace " + (folder / "trace.jsonl").string() +
                              " --data-dir " + (folder / "data").string() + " --content " + CELLBREAK_CONTENT_DIR +
                              " > " + (folder / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::vector<nlohmann::json> freed;
  std::int64_t freedAt = -1, lastLeadStep = -1;
  std::ifstream trace(folder / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    const auto record = nlohmann::json::parse(line);
    if (!record.contains("channel")) continue;
    if (record["channel"] == "BaseFollower.OnPlayerFree") {
      freed.push_back(record["payload"]);
      freedAt = record["frame"];
    }
    if (record["channel"] == "BaseFollower.OnLeadMoved") lastLeadStep = record["frame"];
  }
  std::filesystem::remove_all(folder);
  EXPECT_EQ(freed, std::vector<nlohmann::json>{nlohmann::json::array({"Prisoner1"})});
  EXPECT_GT(freedAt, 200);
  EXPECT_GT(lastLeadStep, freedAt) << "the lead walks on with his new follower";
}

}  // namespace
