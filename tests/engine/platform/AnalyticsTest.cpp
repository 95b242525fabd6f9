/*
 * Checks that analytics events become JSON lines in a file in the data folder and, while a trace
 * is open, in the trace as well. The fixture points the data folder into a temporary directory
 * before a test calls Initialise; events logged earlier are dropped. Tests then log events and
 * read both files back as lines. The last two make the file impossible to write in different ways
 * and expect a single log line while the trace still gets each event.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "tests/support/TempDir.h"

namespace platformtest {
namespace {

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Members are built in the order declared and destroyed in reverse, so the directory outlives the
// world that writes into it.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() { world.Get<engine::DataFolder>().SetPath(dir / "data"); }
  // The trace is shared by the whole process. Closing it here keeps a test that stopped at a
  // failed assertion from leaving it open for the next one.
  ~AnalyticsTest() override { (void)engine::Trace::Close(); }
  void Frame() { world.Frame(1.f / 60.f); }

  testsupport::TempDir dir;
  engine::World world;
  engine::Analytics& analytics = world.Get<engine::Analytics>();
};

TEST_F(AnalyticsTest, WritesEachEventAsAJsonLineToTheFileAndTheTrace) {
  ASSERT_TRUE(engine::Trace::Open((dir / "trace.jsonl").string()));
  analytics.Initialise();
  Frame();
  analytics.LogEvent("LevelStarted", {{"Level", 4}});
  Frame();
  // The parameters are given as s, i, d, b but expected in key order: b, d, i, s.
  analytics.LogEvent("Mixed", {{"s", "text"}, {"i", -1}, {"d", 0.5}, {"b", true}});
  analytics.LogEvent("Bare");
  EXPECT_TRUE(engine::Trace::Close());

  const std::vector<std::string> expected{
      R"({"frame":1,"analytics":"LevelStarted","params":{"Level":4}})",
      R"({"frame":2,"analytics":"Mixed","params":{"b":true,"d":0.5,"i":-1,"s":"text"}})",
      R"({"frame":2,"analytics":"Bare","params":{}})"};
  // The analytics object is still alive here, so each line must already have reached the file
  // without waiting for a shutdown.
  EXPECT_EQ(Lines(dir / "data/analytics.jsonl"), expected);
  EXPECT_EQ(Lines(dir / "trace.jsonl"), expected);
}

TEST_F(AnalyticsTest, DropsEventsBeforeInitialiseAndInitialisesOnce) {
  analytics.LogEvent("Early", {{"Level", 1}});
  analytics.Initialise();
  analytics.LogEvent("LevelPassed", {{"Level", 1}});
  // The second call must neither empty the file nor make later events appear twice. No frame has
  // run, so both lines carry frame 0.
  analytics.Initialise();
  analytics.LogEvent("LevelPassed", {{"Level", 2}});
  EXPECT_EQ(Lines(analytics.FilePath()),
            (std::vector<std::string>{R"({"frame":0,"analytics":"LevelPassed","params":{"Level":1}})",
                                      R"({"frame":0,"analytics":"LevelPassed","params":{"Level":2}})"}));
}

TEST_F(AnalyticsTest, AppendsToTheLinesOfEarlierRuns) {
  ASSERT_TRUE(engine::CreateDirectories(dir / "data"));
  // The temporary stream closes at the end of this statement, so the old line is in the file
  // before Initialise runs.
  std::ofstream(dir / "data/analytics.jsonl") << R"({"frame":9,"analytics":"Old","params":{}})" << '\n';
  analytics.Initialise();
  analytics.LogEvent("New");
  EXPECT_EQ(Lines(analytics.FilePath()).size(), 2u);
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsReportedOnceAndEventsStillReachTheTrace) {
  // A plain file takes the folder's name, so the folder cannot be created.
  std::ofstream(dir / "data") << "a file where the folder should be";
  ASSERT_TRUE(engine::Trace::Open((dir / "trace.jsonl").string()));
  engine::LogCapture log;
  analytics.Initialise();
  analytics.LogEvent("LevelFailed", {{"Level", 2}});
  analytics.LogEvent("LevelFailed", {{"Level", 2}});
  EXPECT_TRUE(engine::Trace::Close());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("analytics: cannot write"), std::string::npos);
  EXPECT_EQ(Lines(dir / "trace.jsonl").size(), 3u);  // the log line and two events
}

// A full disk: the file opens but no line reaches it. Play goes on, with one log line.
TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndEventsStillReachTheTrace) {
  ASSERT_TRUE(engine::CreateDirectories(dir / "data"));
  // Linux lets /dev/full be opened but fails writes to it with ENOSPC, which the log line must
  // name.
  std::filesystem::create_symlink("/dev/full", analytics.FilePath());
  ASSERT_TRUE(engine::Trace::Open((dir / "trace.jsonl").string()));
  engine::LogCapture log;
  analytics.Initialise();
  for (int i = 0; i < 3; ++i) analytics.LogEvent("LevelStarted", {{"Level", i}});
  EXPECT_TRUE(engine::Trace::Close());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("analytics: cannot write"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(std::strerror(ENOSPC)), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(Lines(dir / "trace.jsonl").size(), 4u);  // the log line and three events
}

}  // namespace
}  // namespace platformtest
