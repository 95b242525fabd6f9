#pragma once
// Starts the game and keeps the bookkeeping of a level: the game-wide flags, the queue of freed players who may
// lead next, the succession after a death and the loss. Exactly one lives in the start scene.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/core/UniState.h"
#include "src/game/Crossing.h"

namespace Client::Scripts::Managers {

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)

 public:
  // The player has started play; input is taken only while true.
  static inline EventSystem::UniState<bool> IsGameStarted{"GameManager.IsGameStarted"};
  // Movement input is allowed.
  static inline EventSystem::UniState<bool> CanMovePlayer{"GameManager.CanMovePlayer", true};
  // A player died or was caught, with the trap he had stepped on (may be none).
  static inline EventSystem::UniEvent<BasePlayer*, BaseTrap*> OnPlayerDead{"GameManager.OnPlayerDead"};
  // The lead reached the finish; the point is where the free players run.
  static inline EventSystem::UniEvent<BasePlayer*, engine::Vec3> OnFinish{"GameManager.OnFinish"};
  // The current level has ended (finish reached or level lost); cleared by every level load.
  static inline bool IsGameOver = false;

  void Fields(engine::FieldVisitor& v) override {
    v("_enableOnStart", _enableOnStart);
    v("_disableOnStart", _disableOnStart);
  }
  void OnCreated() override;
  // Requests the stored level one frame later.
  void OnFirstFrame() override;

 private:
  engine::Routine StartUp();
  void OnLevelLoaded();
  void OnPlayerFree(BasePlayer* player);
  // After a death has been shown: the longest-waiting freed player who is alive and not lead takes over and is
  // announced on BaseFollower::Lead, then BasePlayer::OnRespawned; with none left, the level is lost. Nothing
  // happens once the level is over or while a living lead remains.
  void OnLeadKilled();
  // The countdown ran out: the level is lost, unless it is over already.
  void OnTimerEnd();

  std::vector<engine::Ref<engine::SceneObject>> _enableOnStart;   // activated at every level load
  std::vector<engine::Ref<engine::SceneObject>> _disableOnStart;  // deactivated at every level load
  std::deque<engine::Ref<BasePlayer>> _freePlayers;               // in order of release; may repeat a player

  static const bool resetRegistered;
};

}  // namespace Client::Scripts::Managers
