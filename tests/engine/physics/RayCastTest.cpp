// Ray casts, all-hits casts and line casts: filters, order, hit data, and which poses they see.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::QueryFilter;
using engine::RayHit;
using engine::SceneObject;
using engine::TriggerHits;

// With the origin at z = -1, a unit box centred at z has its near face at distance z - 0.5 + 1.
// The expected distances below rest on this, such as 2.5 for Wall at z = 2.
constexpr Vec3 kOrigin{0.f, 0.f, -1.f};
constexpr Vec3 kAlongZ{0.f, 0.f, 1.f};

// Unit boxes on the +Z axis, made out of order so that creation order is not distance order.
class RayRow : public testing::Test {
 protected:
  // The near faces stand at z = 0.5 for Mist, 1.5 for Wall, 3.5 for Crate and 5.5 for Far. Each
  // box has a layer of its own, so a mask can pick out a single one, and Mist is the only trigger.
  void SetUp() override {
    Add("Far", 6.f, 3, false);
    Add("Wall", 2.f, 1, false);
    Add("Crate", 4.f, 2, false);
    Add("Mist", 1.f, 4, true);
  }
  SceneObject& Add(const char* name, float z, int layer, bool trigger) {
    SceneObject& o = s.Object(name, Vec3(0.f, 0.f, z));
    o.SetLayer(layer);
    s.Box(o, trigger);
    return o;
  }
  std::string First(QueryFilter filter) {
    auto hit = s.physics.RayCast(kOrigin, kAlongZ, 100.f, filter);
    return hit ? hit->object->Name() : "none";
  }
  // Joins the names in the order the query returned them, so one string comparison checks which
  // colliders were met, how often and in what order. No hits give an empty string, where First
  // gives "none".
  std::string All(QueryFilter filter) {
    std::vector<RayHit> hits{RayHit{}};  // stale contents are replaced
    s.physics.RayCastAll(kOrigin, kAlongZ, 100.f, hits, filter);
    std::string names;
    for (const RayHit& h : hits) names += (names.empty() ? "" : " ") + h.object->Name();
    return names;
  }
  Scene s;
};

struct FilterCase {
  const char* name;
  // Bit n admits layer n.
  std::uint32_t layers;
  TriggerHits triggers;
  // Set on the physics world rather than in the filter; it should matter only where triggers is
  // Default.
  bool triggersByDefault;
  const char* first;
  const char* all;
};
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// The rows pair the filter's trigger choice with the world's default to show which one wins: Hit
// finds Mist even with the default off, and Ignore passes it even with the default on. The mask 1u
// << 2 | 1u << 3 admits Crate and Far alone.
const FilterCase kFilters[] = {
    {"EveryLayer", ~0u, TriggerHits::Default, true, "Mist", "Mist Wall Crate Far"},
    {"TriggersIgnored", ~0u, TriggerHits::Ignore, true, "Wall", "Wall Crate Far"},
    {"DefaultSwitchedOff", ~0u, TriggerHits::Default, false, "Wall", "Wall Crate Far"},
    {"HitOverridesDefault", ~0u, TriggerHits::Hit, false, "Mist", "Mist Wall Crate Far"},
    {"LayersTwoAndThree", 1u << 2 | 1u << 3, TriggerHits::Default, true, "Crate", "Crate Far"},
    {"TriggerLayerOnly", 1u << 4, TriggerHits::Default, true, "Mist", "Mist"},
    {"NoLayers", 0u, TriggerHits::Default, true, "none", ""},
};

// Takes the row of boxes from the fixture and the filter from the table, so every case runs
// against a freshly built row.
class RayFilters : public RayRow, public testing::WithParamInterface<FilterCase> {};

TEST_P(RayFilters, FirstAndAllHits) {
  const FilterCase& c = GetParam();
  s.physics.SetQueriesHitTriggers(c.triggersByDefault);
  const QueryFilter filter{LayerMask{c.layers}, c.triggers};
  EXPECT_EQ(First(filter), c.first);
  EXPECT_EQ(All(filter), c.all);
}

