#include "src/ui/HintCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(HintCard);

namespace {
// Shares of one stroke: the hand comes in and presses, draws, then lifts and fades; the rest is a pause.
constexpr float kPressEnd = 0.15f;
constexpr float kStrokeEnd = 0.7f;
constexpr float kLiftEnd = 0.85f;
constexpr float kPressedScale = 0.85f;
constexpr float kArrowGap = 46.f;  // canvas units between the box's edge and the arrow's centre
}  // namespace

void HintCard::Show(const engine::Vec2& at, float alpha, float elapsed, std::optional<engine::Vec2> towards) {
  Owner().SetActive(true);
  engine::Transform& t = GetTransform();
  t.SetLocalPosition({at.x, at.y, t.LocalPosition().z});
  if (_group) _group->SetAlpha(alpha);
  if (_arrow && _box) PlaceArrow(towards);
  if (!_hand) return;
  const float s = std::fmod(elapsed, _period) / _period;
  const float press =
      glm::smoothstep(kPressEnd * 0.5f, kPressEnd, s) * (1.f - glm::smoothstep(kStrokeEnd, kStrokeEnd + 0.05f, s));
  _hand->SetAlpha(glm::smoothstep(0.f, kPressEnd, s) * (1.f - glm::smoothstep(kStrokeEnd, kLiftEnd, s)));
  engine::Transform& hand = _hand->GetTransform();
  // A stroke bends a little to the side, as a drawn path does.
  const float along = glm::smoothstep(kPressEnd, kStrokeEnd, s);
  const engine::Vec3 bend(std::sin(along * std::numbers::pi_v<float>) * 0.25f * _stroke.y, 0.f, 0.f);
  hand.SetLocalPosition(_stroke * along + bend);
  hand.SetLocalScale(engine::Vec3(1.f + (kPressedScale - 1.f) * press));
}

void HintCard::PlaceArrow(std::optional<engine::Vec2> towards) {
  const engine::Vec2 centre(_box->GetTransform().LocalPosition());
  const engine::Vec2 half = _box->Size() * 0.5f;
  engine::Vec2 at, way;
  if (towards) {
    // Just outside the box where a line from its centre that way leaves it.
    way = *towards;
    const float reach = std::min(way.x != 0.f ? half.x / std::abs(way.x) : INFINITY,
                                 way.y != 0.f ? half.y / std::abs(way.y) : INFINITY);
    at = centre + way * (reach + kArrowGap);
  } else {
    // Between the box and the card's point, the thing itself.
    way = {0.f, -1.f};
    at = {0.f, (centre.y - half.y) * 0.5f};
  }
  engine::Transform& a = _arrow->GetTransform();
  a.SetLocalPosition({at.x, at.y, a.LocalPosition().z});
  a.SetLocalRotation(glm::angleAxis(std::atan2(-way.x, way.y), engine::Vec3(0.f, 0.f, 1.f)));
}

void HintCard::Hide() { Owner().SetActive(false); }

}  // namespace Client::Scripts::UI
