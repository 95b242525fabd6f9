// The game's answers to actions: a freeing pops and bursts in the free colour with a light tick, the view shakes
// hardest for a trap and least for a crate, a guard who gives chase wears one alert mark until the chase ends, and
// the staged scene of a win brings confetti once and clears it away when it goes.

#include "engine/camera/Cameras.h"
#include "engine/camera/FollowCamera.h"
#include "engine/camera/MainCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Material.h"
#include "engine/particles/Particles.h"
#include "engine/platform/Haptics.h"
#include "src/characters/BasePlayer.h"
#include "src/guards/BaseSecurity.h"
#include "src/objects/BaseDestructible.h"
#include "src/objects/BaseTrap.h"
#include "tests/game/game/ShippedGame.h"

namespace {

using Client::Scripts::BaseDestructible;
using Client::Scripts::BasePlayer;
using Client::Scripts::BaseSecurity;
using Client::Scripts::BaseTrap;
using engine::Vec3;

// One 60th of a second, so 60 frames below are one second of unscaled time.
constexpr float kFrame = 1.f / 60.f;

class FeedbackTest : public gametest::ShippedGameFixture {
 protected:
  // The shipped content, with a scene holding the feedback, a caged prisoner, a lead, a guard far from him and a
  // staged win scene that is off; the view follows the lead.
  void Start() {
    // The names with an at sign refer to other objects of this scene by name. The caged prisoner
    // and the lead come from the same template and differ by the IsLead override.
    UseShippedContent({{"scenes/fx.json", R"({"name": "Fx", "children": [
        {"name": "Feedback", "components": [{"type": "Feedback", "_freeMaterial": "materials/free.json",
          "_alertMark": "templates/alert_mark.json", "_finishScene": "@Staged",
          "_freedBurst": "particles/freed.json", "_trapShards": "particles/trap_shards.json",
          "_floorDust": "particles/floor_dust.json", "_catchStars": "particles/catch_stars.json",
          "_splinters": "particles/splinters.json", "_truckDust": "particles/truck_dust.json",
          "_rotorWash": "particles/rotor_wash.json", "_confetti": "particles/confetti.json"}]},
        {"name": "Staged", "active": false},
        {"template": "templates/prisoner.json", "name": "Caged", "position": [3, 0, 0]},
        {"template": "templates/prisoner.json", "name": "Lead", "set": {"BasePlayer": {"IsLead": true}}},
        {"template": "templates/guard.json", "name": "Guard", "position": [0, 0, 12]},
        {"name": "Main", "components": [{"type": "MainCamera"}]},
        {"name": "Follow", "components": [{"type": "FollowCamera", "follow": "@Lead", "lookAt": "@Lead"}]}
      ]})"}});
    auto scene = LoadTemplate("scenes/fx.json");
    ASSERT_TRUE(scene);
    root = &engine::Instantiate(world, *scene);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // The path is relative to the scene root and must exist, since the result is dereferenced
  // unchecked. Player needs the component to be there as well.
  engine::SceneObject& At(const char* path) { return *root->FindChild(path); }
  BasePlayer& Player(const char* name) { return *At(name).GetComponent<BasePlayer>(); }
  engine::Particles& Particles() { return world.Get<engine::Particles>(); }
  // The list keeps earlier pulses, so tests compare its size with the size before the action.
  const std::vector<engine::HapticPulse>& Pulses() { return world.Get<engine::Haptics>().Pulses(); }
  // Counts the mesh parts under the guard beyond his own. guardParts must be taken before a mark
  // can appear; left at zero, his own parts would be counted too.
  std::size_t Marks() { return At("Guard").GetComponentsInChildren<engine::MeshRenderer>().size() - guardParts; }

  engine::SceneObject* root = nullptr;
  std::size_t guardParts = 0;
};

TEST_F(FeedbackTest, AFreeingPopsTheFigureBurstsInTheFreeColourAndTicksOnce) {
  Start();
  BasePlayer& caged = Player("Caged");
  engine::Transform& suit = At("Caged/Model/Pelvis/Torso/Suit").GetTransform();
  engine::Transform& torso = At("Caged/Model/Pelvis/Torso").GetTransform();
  // Taken before the freeing, because the pop is judged against the size at rest.
  const Vec3 suitSize = suit.LocalScale(), torsoAt = torso.Position();
  ASSERT_TRUE(Particles().Alive().empty());
  const std::size_t pulses = Pulses().size();

  caged.SetFree();
  // The burst, the pulse and the larger suit are checked with no frame in between, so SetFree has
  // to bring them about before it returns.
  ASSERT_FALSE(Particles().Alive().empty());
  std::vector<engine::ContentError> errors;
  const auto free = world.Get<engine::Content>().Load<engine::Material>("materials/free.json", errors);
  ASSERT_TRUE(free);
  // The expected colour is read from the shipped material, so a change of the free colour does not
  // break the test.
  for (const engine::Particle& p : Particles().Alive()) EXPECT_EQ(p.colorStart, free->color);
  ASSERT_EQ(Pulses().size(), pulses + 1);
  EXPECT_EQ(Pulses().back().strength, engine::HapticStrength::Light);
  // The pop enlarges the suit, while the torso bone that carries it keeps its scale and position.
  EXPECT_GT(suit.LocalScale().x, 1.2f * suitSize.x);
  EXPECT_EQ(torso.LocalScale(), Vec3(1.f)) << "a bone keeps its size, and so does its volume";
  EXPECT_EQ(torso.Position(), torsoAt);
  // One second is enough both for the suit to return to its size and for the burst to die out.
  Frames(60);
  EXPECT_NEAR(glm::distance(suit.LocalScale(), suitSize), 0.f, 1e-4f) << "the pop settles back";
  EXPECT_TRUE(Particles().Alive().empty());

  caged.SetFree();
  EXPECT_TRUE(Particles().Alive().empty()) << "freeing the free again shows nothing";
  EXPECT_EQ(Pulses().size(), pulses + 1);
}

TEST_F(FeedbackTest, ATrapShakesTheViewHarderThanACatchAndACatchHarderThanACrate) {
  Start();
  engine::Cameras& cameras = world.Get<engine::Cameras>();
  // The trap and the crate are bare components, because the events are published directly and
  // nothing has to be struck or broken for real.
  auto& trap = world.CreateObject("Trap").AddComponent<BaseTrap>();
  auto& crate = world.CreateObject("Crate").AddComponent<BaseDestructible>();
  const auto shakeOf = [&](auto publish) {
    // Two seconds of quiet, so that a shake is measured alone and not on top of the one before it.
    Frames(120);  // the last shake has died away
    const std::size_t before = Particles().Alive().size();
    publish();
    EXPECT_GT(Particles().Alive().size(), before) << "each has its burst";
    // Read straight after the event, before a frame can weaken the shake.
    return cameras.Shaking();
  };
  const float trapShake = shakeOf([&] { BaseTrap::OnTrapStruck.Pub(&trap); });
  const float catchShake = shakeOf([&] { BaseSecurity::OnPlayerCatched.Pub(&Player("Lead")); });
  const float crateShake = shakeOf([&] { BaseDestructible::OnDestroyed.Pub(&crate); });
  EXPECT_GT(trapShake, catchShake);
  EXPECT_GT(catchShake, crateShake);
  EXPECT_GT(crateShake, 0.f);
}

TEST_F(FeedbackTest, AGuardGivingChaseWearsOneMarkThatPopsInAndGoesWhenTheChaseEnds) {
  Start();
  // The baseline for Marks, taken while the guard has no mark yet.
  guardParts = At("Guard").GetComponentsInChildren<engine::MeshRenderer>().size();
  auto& guard = *At("Guard").GetComponent<BaseSecurity>();
  BasePlayer& lead = Player("Lead");
  // Several rays can report the same sighting, and five reports must still give one mark. That
  // mark has two mesh parts, which is why Marks is 2.
  for (int ray = 0; ray < 5; ++ray) BaseSecurity::OnEnemyDetected.Pub(&guard, &lead);
  ASSERT_TRUE(guard.IsDetected());
  EXPECT_EQ(Marks(), 2u) << "one mark of two parts for all the rays that saw him";
  engine::SceneObject* mark = At("Guard").FindChild("AlertMark");
  ASSERT_TRUE(mark);
  // The mark starts at less than half its size and reaches full size within 30 frames, half a
  // second.
  EXPECT_LT(mark->GetTransform().LocalScale().x, 0.5f);
  Frames(30);
  EXPECT_NEAR(mark->GetTransform().LocalScale().x, 1.f, 1e-4f);
  EXPECT_GT(mark->GetTransform().Position().y, 2.f) << "over the guard's head";

  // Ends the chase through the guard's own logic: within half a second he gives up and the mark
  // goes with it.
  lead.IsDead = true;  // he can no longer be chased
  Frames(30);
  EXPECT_FALSE(guard.IsDetected());
  EXPECT_EQ(Marks(), 0u);
}

TEST_F(FeedbackTest, TheStagedWinSceneBringsConfettiOnRealTimeOnceAndTakesItAway) {
  Start();
  // Game time stands still, so confetti that moves at all has to run on real time, as the unscaled
  // flag on each particle confirms.
  world.GetTime().timeScale = 0.f;
  At("Staged").SetActive(true);
  Frames(30);
  ASSERT_FALSE(Particles().Alive().empty());
  for (const engine::Particle& p : Particles().Alive()) EXPECT_TRUE(p.unscaled);
  // With the 30 frames before, this makes eight seconds with the scene on, long enough for one
  // shower to end and for a second one to show itself.
  Frames(450);
  EXPECT_TRUE(Particles().Idle()) << "the confetti has fallen and no more comes while the scene stays";

  At("Staged").SetActive(false);
  // The scene has to be off for a frame here before it is turned on again; the next activation
  // then counts as a new win.
  Frames(1);
  At("Staged").SetActive(true);
  Frames(30);
  ASSERT_FALSE(Particles().Idle()) << "the next win has its own";
  At("Staged").SetActive(false);
  // The confetti is only half a second old and would still be in the air, so being idle after one
  // frame means it was cleared and did not simply fall.
  Frames(1);
  EXPECT_TRUE(Particles().Idle()) << "leaving the win scene leaves nothing flying";
}

}  // namespace