INSTANTIATE_TEST_SUITE_P(Table, RayFilters, testing::ValuesIn(kFilters),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(RayRow, HitGivesColliderPointNormalAndDistance) {
  // The direction is three units long, yet the distance must come back in world units: 2.5 to
  // Wall's face, not 2.5 / 3. The mask for layer 1 lets the ray pass Mist in front.
  auto hit = s.physics.RayCast(kOrigin, kAlongZ * 3.f, 100.f, {engine::LayerMask{1u << 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Wall");
  EXPECT_EQ(hit->collider, hit->object->GetComponent<engine::BoxCollider>());
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->point, Vec3(0.f, 0.f, 1.5f)), 0.f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->normal, Vec3(0.f, 0.f, -1.f)), 0.f, 1e-3f);
}

TEST_F(RayRow, AllHitsGiveEachColliderOnceAtItsNearestPoint) {
  std::vector<RayHit> hits;
  s.physics.RayCastAll(kOrigin, kAlongZ, 100.f, hits);
  ASSERT_EQ(hits.size(), 4u);
  // The boxes' centres at 1, 2, 4 and 6 give distances of 1.5, 2.5, 4.5 and 6.5.
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const float z = hits[i].object->GetTransform().Position().z;
    EXPECT_NEAR(hits[i].distance, z - 0.5f - kOrigin.z, 1e-3f) << hits[i].object->Name();
  }
}

TEST_F(RayRow, DistanceLimitsAndDegenerateRays) {
  EXPECT_EQ(s.physics.RayCast(kOrigin, kAlongZ, 1.4f), std::nullopt);  // stops short of the trigger's face at 0.5
  // Mist's face is 1.5 from the origin, so 1.4 and 1.6 bracket it.
  EXPECT_TRUE(s.physics.RayCast(kOrigin, kAlongZ, 1.6f));
  // A direction of zero length, and below a length of zero or less, give no hit rather than an
  // error.
  EXPECT_EQ(s.physics.RayCast(kOrigin, Vec3(0.f), 100.f), std::nullopt);
  EXPECT_EQ(s.physics.RayCast(kOrigin, kAlongZ, 0.f), std::nullopt);
  EXPECT_EQ(s.physics.RayCast(kOrigin, kAlongZ, -5.f), std::nullopt);
}

TEST_F(RayRow, RayStartingInsideAColliderDoesNotMeetIt) {
  // The ray starts at the centre of Wall, so the first collider it can enter is Crate.
  auto hit = s.physics.RayCast(Vec3(0.f, 0.f, 2.f), kAlongZ, 100.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Crate");
}

TEST_F(RayRow, LineCastMeetsOnlyWhatLiesOnTheSegment) {
  const QueryFilter solid{LayerMask{~0u}, TriggerHits::Ignore};
  // The segment crosses Mist, which the filter ignores, and ends 0.1 short of Wall's face at 1.5.
  EXPECT_EQ(s.physics.LineCast(kOrigin, Vec3(0.f, 0.f, 1.4f), solid), std::nullopt);
  auto hit = s.physics.LineCast(Vec3(0.f, 0.f, 10.f), kOrigin, solid);  // from the far end: Far comes first
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->Name(), "Far");
  // Far's other face is at z = 6.5, and 10 - 6.5 = 3.5. Cast from this side, the normal points
  // along +Z.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit->normal, Vec3(0.f, 0.f, 1.f)), 0.f, 1e-3f);
}

