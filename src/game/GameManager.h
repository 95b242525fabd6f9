#pragma once
// Starts the game and holds the game-wide flags. Exactly one lives in the start scene.
#include "engine/core/Component.h"
#include "src/core/UniState.h"

namespace Client::Scripts::Managers {

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)

 public:
  // The player has started play; input is taken only while true.
  static inline EventSystem::UniState<bool> IsGameStarted{"GameManager.IsGameStarted"};
  // Movement input is allowed.
  static inline EventSystem::UniState<bool> CanMovePlayer{"GameManager.CanMovePlayer", true};
  // The current level has ended (finish reached or level lost); cleared by every level load.
  static inline bool IsGameOver = false;

  // Requests the stored level one frame later.
  void OnFirstFrame() override;

 private:
  engine::Routine StartUp();
  static const bool resetRegistered;
};

}  // namespace Client::Scripts::Managers
