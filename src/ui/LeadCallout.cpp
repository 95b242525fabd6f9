/*
 * Marks the new lead when the one before him has died. OnLeadChanged picks him and restarts
 * _clock; OnLateFrame then derives the callout's place, scale and alpha from that clock until
 * _seconds have passed.
 */
#include "src/ui/LeadCallout.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/game/LevelManager.h"
#include "src/ui/ScreenPoint.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(LeadCallout);

namespace {
constexpr float kPopSeconds = 0.18f;  // grows past its size, then settles
constexpr float kPopScale = 1.2f;
constexpr float kFadeSeconds = 0.35f;
}  // namespace

void LeadCallout::OnCreated() {
  if (_callout) _callout->Owner().SetActive(false);
  Managers::LevelManager::OnLevelLoaded.Sub(this, [this] {
    // Forgotten so that a lead who died in the last level doesn't make the next level's first lead
    // look like his successor.
    _lead = nullptr;
    _calledOut = nullptr;
  });
  BaseFollower::Lead.Sub(this, &LeadCallout::OnLeadChanged);
}

void LeadCallout::OnLeadChanged(engine::Ref<BasePlayer> lead) {
  // A first lead, the same lead again or a handover from a living one calls nobody out.
  if (_lead && _lead != lead && _lead->IsDead) {
    _calledOut = lead;
    _clock = 0.f;
  }
  _lead = lead;
}

void LeadCallout::OnLateFrame() {
  if (!_callout) return;
  engine::SceneObject& callout = _callout->Owner();
  if (_calledOut) _clock += GetWorld().GetTime().deltaTime;
  if (_calledOut && _clock >= _seconds) _calledOut = nullptr;
  const auto point = _calledOut
                         ? CanvasPointOf(*this, _calledOut->GetTransform().Position() + engine::Vec3(0.f, _height, 0.f),
                                         engine::Vec4(_inset.x, _inset.y, _inset.x, _inset.z))
                         : std::nullopt;
  // With no point the callout hides, but the clock runs on.
  callout.SetActive(point.has_value());
  if (!point) return;
  engine::Transform& t = callout.GetTransform();
  t.SetLocalPosition({point->at.x, point->at.y, t.LocalPosition().z});
  // The scale is 0.6 at 0.09 s, peaks at 1.2 at 0.18 s and rests at 1 from 0.36 s.
  const float grow = glm::smoothstep(0.f, kPopSeconds, _clock);
  const float settle = glm::smoothstep(kPopSeconds, 2.f * kPopSeconds, _clock);
  t.SetLocalScale(engine::Vec3(grow * (kPopScale + (1.f - kPopScale) * settle)));
  _callout->SetAlpha(std::clamp((_seconds - _clock) / kFadeSeconds, 0.f, 1.f));
}

}  // namespace Client::Scripts::UI