TEST_F(RayRow, QueriesSeeMovesAfterTheNextStageOrAnExplicitSync) {
  SceneObject& wall = *s.world.Find("Wall");
  // Shows that the ray meets Wall where it was made, so the miss after the move means something.
  ASSERT_TRUE(s.physics.RayCast(kOrigin, kAlongZ, 100.f, {LayerMask{1u << 1}}));
  wall.GetTransform().SetPosition(Vec3(0.f, 10.f, 2.f));
  s.physics.SyncTransforms();
  EXPECT_EQ(s.physics.RayCast(kOrigin, kAlongZ, 100.f, {LayerMask{1u << 1}}), std::nullopt);
  wall.GetTransform().SetPosition(Vec3(0.f, 0.f, 3.f));
  // Much shorter than the 0.02 s step, so the new pose has to reach the queries through the frame
  // itself and not through a simulation step.
  s.world.Frame(0.001f);  // a frame without a physics step
  auto hit = s.physics.RayCast(kOrigin, kAlongZ, 100.f, {LayerMask{1u << 1}});
  ASSERT_TRUE(hit);
  // Wall now stands at z = 3, so its face is at 2.5, a distance of 3.5.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RayRow, InactiveDisabledAndDestroyedColliders) {
  SceneObject& mist = *s.world.Find("Mist");
  mist.SetActive(false);
  EXPECT_EQ(First({}), "Wall");
  mist.SetActive(true);
  EXPECT_EQ(First({}), "Mist");
  // Switches off the collider alone; the object stays active, and the ray must still pass it.
  mist.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(First({}), "Wall");
  SceneObject& wall = *s.world.Find("Wall");
  s.world.Destroy(wall);
  EXPECT_EQ(First({}), "Crate");  // out of play at once, though it exists until the end of the frame
  // The reference taken before Destroy is still good here. After the Frame below it must not be
  // used any more.
  EXPECT_EQ(s.world.Find("Wall"), &wall);
  s.world.Frame(0.001f);
  EXPECT_EQ(First({}), "Crate");
}

// A focus that went stale would miss a collider that came into its box or was moved into it.
TEST_F(RayRow, FocusedQueriesAnswerAsTheWholeWorldDoes) {
  // Reads the world through whatever focus is in force when it is called, so the same ray can be
  // repeated after each change.
  const auto near = [this] {
    auto hit = s.physics.RayCast(kOrigin, kAlongZ, 3.4f);  // ends at z = 2.4, inside the focus box
    return hit ? hit->object->Name() : "none";
  };
  // The result tells whether the box holds anything to meet: this one ends at z = 0, before Mist's
  // face at 0.5, and gives false. Rays within an empty focus must then find nothing, as the next
  // line checks.
  EXPECT_FALSE(s.physics.FocusQueries(Vec3(-1.f, -1.f, -1.5f), Vec3(1.f, 1.f, 0.f)));  // short of Mist
  EXPECT_EQ(s.physics.RayCast(kOrigin, kAlongZ, 0.9f), std::nullopt);
  EXPECT_TRUE(s.physics.FocusQueries(Vec3(-1.f, -1.f, -1.5f), Vec3(1.f, 1.f, 2.6f)));  // Mist and the near half of Wall
  EXPECT_EQ(near(), "Mist");
  EXPECT_EQ(All({}), "Mist Wall Crate Far");  // leaves the box: walks the whole world
  // Made after the focus was set and inside its box. Its face at z = -0.5 comes before Mist's, so
  // a focus that kept its old list would still answer "Mist".
  SceneObject& post = Add("Post", 0.f, 5, false);
  EXPECT_EQ(near(), "Post");
  post.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(near(), "Mist");
  // Focused afresh while Crate is still at z = 4, outside the box, so that only the move below can
  // bring it in. At z = -0.2 its face is at -0.7, ahead of Mist.
  s.physics.FocusQueries(Vec3(-1.f, -1.f, -1.5f), Vec3(1.f, 1.f, 2.6f));
  s.world.Find("Crate")->GetTransform().SetPosition(Vec3(0.f, 0.f, -0.2f));
  s.physics.SyncTransforms();
  EXPECT_EQ(near(), "Crate");
}

