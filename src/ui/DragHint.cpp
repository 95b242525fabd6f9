/*
 * Plays a looping drag gesture while the teaching conditions hold and hides it otherwise. OnFrame
 * turns the clock into three shares from 0 to 1, and Show applies them to the hand. The first move
 * of the lead sets _learned, which ends the lesson.
 */
#include "src/ui/DragHint.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "src/characters/BaseFollower.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/PlayerData.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(DragHint);

using Managers::GameManager;

namespace {
// Shares of one period: the hand comes in and presses, drags, then lifts and fades; the rest is a pause.
constexpr float kPressEnd = 0.15f;
constexpr float kDragEnd = 0.7f;
constexpr float kLiftEnd = 0.85f;
constexpr float kPressedScale = 0.85f;
}  // namespace

void DragHint::OnCreated() {
  BaseFollower::OnLeadMoved.Sub(this, [this](const engine::Vec3&) { _learned = true; });
  Show(0.f, 0.f, 0.f);
}

void DragHint::OnFrame() {
  _isTeaching = !_learned && GameManager::IsGameStarted.Value() && GameManager::CanMovePlayer.Value() &&
                !GameManager::IsGameOver && PlayerData::Level() == _level && !Level::IsHandWriteMoving();
  if (!_isTeaching) {
    // A lesson that resumes starts from the beginning of the gesture.
    _clock = 0.f;
    Show(0.f, 0.f, 0.f);
    return;
  }
  // The remainder is kept: with a period of 2 s, 1.95 plus a frame of 0.1 wraps to 0.05.
  _clock = std::fmod(_clock + GetWorld().GetTime().unscaledDeltaTime, _period);
  const float t = _clock / _period;
  // At t = 0.775, halfway through the lift, alpha is 0.5.
  const float alpha = glm::smoothstep(0.f, kPressEnd, t) * (1.f - glm::smoothstep(kDragEnd, kLiftEnd, t));
  const float press =
      glm::smoothstep(kPressEnd * 0.5f, kPressEnd, t) * (1.f - glm::smoothstep(kDragEnd, kDragEnd + 0.05f, t));
  Show(alpha, press, glm::smoothstep(kPressEnd, kDragEnd, t));
}

void DragHint::Show(float alpha, float press, float along) {
  if (_hand) {
    _hand->SetAlpha(alpha);
    engine::Transform& t = _hand->GetTransform();
    t.SetLocalPosition(_from + (_to - _from) * along);
    // A full press gives scale 0.85, half a press 0.925.
    t.SetLocalScale(engine::Vec3(1.f + (kPressedScale - 1.f) * press));
  }
  // Follows _isTeaching and not alpha, so the caption stays steady while the hand fades.
  if (_caption) _caption->SetAlpha(_isTeaching ? 1.f : 0.f);
}

}  // namespace Client::Scripts::UI
