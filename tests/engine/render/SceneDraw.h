#pragma once
// A world drawn into a small offscreen window, one test per kind of OpenGL: a 64 x 64 display with the renderer
// attached and a camera 5 m back from the origin looking along +Z (60 degrees high and wide, so about 2.9 m either
// side at the origin). A test without a context of its kind is skipped.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/MainCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlApis.h"

namespace rendertest {

class SceneDraw : public testing::TestWithParam<engine::GlApi> {
 protected:
  void SetUp() override {
    auto opened = OpenDisplay("scene", 64, 64, GetParam());
    if (!opened) GTEST_SKIP() << opened.GetStatus().ToString();
    display = std::move(*opened);
    world.Get<engine::Pointer>().SetScreenSize(display->PixelSize());
    ASSERT_TRUE(world.Get<engine::Renderer>().Attach(*display));
    engine::SceneObject& camera = world.CreateObject("camera");
    camera.GetTransform().SetPosition({0.f, 0.f, -5.f});
    camera.AddComponent<engine::MainCamera>();
  }

  std::unique_ptr<engine::Display> display;
  engine::World world;
};

}  // namespace rendertest