// Every ray of a fan through a field of boxes, turned and not, solid and trigger, answers bit for bit as the whole
// world's walk does once the fan is focused: level rays, rays along the boxes' faces and through their corners too.
TEST(RayFocus, AFansRaysAnswerAsTheWholeWorldDoes) {
  Scene s;
  for (int i = 0; i < 25; ++i) {
    // A grid of five by five, two units apart, from -4 to 4 on both axes. The middle one, i = 12,
    // would enclose the rays' start and is left out.
    const float x = static_cast<float>(i % 5) * 2.f - 4.f, z = static_cast<float>(i / 5) * 2.f - 4.f;
    if (x == 0.f && z == 0.f) continue;  // the apex
    SceneObject& box = s.Object("Box", Vec3(x, 0.f, z));
    // The remainders by 3 and by 4 run independently, so turned and unturned boxes both occur as
    // solids and as triggers, at heights of 1, 1.1 and 1.2.
    if (i % 3 == 1) box.GetTransform().SetRotation(glm::angleAxis(0.4f * static_cast<float>(i), engine::kUp));
    s.Box(box, i % 4 == 2, Vec3(1.f, 1.f + 0.1f * static_cast<float>(i % 3), 1.f));
  }
  const Vec3 apex(0.f, 0.f, 0.f);
  std::vector<Vec3> directions;
  // Two rays for each degree, one level and one whose slope waves up and down three times around
  // the circle.
  for (int k = 0; k < 360; ++k) {
    const float a = glm::radians(static_cast<float>(k));
    directions.emplace_back(std::sin(a), 0.f, std::cos(a));
    directions.emplace_back(std::sin(a), 0.1f * std::cos(3.f * a), std::cos(a));
  }
  for (const Vec3& d : {Vec3(1.f, 0.f, 0.f), Vec3(0.f, 0.f, -1.f), Vec3(1.f, 0.f, 1.f), Vec3(-0.5f, 0.5f, 1.5f),
                        Vec3(1.5f, -0.5f, 0.5f)})
    directions.push_back(d);
  const auto cast = [&](const Vec3& d, TriggerHits triggers) {
    return s.physics.RayCast(apex, d, 6.f, {LayerMask{~0u}, triggers});
  };
  std::vector<std::optional<RayHit>> whole;
  // These answers must be gathered before the focus is set, as they stand for the whole world's
  // walk. The loop below goes through directions and trigger choices in the same order, so that
  // whole[i++] is the answer to the same ray.
  for (const Vec3& d : directions)
    for (TriggerHits t : {TriggerHits::Hit, TriggerHits::Ignore}) whole.push_back(cast(d, t));
  // The rays start at the centre and are 6 long, so each ends inside this box of 7 either way and
  // none has to leave the focus.
  ASSERT_TRUE(s.physics.FocusQueries(Vec3(-7.f), Vec3(7.f)));
  std::size_t i = 0, hits = 0;
  for (const Vec3& d : directions)
    for (TriggerHits t : {TriggerHits::Hit, TriggerHits::Ignore}) {
      const std::optional<RayHit> focused = cast(d, t);
      // The index moves on here, so the ray numbers in the messages count from 1.
      const std::optional<RayHit>& expected = whole[i++];
      ASSERT_EQ(focused.has_value(), expected.has_value()) << "ray " << i;
      if (!expected) continue;
      ++hits;
      EXPECT_EQ(focused->collider, expected->collider) << "ray " << i;
      // Compared exactly on purpose: a focused query may not even round differently.
      EXPECT_EQ(focused->distance, expected->distance) << "ray " << i;
      EXPECT_EQ(focused->point, expected->point) << "ray " << i;
      EXPECT_EQ(focused->normal, expected->normal) << "ray " << i;
    }
  // Guards against a fan that passes by comparing misses with misses. The 725 directions make 1450
  // casts, so more than 725 must hit.
  EXPECT_GT(hits, whole.size() / 2);
}

// A query-only volume under a body stays a volume of its own: rays meet it as a solid wherever its object goes.
TEST_F(RayRow, QueryOnlyVolumesAreMetAsSolidsAndRideWithTheirObject) {
  SceneObject& cart = s.Object("Cart", Vec3(3.f, 0.f, 0.f));
  s.Body(cart, true);
  SceneObject& sight = s.Object("Sight", Vec3(3.f, 0.f, 0.f), &cart);
  sight.SetLayer(5);
  engine::BoxCollider& volume = s.Box(sight);
  // Without this the box would belong to the cart's body above it; query-only, it reports no
  // attached body.
  volume.SetQueryOnly(true);
  EXPECT_EQ(volume.AttachedBody(), nullptr);
  const QueryFilter solid{LayerMask{1u << 5}, TriggerHits::Ignore};
  const Vec3 across(3.f, 0.f, -3.f);
  auto hit = s.physics.RayCast(across, kAlongZ, 100.f, solid);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &sight);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  // Only the cart is moved. The volume must follow through the hierarchy: its face goes from z =
  // -0.5 to 3.5, which is 6.5 from the ray's start at -3.
  cart.GetTransform().SetPosition(Vec3(3.f, 0.f, 4.f));
  s.Step();
  hit = s.physics.RayCast(across, kAlongZ, 100.f, solid);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  volume.SetTrigger(true);
  EXPECT_EQ(s.physics.RayCast(across, kAlongZ, 100.f, solid), std::nullopt) << "a query-only trigger is a trigger";
}

