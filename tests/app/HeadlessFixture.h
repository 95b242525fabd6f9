#pragma once
// Runs the executable headless on the shipped content in a fresh temporary folder and reads its trace back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace apptest {

struct Publication {
  std::int64_t frame;
  std::string channel;
  nlohmann::json payload;
};

class HeadlessGame : public ::testing::Test {
 protected:

  // Runs `frames` frames with `script` as the input and `options` added to the command line, and returns the
  // channel publications of the trace.
  std::vector<Publication> Run(int frames, const std::string& script, const std::string& options = "") {
    std::ofstream(folder / "input.txt") << script;
    const std::string command = std::string(CELLBREAK_EXE) + " --headless --frames " + std::to_string(frames) +
                                " --input " + (folder / "input.txt").string() + " --trace " +
                                (folder / "trace.jsonl").string() + " --data-dir " + (folder / "data").string() +
                                " --content " + content.string() + " " + options + " > " +
                                (folder / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<Publication> out;
    std::ifstream trace(folder / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
      auto record = nlohmann::json::parse(line);
      if (record.contains("channel")) out.push_back({record["frame"], record["channel"], record["payload"]});
    }
    return out;
  }
  // Makes the next run start at level `level` (from 1), as stored progress.
  void StoreLevel(int level) {
    std::filesystem::create_directories(folder / "data" / "Saves");
    std::ofstream(folder / "data" / "Saves" / "PlayerData.json") << R"({"level": )" << level << R"(, "money": 0})";
  }
  static std::vector<std::int64_t> FramesOf(const std::vector<Publication>& trace, const std::string& channel,
                                            const nlohmann::json& payload) {
    std::vector<std::int64_t> frames;
    for (auto& p : trace)
      if (p.channel == channel && p.payload == payload) frames.push_back(p.frame);
    return frames;
  }

  testsupport::TempDir temp;
  std::filesystem::path folder = temp.Path();
  std::filesystem::path content = CELLBREAK_CONTENT_DIR;  // what Run plays
};

}  // namespace apptest
