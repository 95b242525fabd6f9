#pragma once
// A freed prisoner trails the lead: whenever the lead heads for a point farther away than the follower's own step
// distance, the follower walks halfway there, shifted by a small personal offset so that the group does not stack
// up, and stops three seconds after its last step, or at once when the lead dies. The channels about the lead
// live here.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"
#include "src/core/UniState.h"

namespace Client::Scripts {

class BaseFollower : public engine::Component {
  ENGINE_COMPONENT(BaseFollower)

 public:
  // The current lead; none until a lead announces himself.
  static inline EventSystem::UniState<engine::Ref<BasePlayer>> Lead{"BaseFollower.Lead"};
  // A death has been shown; the lead passes on or the level is lost.
  static inline EventSystem::UniEvent<> OnLeadKilled{"BaseFollower.OnLeadKilled"};
  // The moving lead took a step; the point is his new destination on the navigation mesh.
  static inline EventSystem::UniEvent<engine::Vec3> OnLeadMoved{"BaseFollower.OnLeadMoved"};
  // A player was freed and may lead later.
  static inline EventSystem::UniEvent<BasePlayer*> OnPlayerFree{"BaseFollower.OnPlayerFree"};

  void Fields(engine::FieldVisitor& v) override {
    v("_player", _player);
    v("_stepOffsetMin", _stepOffsetMin, {0, 100});
    v("_stepOffsetMax", _stepOffsetMax, {0, 100});
  }
  // Draws the personal offset and step distance, then listens to the lead's steps and to deaths.
  void OnCreated() override;

  // The follow step towards the lead's new destination `position`; only a free, living follower that is not the
  // lead takes it, and only while the level is not over.
  void OnLeadMovedAction(const engine::Vec3& position);

  // GameManager::OnPlayerDead: when the dead one led, a free, living follower halts where he is.
  void OnPlayerDead(BasePlayer* dead, BaseTrap* trap);

  float StepOffset() const { return _stepOffset; }
  const engine::Vec3& RandomPos() const { return _randomPos; }

 private:
  engine::Ref<BasePlayer> _player;
  float _stepOffsetMin = 3.f;
  float _stepOffsetMax = 5.f;
  float _stepOffset = 0.f;        // drawn once in [_stepOffsetMin, _stepOffsetMax]
  engine::Vec3 _randomPos{0.f};   // x and z each in [-1, 1], drawn once
};

}  // namespace Client::Scripts