// A sync that found nothing moved must not keep the next one from seeing a move of an object higher up.
TEST(RaySync, CollidersFollowMovesAboveThemAcrossSyncs) {
  // Run for both kinds, as a static collider and a part of a body may take their poses along
  // different ways.
  for (const bool onBody : {false, true}) {
    SCOPED_TRACE(onBody ? "a part of a kinematic body" : "a static collider");
    Scene s;
    SceneObject& top = s.Object("Top", Vec3(0.f));
    SceneObject& holder = s.Object("Holder", Vec3(0.f), &top);
    if (onBody) s.Body(holder, true);
    s.Box(s.Object("Box", Vec3(0.f, 0.f, 3.f), &holder));
    const auto distance = [&s] {
      auto hit = s.physics.RayCast(kOrigin, kAlongZ, 100.f);
      // A miss gives -1, which fails the comparisons below instead of reading an empty result.
      return hit ? hit->distance : -1.f;
    };
    EXPECT_NEAR(distance(), 3.5f, 1e-3f);
    // The second round repeats the idle sync and the move after an earlier move has already been
    // taken in.
    for (const float z : {1.f, 2.f}) {
      s.physics.SyncTransforms();  // nothing moved since the last one
      top.GetTransform().SetPosition(Vec3(0.f, 0.f, z));
      s.physics.SyncTransforms();
      EXPECT_NEAR(distance(), 3.5f + z, 1e-3f);
    }
  }
}

