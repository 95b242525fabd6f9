#pragma once
// A fresh world with every static of the game reset, and a small listener component for channels and calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"

namespace gametest {

using Journal = std::vector<std::string>;

// A component that does nothing by itself; tests hang handlers on it.
class Listener : public engine::Component {
  ENGINE_COMPONENT(Listener)
};

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() { engine::StaticReset::RunAll(); }
  ~GameFixture() override { engine::StaticReset::RunAll(); }

  // A listener on a new root object of that name.
  Listener& MakeListener(const std::string& name) { return world.CreateObject(name).AddComponent<Listener>(); }
  // Destroys the listener's object and ends the frame, so that it is gone.
  void DestroyNow(Listener& l) {
    world.Destroy(l.Owner());
    world.Frame(0.f);
  }

  engine::World world;
};

}  // namespace gametest
