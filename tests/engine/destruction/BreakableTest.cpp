/*
 * Checks that demolishing a wall hides its mesh, switches off its collider and puts moving
 * fragments beside it that vanish after a lifetime. The fixture builds a scaled wall under an
 * offset level, so fragment positions and sizes must be worked out in world space. Tests call
 * Demolish, collect the wall's siblings as fragments, and run frames to watch them move and
 * disappear.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/destruction/Breakable.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace engine;

class BreakableTest : public ::testing::Test {
 protected:
  BreakableTest() {
    // Without gravity, the growing distance from the centre comes from the break and not from
    // falling.
    world.Get<Physics>().SetGravity(Vec3(0.f));
    // Together with the wall's local offset this puts the wall's centre at (10, 1, 0).
    level.GetTransform().SetPosition({10, 0, 0});
    wall.SetLayer(9);
    wall.GetTransform().SetLocalPosition({0, 1, 0});
    wall.GetTransform().SetLocalScale({2, 2, 2});
    renderer.SetShape(MeshShape::Box);
    // Two empty slots are enough to see that fragments take over the material list.
    renderer.SetMaterials(std::vector<Asset<Material>>(2));
  }

  // The level holds the wall and whatever the break adds, so the children other than the wall are
  // the fragments. The pointers are not owned and go stale once a fragment is destroyed.
  std::vector<SceneObject*> Fragments() const {
    std::vector<SceneObject*> out;
    for (auto& c : level.Children())
      if (c.get() != &wall) out.push_back(c.get());
    return out;
  }
  void Run(float seconds) {
    // The cast cuts off a partial frame: 0.5 seconds is 30 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) world.Frame(1.f / 60.f);
  }

  // Members are built in the order declared, and each initialiser uses earlier ones, so world,
  // level, wall and the components must stay in this order.
  World world;
  SceneObject& level = world.CreateObject("Level");
  SceneObject& wall = world.CreateObject("Wall", &level);
  MeshRenderer& renderer = wall.AddComponent<MeshRenderer>();
  BoxCollider& collider = wall.AddComponent<BoxCollider>();
  Breakable& breakable = wall.AddComponent<Breakable>();
};

TEST_F(BreakableTest, DemolishReplacesTheMeshByFragmentsThatFlyApartAndVanish) {
  breakable.Demolish();
  EXPECT_TRUE(breakable.IsDemolished());
  EXPECT_FALSE(renderer.IsEnabled());
  EXPECT_FALSE(collider.IsEnabled());

  const std::vector<SceneObject*> pieces = Fragments();
  // Two pieces along each of three axes.
  ASSERT_EQ(pieces.size(), 8u);
  const Vec3 centre{10, 1, 0};
  std::vector<float> before;
  for (SceneObject* p : pieces) {
    const Transform& t = p->GetTransform();
    EXPECT_EQ(p->Layer(), 9);
    EXPECT_EQ(t.LossyScale(), Vec3(1.f));  // half of the wall on each axis
    // The 2-unit wall yields 1-unit cubes whose centres lie 0.5 from its centre on each axis, so
    // the distance is sqrt(3) * 0.5, about 0.866.
    EXPECT_NEAR(glm::length(t.Position() - centre), std::sqrt(3.f) * 0.5f, 1e-4f);
    ASSERT_TRUE(p->GetComponent<RigidBody>());
    EXPECT_EQ(p->GetComponent<MeshRenderer>()->Materials().size(), 2u);
    before.push_back(glm::length(t.Position() - centre));
  }

  Run(0.5f);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    EXPECT_GT(glm::length(pieces[i]->GetTransform().Position() - centre), before[i] + 0.5f) << i;

  // Half a second has already passed, so this runs beyond the full lifetime. The old pointers must
  // not be used afterwards, hence the fresh call to Fragments.
  Run(breakable.Lifetime());
  EXPECT_TRUE(Fragments().empty());
  EXPECT_TRUE(wall.IsActiveSelf());  // the object itself stays, hidden
}

TEST_F(BreakableTest, BreaksOnceAndNotWhileInactive) {
  wall.SetActive(false);
  breakable.Demolish();
  EXPECT_FALSE(breakable.IsDemolished());
  // Activating the wall does not carry out the refused break; it takes a new call.
  wall.SetActive(true);
  breakable.Demolish();
  breakable.Demolish();
  EXPECT_EQ(Fragments().size(), 8u);
}

TEST_F(BreakableTest, FragmentsCoverABuiltMeshsBounds) {
  renderer.SetShape(MeshShape::None);
  Mesh mesh;
  mesh.vertices = {{0, 0, 0}, {4, 0, 0}, {4, 2, 1}, {0, 2, 1}};
  wall.AddComponent<MeshFilter>().SetMesh(mesh);
  breakable.SetDivisions(1);
  breakable.Demolish();
  const std::vector<SceneObject*> pieces = Fragments();
  ASSERT_EQ(pieces.size(), 1u);
  // The mesh bounds run from (0, 0, 0) to (4, 2, 1). Doubled by the wall's scale, the single piece
  // measures (8, 4, 2).
  EXPECT_EQ(pieces[0]->GetTransform().LossyScale(), Vec3(8, 4, 2));
  // The bounds are not centred on the object: their middle (2, 1, 0.5) is doubled to (4, 2, 1) and
  // added to the wall's position (10, 1, 0), which gives (14, 3, 1).
  EXPECT_EQ(pieces[0]->GetTransform().Position(), Vec3(14, 3, 1));
}

}  // namespace
