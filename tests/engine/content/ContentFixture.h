#pragma once
// A world with a content folder of its own in a fresh temporary directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/runtime/Services.h"
#include "tests/support/TempDir.h"

namespace contenttest {

using Files = std::map<std::string, std::string>;  // path relative to the content folder -> text

class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture() { engine::CreateServices(world_); }

  // Writes the files, then points the content service at the folder (reading its layers.json).
  engine::Content& Use(const Files& files) {
    for (auto& [path, text] : files) {
      const auto file = root_ / path;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << text;
    }
    engine::Content& content = world_.Get<engine::Content>();
    content.SetRoot(root_);
    return content;
  }

  // The template at `path`, failing the test with its errors when it does not load.
  const engine::Template& Load(const Files& files, const std::string& path) {
    std::vector<engine::ContentError> errors;
    auto t = Use(files).LoadTemplate(path, errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    if (!t) throw std::runtime_error("template did not load: " + path);
    return *t;
  }

  testsupport::TempDir temp_;
  std::filesystem::path root_ = temp_.Path();
  engine::World world_;
};

}  // namespace contenttest
