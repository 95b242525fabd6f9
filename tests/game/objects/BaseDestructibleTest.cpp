// Breakable obstacles: a solid hit by a body of a target layer breaks them once, with one log line, into
// fragments that fly off and vanish; other layers and trigger volumes leave them whole.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/destruction/Breakable.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "src/objects/BaseDestructible.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::BaseDestructible;

// Notes the frame of the first contact its object receives.
class FirstContact : public engine::Component {
  ENGINE_COMPONENT(FirstContact)
 public:
  void OnContact(const engine::Contact&) override {
    if (frame < 0) frame = GetWorld().GetTime().frameCount;
  }
  std::int64_t frame = -1;
};

struct HitCase {
  const char* name;
  const char* layer;  // of the balls
  bool trigger;       // the balls are trigger volumes
  int balls;          // dropped side by side, so that they land in one step
  bool breakable;     // the crate is prepared for breaking
  bool broken;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class DestructibleHit : public ObjectFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DestructibleHit, BreaksOnceOnTheFirstSolidHitOfATargetLayer) {
  const HitCase& c = GetParam();
  LoadLevel(R"({"name": "Crate", "position": [3, 0.5, 3], "components": [
      {"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "materials": ["materials/plain.json"]},)" +
            std::string(c.breakable ? R"({"type": "Breakable", "divisions": 2, "lifetime": 1},)" : "") +
            R"({"type": "BaseDestructible", "_targetLayers": ["Player"]}]})");
  std::vector<FirstContact*> landings;
  for (int i = 0; i < c.balls; ++i) {
    engine::SceneObject& ball = world.CreateObject("Ball" + std::to_string(i), level_);
    ball.SetLayer(engine::Layers::NameToLayer(c.layer));
    ball.GetTransform().SetPosition({2.75f + 0.5f * static_cast<float>(i), 1.5f, 3.f});
    ball.AddComponent<engine::RigidBody>();
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.2f);
    sphere.SetTrigger(c.trigger);
    landings.push_back(&ball.AddComponent<FirstContact>());
  }
  engine::LogCapture log;
  Seconds(0.5f);
  const auto& crate = *InLevel("Crate").GetComponent<BaseDestructible>();
  EXPECT_EQ(crate.IsDestroyed(), c.broken);
  EXPECT_EQ(log.Lines(), c.broken ? std::vector<std::string>{"Crate destroyed"} : std::vector<std::string>{});
  if (!c.breakable) {
    for (const FirstContact* l : landings) EXPECT_EQ(l->frame, landings.front()->frame) << "every ball hit in one step";
    return;
  }
  EXPECT_EQ(InLevel("Crate").GetComponent<engine::Breakable>()->IsDemolished(), c.broken);
  if (!c.broken) return;
  EXPECT_FALSE(InLevel("Crate").GetComponent<engine::MeshRenderer>()->IsEnabled());
  EXPECT_NE(level_->FindChild("Crate fragment"), nullptr);
  Seconds(1.f);
  EXPECT_EQ(level_->FindChild("Crate fragment"), nullptr) << "gone after their lifetime";
}

INSTANTIATE_TEST_SUITE_P(Hits, DestructibleHit,
                         ::testing::Values(HitCase{"TargetLayer", "Player", false, 1, true, true},
                                           HitCase{"TwoHitsInOneStep", "Player", false, 2, true, true},
                                           HitCase{"TwoHitsInOneStepWithoutTheKit", "Player", false, 2, false, true},
                                           HitCase{"OtherLayer", "Trap", false, 1, true, false},
                                           HitCase{"TriggerVolume", "Player", true, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace objecttest
