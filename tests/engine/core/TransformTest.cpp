/*
 * Checks the maths behind object transforms: Euler angles to quaternions and back, world poses
 * composed from parents, reparenting, and the count that tells of changes. The tests build small
 * hierarchies in a World and compare with numbers worked out by hand or with a matrix product
 * rebuilt from local values. No frame is run, so the effect of a setter has to show in the very
 * next read. Several tests read world values before changing something, to catch a result kept
 * from earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure names the one that is off; eps bounds the error on each
// axis, not the distance.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Angles are in degrees. Two axes are enough to pin down a rotation, as the third follows from
// them.
struct EulerCase {
  Vec3 euler;
  Vec3 forward;  // where +Z goes
  Vec3 up;       // where +Y goes
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, RotatesAxesAndRoundTrips) {
  const EulerCase c = GetParam();
  const Quat q = EulerToQuat(c.euler);
  ExpectNear(q * kForward, c.forward);
  ExpectNear(q * kUp, c.up);
  // The angles themselves are not compared: several triples can describe one rotation, above all
  // at a pitch of 90 degrees. Only the rotations have to agree.
  const Quat back = EulerToQuat(QuatToEuler(q));
  EXPECT_LT(AngleBetween(q, back), 0.01f);
}

// For {90, 90, 0} the pitch takes +Z to -Y and +Y to +Z; the yaw then leaves -Y alone and turns +Z
// to +X, which gives the listed axes. With the yaw first, +Z would end at +X instead. In the last
// case forward is {0, -0.5, 0.866} after the pitch, and the yaw of 45 splits 0.866 into 0.6124 on
// both X and Z.
INSTANTIATE_TEST_SUITE_P(
    Transform, EulerConvention,
    ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},     // yaw turns +Z towards +X
                      EulerCase{{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
                      EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // pitch down
                      EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},    // roll
                      EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},   // Z, then X, then Y
                      EulerCase{{30, 45, 10}, {0.6124f, -0.5f, 0.6124f}, {0.2254f, 0.8529f, 0.4709f}}));

// 135 lies past 90 degrees, where an arcsine alone would answer 45, so the quadrant has to be
// kept.
TEST(Transform, YawOfACombinedRotation) { EXPECT_NEAR(Yaw(EulerToQuat({20, 135, 5})), 135.f, 1e-3f); }

struct PoseCase {
  Vec3 parentPos, parentEuler, parentScale, childLocal;
  Vec3 expectedWorld;
};

class WorldFromLocal : public ::testing::TestWithParam<PoseCase> {};

TEST_P(WorldFromLocal, ComposesParentPose) {
  const PoseCase c = GetParam();
  World world;
  SceneObject& p = world.CreateObject("p");
  p.GetTransform().SetLocalPosition(c.parentPos);
  p.GetTransform().SetLocalEuler(c.parentEuler);
  p.GetTransform().SetLocalScale(c.parentScale);
  SceneObject& ch = world.CreateObject("c", &p);
  ch.GetTransform().SetLocalPosition(c.childLocal);
  ExpectNear(ch.GetTransform().Position(), c.expectedWorld);
  // Column 3 of a glm matrix holds the translation, so the matrix and Position must agree.
  ExpectNear(Vec3(ch.GetTransform().LocalToWorld()[3]), c.expectedWorld);
  // The way back divides by the parent's scale, so the cases need scales other than zero.
  ExpectNear(p.GetTransform().InverseTransformPoint(c.expectedWorld), c.childLocal);
  // Takes a world position, so the local one has to be solved for under a turned or scaled parent.
  ch.GetTransform().SetPosition(c.expectedWorld + Vec3(0, 1, 0));
  ExpectNear(ch.GetTransform().Position(), c.expectedWorld + Vec3(0, 1, 0));
}

// Scale applies first, then rotation, then translation. In the last case {1, 0, 1} scaled is {2,
// 0, 1}, turned by 180 about Y it is {-2, 0, -1}, and moved by {5, 0, 0} it is {3, 0, -1}.
INSTANTIATE_TEST_SUITE_P(Transform, WorldFromLocal,
                         ::testing::Values(PoseCase{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
                                           PoseCase{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
                                           PoseCase{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}},
                                           PoseCase{{5, 0, 0}, {0, 180, 0}, {2, 1, 1}, {1, 0, 1}, {3, 0, -1}}));

TEST(Transform, ReparentingKeepsTheWorldPose) {
  World world;
  SceneObject& a = world.CreateObject("a");
  a.GetTransform().SetLocalPosition({10, 0, 0});
  a.GetTransform().SetLocalEuler({0, 90, 0});
  SceneObject& b = world.CreateObject("b");
  b.GetTransform().SetLocalPosition({1, 2, 3});
  b.GetTransform().SetLocalEuler({0, 30, 0});
  // By default the world pose is kept and the local one rewritten: a world yaw of 30 under a
  // parent turned by 90 leaves a local yaw of 30 - 90 = -60.
  b.SetParent(&a);
  ExpectNear(b.GetTransform().Position(), {1, 2, 3});
  EXPECT_NEAR(Yaw(b.GetTransform().Rotation()), 30.f, 1e-3f);
  EXPECT_NEAR(Yaw(b.GetTransform().LocalRotation()), -60.f, 1e-3f);
  // A root has no parent pose to add, so its world and local positions must coincide.
  b.SetParent(nullptr, false);
  ExpectNear(b.GetTransform().Position(), b.GetTransform().LocalPosition());
}

// A grandchild's world values, read once before a change up its chain, follow the change.
struct ChainChange {
  const char* name;
  // The leaf is not handed over, so a change can reach it only through its ancestors.
  std::function<void(SceneObject& root, SceneObject& middle, SceneObject& other)> change;
};
void PrintTo(const ChainChange& c, std::ostream* os) { *os << c.name; }

class CachedWorldValues : public ::testing::TestWithParam<ChainChange> {};

TEST_P(CachedWorldValues, FollowEveryChangeAboveTheTransform) {
  World world;
  SceneObject& root = world.CreateObject("root");
  SceneObject& other = world.CreateObject("other");
  other.GetTransform().SetLocalPosition({0, 5, 0});
  other.GetTransform().SetLocalEuler({0, -90, 0});
  SceneObject& middle = world.CreateObject("middle", &root);
  middle.GetTransform().SetLocalPosition({1, 0, 0});
  SceneObject& leaf = world.CreateObject("leaf", &middle);
  leaf.GetTransform().SetLocalPosition({0, 0, 2});
  const Transform& t = leaf.GetTransform();
  (void)t.LocalToWorld(), (void)t.WorldToLocal(), (void)t.Position(), (void)t.Rotation(), (void)t.LossyScale();
  // Taken after the reads, so the comparison below sees only what the change did.
  const std::uint64_t changes = t.Changes();

  GetParam().change(root, middle, other);
  EXPECT_NE(t.Changes(), changes) << "the change count tells of the move";

  Mat4 expected(1.f);
  // Climbs from the leaf and multiplies each parent on the left, which ends as root * middle *
  // leaf. It follows the links as they stand after the change, so a new parent is included and a
  // former one is not.
  for (const SceneObject* o = &leaf; o; o = o->Parent()) {
    const Transform& x = o->GetTransform();
    expected = Compose(x.LocalPosition(), x.LocalRotation(), x.LocalScale()) * expected;
  }
  ExpectNear(t.Position(), Vec3(expected[3]));
  // Column 2 is where +Z goes. Its length carries the scale, 4 in RootScaled, hence the normalize.
  ExpectNear(t.Forward(), glm::normalize(Vec3(expected[2])));
  ExpectNear(t.LossyScale(), {glm::length(Vec3(expected[0])), glm::length(Vec3(expected[1])),
                              glm::length(Vec3(expected[2]))});
  // A point sent out through the matrix has to come back unchanged, which a stale inverse would
  // not manage.
  ExpectNear(t.InverseTransformPoint(Vec3(expected * Vec4(1, 2, 3, 1))), {1, 2, 3});
}

INSTANTIATE_TEST_SUITE_P(
    Transform, CachedWorldValues,
    ::testing::Values(
        ChainChange{"RootMoved",
                    [](SceneObject& r, SceneObject&, SceneObject&) { r.GetTransform().SetLocalPosition({3, 0, 0}); }},
        ChainChange{"RootTurned",
                    [](SceneObject& r, SceneObject&, SceneObject&) { r.GetTransform().SetLocalEuler({0, 90, 0}); }},
        ChainChange{"RootScaled",
                    [](SceneObject& r, SceneObject&, SceneObject&) { r.GetTransform().SetLocalScale({2, 3, 4}); }},
        ChainChange{"MiddlePlacedInTheWorld",
                    [](SceneObject&, SceneObject& m, SceneObject&) { m.GetTransform().SetPosition({-4, 1, 0}); }},
        ChainChange{"MiddleTurnedInTheWorld",
                    [](SceneObject&, SceneObject& m, SceneObject&) {
                      m.GetTransform().SetRotation(EulerToQuat({0, 45, 0}));
                    }},
        ChainChange{"MiddleMovedUnderAnotherParent",
                    [](SceneObject&, SceneObject& m, SceneObject& o) { m.SetParent(&o, false); }},
        ChainChange{"MiddleMadeARoot", [](SceneObject& r, SceneObject& m, SceneObject&) {
          // The root's move is seen by the middle, which is read again, but not by the leaf. The
          // leaf must still notice that its own values are out of date after the link is cut.
          r.GetTransform().SetLocalPosition({0, 0, 7});
          (void)m.GetTransform().Position();
          m.SetParent(nullptr, false);
        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, ChangeCountHoldsWhileNothingOnTheChainMoves) {
  World world;
  SceneObject& root = world.CreateObject("root");
  SceneObject& sibling = world.CreateObject("sibling", &root);
  Transform& t = world.CreateObject("leaf", &root).GetTransform();
  (void)t.Rotation();
  const std::uint64_t changes = t.Changes();
  // A sibling is not on the leaf's chain, so its move must leave the count alone, and so must the
  // reads that follow.
  sibling.GetTransform().SetLocalPosition({1, 0, 0});
  (void)t.Position(), (void)t.LocalToWorld(), (void)t.Rotation();
  EXPECT_EQ(t.Changes(), changes);
  t.SetLocalPosition({0, 0, 1});
  EXPECT_NE(t.Changes(), changes);
}

// A setter given the value it holds forgets nothing; a value that differs only in the sign of a zero is new.
TEST(Transform, SettingTheHeldValueBitForBitKeepsTheChangeCount) {
  World world;
  Transform& t = world.CreateObject("o").GetTransform();
  t.SetLocalPosition({1, 0, 2});
  t.SetLocalEuler({0, 30, 0});
  // SetPosition belongs here because the object is a root, where world and local position are the
  // same; {1, 1, 1} is the scale it started with.
  const std::function<void()> same[] = {
      [&] { t.SetLocalPosition({1, 0, 2}); }, [&] { t.SetPosition({1, 0, 2}); },
      [&] { t.SetLocalEuler({0, 30, 0}); }, [&] { t.SetLocalScale({1, 1, 1}); }};
  for (std::size_t i = 0; i < std::size(same); ++i) {
    (void)t.Rotation();
    const std::uint64_t changes = t.Changes();
    same[i]();
    EXPECT_EQ(t.Changes(), changes) << "setter " << i;
  }
  (void)t.Rotation();
  const std::uint64_t changes = t.Changes();
  // -0.f == 0.f is true, so comparing with == would miss this change; signbit below tells the two
  // apart.
  t.SetLocalPosition({1, -0.f, 2});
  EXPECT_NE(t.Changes(), changes);
  EXPECT_TRUE(std::signbit(t.LocalPosition().y));
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  World world;
  Transform& t = world.CreateObject("o").GetTransform();
  t.SetPosition({1, 0, 1});
  // The argument is a point in the world, not a direction: from {1, 0, 1} to {1, 0, 5} is straight
  // along +Z.
  t.LookAt({1, 0, 5});
  ExpectNear(t.Forward(), {0, 0, 1});
  t.LookAt({5, 0, 1});
  ExpectNear(t.Forward(), {1, 0, 0});
}

}  // namespace
