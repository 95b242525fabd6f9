// Contact hooks: when two solid colliders start touching, with what data, in which order among the hooks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::SceneObject;

// Drops a crate from 1 m onto a static floor whose top is at y = 0.
struct Drop : Scene {
  Drop() {
    floor = &Object("Floor", Vec3(0.f, -0.5f, 0.f));
    Box(*floor, false, Vec3(10.f, 1.f, 10.f));
    crate = &Object("Crate", Vec3(0.f, 1.5f, 0.f));
    Body(*crate, false, 2.f);
    Box(*crate);
  }
  SceneObject* floor;
  SceneObject* crate;
};

TEST(Contacts, BeginOnceWhenADynamicBodyLandsWithImpactData) {
  Drop s;
  s.Step(120);
  EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "Crate*Floor"), 1);
  EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "Floor*Crate"), 1);
  const auto& onCrate = s.crate->GetComponent<Journal>()->contacts;
  const auto& onFloor = s.floor->GetComponent<Journal>()->contacts;
  ASSERT_EQ(onCrate.size(), 1u);
  ASSERT_EQ(onFloor.size(), 1u);
  const engine::Contact& c = onCrate[0];
  EXPECT_EQ(c.collider, s.crate->GetComponent<engine::BoxCollider>());
  EXPECT_EQ(c.other, s.floor->GetComponent<engine::BoxCollider>());
  EXPECT_NEAR(glm::distance(c.normal, Vec3(0.f, 1.f, 0.f)), 0.f, 1e-3f);
  EXPECT_NEAR(c.point.y, 0.f, 0.05f);
  const float impact = std::sqrt(2.f * 9.81f * 1.f);  // falling 1 m
  EXPECT_NEAR(c.relativeVelocity.y, -impact, 0.2f);
  EXPECT_GT(c.impulse.y, 0.f);
  EXPECT_EQ(onFloor[0].normal, -c.normal);
  EXPECT_EQ(onFloor[0].relativeVelocity, -c.relativeVelocity);
  EXPECT_EQ(onFloor[0].impulse, -c.impulse);
}

TEST(Contacts, KinematicAndStaticSolidsNeverReport) {
  Scene s;
  s.Box(s.Object("Wall", Vec3(0.f)));
  SceneObject& mover = s.Object("Mover", Vec3(3.f, 0.f, 0.f));
  s.Body(mover, true);
  s.Box(mover);
  SceneObject& other = s.Object("Other", Vec3(-3.f, 0.f, 0.f));
  s.Body(other, true);
  s.Box(other);
  for (float x : {2.f, 1.f, 0.5f, 0.f}) {
    mover.GetTransform().SetPosition(Vec3(x, 0.f, 0.f));
    other.GetTransform().SetPosition(Vec3(-x, 0.f, 0.f));
    s.Step();
  }
  EXPECT_EQ(s.Log(), "| | | |");
}

// More touching pairs than the contact pools hold at once: the rest are allocated and report alike.
TEST(Contacts, PairsBeyondThePoolsStillReport) {
  Scene s;
  s.Box(s.Object("Floor", Vec3(0.f, -0.5f, 0.f)), false, Vec3(80.f, 1.f, 80.f));
  constexpr int kSide = 36;  // 1,296 crates, each on the floor alone
  for (int i = 0; i < kSide * kSide; ++i) {
    SceneObject& crate = s.Object("Crate", Vec3(2.f * (i % kSide) - kSide, 0.5f, 2.f * (i / kSide) - kSide));
    s.Body(crate, false);
    s.Box(crate);
  }
  s.Step(2);
  EXPECT_EQ(std::count(s.journal.begin(), s.journal.end(), "Crate*Floor"), kSide * kSide);
}

// A hook that disables the other side's collider on contact; the step's later hooks still arrive.
class Breaker : public engine::Component {
 public:
  void OnContact(const engine::Contact& c) override { c.other->SetEnabled(false); }
};

TEST(Contacts, ContactsComeBeforeTriggersAndAllOfAStepArrive) {
  Drop s;
  SceneObject& zone = s.Object("Zone", Vec3(0.f, 0.25f, 0.f));
  s.Box(zone, true, Vec3(1.f, 0.5f, 1.f));
  s.crate->AddComponent<Breaker>();
  s.crate->GetTransform().SetPosition(Vec3(0.f, 0.5f, 0.f));  // already resting on the floor, inside the zone
  s.Step();
  EXPECT_EQ(s.Log(), "| Floor*Crate Crate*Floor Crate+Zone Zone+Crate");
  EXPECT_FALSE(s.floor->GetComponent<engine::BoxCollider>()->IsEnabled());
}

// A contact hook that switches off a zone's collider before the step's trigger hooks for that zone arrive.
class ZoneCloser : public engine::Component {
 public:
  explicit ZoneCloser(engine::Collider& zone) : zone_(zone) {}
  void OnContact(const engine::Contact&) override { zone_.SetEnabled(false); }

 private:
  engine::Collider& zone_;
};

TEST(Contacts, ColliderSwitchedOffByAnEarlierHookOfTheStepGetsNoLaterHooks) {
  Drop s;
  SceneObject& zone = s.Object("Zone", Vec3(0.f, 0.25f, 0.f));
  auto& box = s.Box(zone, true, Vec3(1.f, 0.5f, 1.f));
  s.crate->AddComponent<ZoneCloser>(box);
  s.crate->GetTransform().SetPosition(Vec3(0.f, 0.5f, 0.f));
  s.Step(2);
  // Switching off reports nothing, so a begin delivered here would never be matched by an end.
  EXPECT_EQ(s.Log(), "| Floor*Crate Crate*Floor |");
}

}  // namespace
}  // namespace physicstest
