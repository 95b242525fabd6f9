#pragma once
// A fresh world with every static of the game reset, and a small listener component for channels and calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "tests/support/TempDir.h"

namespace gametest {

using Journal = std::vector<std::string>;

// A component that does nothing by itself; tests hang handlers on it.
class Listener : public engine::Component {
  ENGINE_COMPONENT(Listener)
};

using Files = std::map<std::string, std::string>;  // path relative to the content folder -> text

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    engine::StaticReset::RunAll();
    engine::CreateServices(world);
  }
  ~GameFixture() override { engine::StaticReset::RunAll(); }

  // Writes the files under folder/content and makes that the world's content folder.
  engine::Content& UseContent(const Files& files) {
    for (auto& [path, text] : files) {
      const auto file = folder / "content" / path;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << text;
    }
    engine::Content& content = world.Get<engine::Content>();
    content.SetRoot(folder / "content");
    return content;
  }
  // A template of the content folder, failing the test with its errors when it does not load.
  std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path) {
    std::vector<engine::ContentError> errors;
    auto t = world.Get<engine::Content>().LoadTemplate(path, errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    return t;
  }

  // A listener on a new root object of that name.
  Listener& MakeListener(const std::string& name) { return world.CreateObject(name).AddComponent<Listener>(); }
  // Destroys the listener's object and ends the frame, so that it is gone.
  void DestroyNow(Listener& l) {
    world.Destroy(l.Owner());
    world.Frame(0.f);
  }

  testsupport::TempDir temp;
  std::filesystem::path folder = temp.Path();  // a fresh temporary folder of this test
  engine::World world;
};

}  // namespace gametest
