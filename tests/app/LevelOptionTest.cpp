// `--level N` plays level N as if the stored progress said N: the run is the same as one from such a save, and
// what it reaches is saved as usual when it ends.
#include <fstream>
#include <sstream>

#include "tests/app/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using apptest::HeadlessGame;
using nlohmann::json;

class LevelOption : public HeadlessGame {
 protected:
  std::string Trace() {
    std::ifstream in(folder / "trace.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  json Save() {
    std::ifstream in(folder / "data" / "Saves" / "PlayerData.json");
    return json::parse(in);
  }
};

TEST_F(LevelOption, PlaysAsIfTheSaveSaidThatLevel) {
  const std::string tap = "30 press 540 960\n31 release\n";
  StoreLevel(3);
  Run(90, tap);
  const std::string fromSave = Trace();

  StoreLevel(5);
  const auto trace = Run(90, tap, "--level 3");
  EXPECT_EQ(FramesOf(trace, "LevelManager.LoadLevelRequest", json::array({3})).size(), 1u);
  EXPECT_TRUE(Trace() == fromSave) << "the traces differ";
  EXPECT_EQ(Save()["level"], 3) << "the run saves the level it played";
}

TEST_F(LevelOption, AScriptWithoutAFrameCountPlaysToItsEnd) {
  // Level 1's win shows well after the 600 frames a run plays by default.
  const fs::path script = fs::path(CELLBREAK_CONTENT_DIR) / "levels/first_steps.win.txt";
  const std::string command = std::string(CELLBREAK_EXE) + " --headless --level 1 --input " + script.string() +
                              " --trace " + (folder / "trace.jsonl").string() + " --data-dir " +
                              (folder / "data").string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_NE(Trace().find("FinishScene.OnWin"), std::string::npos);
}

}  // namespace
