#pragma once
// The component at the root of every level template: the hub of the running level. The level manager calls
// Load after making the copy and Unload before destroying it; other code reaches the current level through the
// static accessors.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/characters/BasePlayer.h"

namespace Client::Scripts {

class Level : public engine::Component {
  ENGINE_COMPONENT(Level)

 public:
  // Every prisoner of the level loaded last; emptied when it unloads.
  static inline std::vector<engine::Ref<BasePlayer>> Players;

  // The current lead; none without a live level.
  static BasePlayer* Player();
  // The control mode of the level loaded last; false without a live level.
  static bool IsHandWriteMoving();
  // The transform of the level loaded last; null without a live level.
  static engine::Transform* LevelTransform();

  void Fields(engine::FieldVisitor& v) override {
    v("_leadPlayer", _leadPlayer);
    v("_isHandWriteMoving", _isHandWriteMoving);
  }

  void Load();
  void Unload();

 private:
  engine::Ref<BasePlayer> _leadPlayer;
  bool _isHandWriteMoving = false;
  engine::Ref<BasePlayer> _activePlayer;

  static inline engine::Ref<Level> _instance;
  static const bool resetRegistered;
};

}  // namespace Client::Scripts
