// The renderer's meshes: one draw for each mesh the view can see, none for a mesh wholly outside it, however far
// its centre lies from what it reaches into; a mesh's material slots drawn in turn, the last on top.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/SceneDraw.h"

using namespace engine;

namespace {

class MeshDraw : public rendertest::SceneDraw {};

TEST_P(MeshDraw, LeavesOutOnlyTheMeshesWhollyOutsideTheView) {
  struct Case {
    const char* name;
    Vec3 at, scale;
    bool drawn;
  };
  const Case cases[] = {
      {"in front", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true},
      {"behind the eye", {0.f, 0.f, -8.f}, {1.f, 1.f, 1.f}, false},
      {"beyond the left edge", {-6.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, false},
      {"above the top edge", {0.f, 6.f, 0.f}, {1.f, 1.f, 1.f}, false},
      {"past the far plane", {0.f, 0.f, 1200.f}, {1.f, 1.f, 1.f}, false},
      {"a corner poking in past the right edge", {3.3f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true},
      {"centred outside, its length reaching in", {7.f, 0.f, 0.f}, {10.f, 0.2f, 0.2f}, true},
      {"centred behind the eye, its length reaching past it", {0.f, 0.f, -9.f}, {0.2f, 0.2f, 12.f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& box = world.CreateObject(c.name);
    box.GetTransform().SetPosition(c.at);
    box.GetTransform().SetLocalScale(c.scale);
    box.AddComponent<MeshRenderer>().SetShape(MeshShape::Box);
    world.Frame(1.f / 60.f);
    EXPECT_EQ(world.Get<Renderer>().LastStats().opaque, c.drawn ? 1 : 0);
    world.Destroy(box);
    world.Frame(1.f / 60.f);
  }
}

// Slots on one mesh lie at the same depth, where the last drawn shows: many of them, so that an ordering that does
// not keep them in turn would mix them up.
TEST_P(MeshDraw, ShowsTheLastOfAMeshsMaterialSlots) {
  std::vector<Asset<Material>> slots;
  for (int i = 0; i < 24; ++i) {
    auto m = std::make_shared<Material>();
    m->color = i == 23 ? Vec4(0.f, 1.f, 0.f, 1.f) : Vec4(1.f, 0.f, 0.f, 1.f);
    slots.push_back({"", m});
  }
  SceneObject& box = world.CreateObject("box");
  auto& renderer = box.AddComponent<MeshRenderer>();
  renderer.SetShape(MeshShape::Box);
  renderer.SetMaterials(slots);
  world.Frame(1.f / 60.f);
  ASSERT_EQ(world.Get<Renderer>().LastStats().opaque, 24);
  const Picture::Pixel centre = display->ReadBackBuffer().At(32, 32);
  EXPECT_GT(centre.g, 100);
  EXPECT_EQ(centre.r, 0);
}

INSTANTIATE_TEST_SUITE_P(EachGlApi, MeshDraw, testing::ValuesIn(rendertest::kGlApis), rendertest::GlApiName);

}  // namespace
