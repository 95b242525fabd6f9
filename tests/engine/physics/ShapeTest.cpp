// The volumes colliders describe at a world scale: the scaling rules and what a mesh leaves out.
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "engine/core/World.h"
#include "engine/physics/Colliders.h"

namespace physicstest {
namespace {

using engine::ColliderShape;
using engine::Vec3;

// The check reads one alternative of the shape variant with std::get, which throws if the collider
// describes another kind of shape.
struct ShapeCase {
  const char* name;
  std::function<engine::Collider&(engine::SceneObject&)> make;
  Vec3 scale;
  std::function<void(const ColliderShape&)> check;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// The sphere case sets no radius: its expected 1.5 is the default 0.5 times the largest scale by
// magnitude, the 3 of the mirrored y axis.
const ShapeCase kCases[] = {
    {"BoxHalvesItsScaledSizeAndIgnoresMirroring",
     [](engine::SceneObject& o) -> engine::Collider& {
       auto& box = o.AddComponent<engine::BoxCollider>();
       box.SetSize({1.f, 2.f, 4.f});
       return box;
     },
     {2.f, -1.f, 0.5f},
     [](const ColliderShape& s) {
       const auto& box = std::get<engine::BoxShape>(s);
       // Size times absolute scale is (1 × 2, 2 × 1, 4 × 0.5) = (2, 2, 2), and half of that is 1
       // on each axis. Keeping the sign would make the y extent negative.
       EXPECT_EQ(box.halfExtents, Vec3(1.f, 1.f, 1.f));
     }},
    {"SphereTakesTheLargestAxis",
     [](engine::SceneObject& o) -> engine::Collider& { return o.AddComponent<engine::SphereCollider>(); },
     {1.f, -3.f, 2.f},
     [](const ColliderShape& s) { EXPECT_FLOAT_EQ(std::get<engine::SphereShape>(s).radius, 1.5f); }},
    {"CapsuleShorterThanItsCapsBecomesASphereOfItsHorizontalScale",
     [](engine::SceneObject& o) -> engine::Collider& {
       auto& capsule = o.AddComponent<engine::CapsuleCollider>();
       capsule.SetRadius(0.5f);
       capsule.SetHeight(1.5f);
       return capsule;
     },
     {3.f, 1.f, 2.f},
     [](const ColliderShape& s) {
       const auto& capsule = std::get<engine::CapsuleShape>(s);
       // The larger of the x and z scales counts: 0.5 × 3 = 1.5.
       EXPECT_FLOAT_EQ(capsule.radius, 1.5f) << "x and z scale the radius, y does not";
       // Scaled by y the height stays 1.5, less than the two caps of radius 1.5 need, so it is
       // raised to 2 × 1.5 = 3.
       EXPECT_FLOAT_EQ(capsule.height, 3.f);
     }},
    {"MeshLeavesOutTrianglesWithAnIndexOutOfRange",
     [](engine::SceneObject& o) -> engine::Collider& {
       auto& mesh = o.AddComponent<engine::MeshCollider>();
       // With three vertices the valid indices are 0 to 2. The second triangle uses 3, the third
       // uses -1, and the last two indices form no triangle, which leaves only the first.
       mesh.SetMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {0, 1, 2, 0, 2, 3, 2, 1, -1, 1, 2});
       return mesh;
     },
     {2.f, 1.f, 2.f},
     [](const ColliderShape& s) {
       const auto& mesh = std::get<engine::TriangleMeshShape>(s);
       EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2})) << "a trailing part-triangle is dropped too";
       // Vertices come out already scaled: z = 1 × 2.
       EXPECT_EQ(mesh.vertices[2], Vec3(0.f, 0.f, 2.f));
     }},
    {"MeshWithoutATriangleHasNoVolume",
     [](engine::SceneObject& o) -> engine::Collider& {
       auto& mesh = o.AddComponent<engine::MeshCollider>();
       // The only triangle refers to a third vertex that does not exist. Nothing remains after
       // dropping it, and the shape is the empty alternative instead of a mesh with no triangles.
       mesh.SetMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, {0, 1, 2});
       return mesh;
     },
     {1.f, 1.f, 1.f},
     [](const ColliderShape& s) { EXPECT_TRUE(std::holds_alternative<std::monostate>(s)); }},
};

class ColliderShapes : public ::testing::TestWithParam<ShapeCase> {};

// The scale is passed straight to Shape and the object's own transform is left alone, so no
// physics service or step is needed.
TEST_P(ColliderShapes, DescribeTheirVolumeAtWorldScale) {
  engine::World world;
  engine::Collider& collider = GetParam().make(world.CreateObject("Shape"));
  GetParam().check(collider.Shape(GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(Colliders, ColliderShapes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