struct ShapeCase {
  const char* name;
  // Builds the shape on an object already placed at the world's origin, and may turn or scale it
  // there.
  std::function<void(SceneObject&)> make;
  Vec3 origin, direction;
  float distance;
  Vec3 normal;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Expected distances are worked out by hand from each shape's size. In "BoxWithCentre", for one,
// the centre moved to z = 1 puts the near face at 0.5, which is 5.5 from the start at -5.
const ShapeCase kShapes[] = {
    {"ScaledRotatedBox",
     [](SceneObject& o) {
       // The doubled side is 2 long and ends up along Z, so the near face is at z = -1 and the
       // distance 5 - 1 = 4. Scale applied after the turn would give 4.5.
       o.GetTransform().SetLocalScale(Vec3(2.f, 1.f, 1.f));
       o.GetTransform().SetEuler(Vec3(0.f, 90.f, 0.f));  // local +X now points along world -Z
       o.AddComponent<engine::BoxCollider>();
     },
     {0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 4.f, {0.f, 0.f, -1.f}},
    {"BoxWithCentre",
     [](SceneObject& o) { o.AddComponent<engine::BoxCollider>().SetCenter(Vec3(0.f, 0.f, 1.f)); },
     {0.f, 0.f, -5.f}, {0.f, 0.f, 1.f}, 5.5f, {0.f, 0.f, -1.f}},
    {"SphereScaledByLargestAxis",
     [](SceneObject& o) {
       // The default radius of 0.5 grows by the largest scale, 3, to 1.5 in every direction, so
       // along X the distance is 5 - 1.5 = 3.5.
       o.GetTransform().SetLocalScale(Vec3(1.f, 3.f, 1.f));
       o.AddComponent<engine::SphereCollider>();
     },
     {-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 3.5f, {-1.f, 0.f, 0.f}},
    {"CapsuleFromAbove",
     [](SceneObject& o) {
       auto& c = o.AddComponent<engine::CapsuleCollider>();
       c.SetRadius(0.4f);
       // The height counts both round ends, so the top is at y = 1 and not at 1.4.
       c.SetHeight(2.f);
     },
     {0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 4.f, {0.f, 1.f, 0.f}},
    {"CapsuleFromTheSide",
     [](SceneObject& o) {
       // The straight part reaches 1 - 0.4 = 0.6 up and down, so a ray at y = 0.3 meets the side:
       // 5 - 0.4 = 4.6.
       auto& c = o.AddComponent<engine::CapsuleCollider>();
       c.SetRadius(0.4f);
       c.SetHeight(2.f);
     },
     {-5.f, 0.3f, 0.f}, {1.f, 0.f, 0.f}, 4.6f, {-1.f, 0.f, 0.f}},
    {"LyingCapsuleAtItsEnd",
     [](SceneObject& o) {
       // Lies along X with the centre of its round end at x = 0.6. The ray at y = 0.1 meets that
       // end at 0.6 + sqrt(0.16 - 0.01) = 0.987, so the distance is about 4.013 and the normal
       // (0.387, 0.1) / 0.4.
       o.GetTransform().SetEuler(Vec3(0.f, 0.f, 90.f));
       auto& c = o.AddComponent<engine::CapsuleCollider>();
       c.SetRadius(0.4f);
       c.SetHeight(2.f);
     },
     {5.f, 0.1f, 0.f}, {-1.f, 0.f, 0.f}, 4.f + 0.4f - std::sqrt(0.4f * 0.4f - 0.1f * 0.1f), {0.9682458f, 0.25f, 0.f}},
    {"CapsulePartOfABody",
     [](SceneObject& o) {
       o.AddComponent<engine::RigidBody>().SetKinematic(true);
       auto& c = o.AddComponent<engine::CapsuleCollider>();
       c.SetRadius(0.5f);
       c.SetHeight(2.f);
       // Raised by 1, its upper end is centred at y = 1.5. At x = 0.2 the surface is at 1.5 +
       // sqrt(0.25 - 0.04) = 1.958, about 3.042 below the start.
       c.SetCenter(Vec3(0.f, 1.f, 0.f));
     },
     {0.2f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 3.f + 0.5f - std::sqrt(0.25f - 0.04f), {0.4f, 0.9165151f, 0.f}},
    {"MeshFloorFromAbove",
     [](SceneObject& o) {
       // The triangles are wound so that their own normal points up.
       o.AddComponent<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
     },
     {0.2f, 3.f, 0.3f}, {0.f, -1.f, 0.f}, 3.f, {0.f, 1.f, 0.f}},
    {"MeshFloorFromBelow",
     [](SceneObject& o) {
       // The same mesh met from its back: the ray still hits, and the normal is turned to face it.
       o.AddComponent<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
     },
     {0.2f, -2.f, 0.3f}, {0.f, 1.f, 0.f}, 2.f, {0.f, -1.f, 0.f}},
};

class RayShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(RayShapes, HitDistanceAndNormal) {
  const ShapeCase& c = GetParam();
  Scene s;
  SceneObject& o = s.Object("Shape", Vec3(0.f));
  c.make(o);
  // An endless ray must give the same finite answer as a long one.
  for (float maxDistance : {100.f, std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(maxDistance);
    auto hit = s.physics.RayCast(c.origin, c.direction, maxDistance);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, c.distance, 2e-3f);
    // Holds because every direction in the table is of unit length.
    EXPECT_NEAR(glm::distance(hit->point, c.origin + c.direction * c.distance), 0.f, 2e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RayShapes, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(RayBodies, PartsOfABodyAreFilteredAndReportedOneByOne) {
  Scene s;
  SceneObject& cart = s.Object("Cart", Vec3(0.f, 0.f, 5.f));
  s.Body(cart, true);
  SceneObject& front = s.Object("Front", Vec3(0.f, 0.f, 4.f), &cart);
  SceneObject& back = s.Object("Back", Vec3(0.f, 0.f, 6.f), &cart);
  front.SetLayer(1);
  back.SetLayer(2);
  s.Box(front);
  s.Box(back);
  // Front's box is nearer and belongs to the same body, so this hit shows that layers are tested
  // for each collider and not for the body.
  auto hit = s.physics.RayCast(kOrigin, kAlongZ, 100.f, {LayerMask{1u << 2}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &back);
  EXPECT_EQ(hit->collider->AttachedBody(), cart.GetComponent<engine::RigidBody>());
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  std::vector<RayHit> hits;
  s.physics.RayCastAll(kOrigin, kAlongZ, 100.f, hits);
  // One hit for each part, nearest first, not one for the whole body.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, &front);
  EXPECT_EQ(hits[1].object, &back);
}

}  // namespace
}  // namespace physicstest
