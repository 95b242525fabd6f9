#include "src/ui/FirstTimeHints.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "src/characters/BasePlayer.h"
#include "src/game/DataManager.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/ui/GameOverlay.h"
#include "src/ui/ScreenPoint.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(FirstTimeHints);

using Managers::DataManager;
using Managers::GameManager;

namespace {

// A list of a dozen names; anything much larger is not the file.
constexpr std::size_t kMaxFileBytes = 1u << 16;

engine::SceneObject* NearestTo(const std::vector<engine::SceneObject*>& objects, const engine::Vec3& from) {
  engine::SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (engine::SceneObject* o : objects) {
    const float d = glm::distance(o->GetTransform().Position(), from);
    if (d < bestDistance) best = o, bestDistance = d;
  }
  return best;
}

}  // namespace

std::string FirstTimeHints::ToJson(const std::set<Mechanic>& shown) {
  nlohmann::json names = nlohmann::json::array();
  for (Mechanic m : shown) names.push_back(engine::EnumNames<Mechanic>::names[static_cast<int>(m)]);
  return nlohmann::json{{"shown", names}}.dump();
}

std::optional<std::set<Mechanic>> FirstTimeHints::FromJson(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("shown") || !j["shown"].is_array()) return std::nullopt;
  std::set<Mechanic> shown;
  const auto& names = engine::EnumNames<Mechanic>::names;
  for (const nlohmann::json& name : j["shown"]) {
    if (!name.is_string()) return std::nullopt;
    const auto it = std::find(std::begin(names), std::end(names), name.get<std::string>());
    if (it != std::end(names)) shown.insert(static_cast<Mechanic>(it - std::begin(names)));
  }
  return shown;
}

void FirstTimeHints::OnCreated() {
  DataManager::ReadSave(GetWorld().Get<engine::DataFolder>(), kFileName, kMaxFileBytes, [&](std::string_view text) {
    std::optional<std::set<Mechanic>> read = FromJson(text);
    if (read) _shown = std::move(*read);
    return read.has_value();
  });
  for (auto& card : _cards)
    if (card) card->Hide();
  Managers::LevelManager::OnLevelLoaded.Sub(this, &FirstTimeHints::OnLevelLoaded);
  // A death takes the screen: the card up gives way (to the new lead's callout) and the next waits its gap.
  GameManager::OnPlayerDead.Sub(this, [this](BasePlayer*, BaseTrap*) {
    if (_current) _clock = std::max(_clock, _showSeconds);
  });
}

void FirstTimeHints::OnLevelLoaded() {
  if (_current) _current->Hide();
  _current = nullptr;
  _queue.clear();
  const engine::Transform* level = Level::LevelTransform();
  if (!level) return;
  for (const auto& card : _cards)
    if (card && !_shown.contains(card->GetMechanic()) && !ObjectsOf(card->GetMechanic(), level->Owner()).empty())
      _queue.push_back(card);
}

bool FirstTimeHints::Next() {
  const engine::Transform* level = Level::LevelTransform();
  if (!level) return false;
  const BasePlayer* lead = Level::Player();
  const engine::Vec3 from = lead ? lead->GetTransform().Position() : engine::Vec3(0.f);
  const auto nearest = [&](const engine::Ref<HintCard>& card) {
    return card ? NearestTo(ObjectsOf(card->GetMechanic(), level->Owner()), from) : nullptr;
  };
  // What a card explains can be gone by now (every crate broken): it waits for a level that has it.
  std::erase_if(_queue, [&](const engine::Ref<HintCard>& card) { return !nearest(card); });
  // What the lead is about to meet comes first, however the level is laid out; the cards' order breaks ties.
  std::size_t best = _queue.size();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < _queue.size(); ++i) {
    engine::SceneObject* object = nearest(_queue[i]);
    const float d = glm::distance(object->GetTransform().Position(), from);
    if (d < bestDistance) best = i, bestDistance = d, _target = object;
  }
  if (best == _queue.size()) return false;
  _current = _queue[best];
  _queue.erase(_queue.begin() + static_cast<std::ptrdiff_t>(best));
  _clock = 0.f;
  _shown.insert(_current->GetMechanic());
  Save();
  return true;
}

void FirstTimeHints::Save() { DataManager::WriteSave(GetWorld().Get<engine::DataFolder>(), kFileName, ToJson(_shown)); }

void FirstTimeHints::OnLateFrame() {
  // A card waits for the lead-in to end, so that nothing covers its figures.
  const bool playing = GameManager::IsGameStarted.Value() && GameManager::CanMovePlayer.Value() &&
                       !GameManager::IsGameOver && !(_lesson && _lesson->IsTeaching()) &&
                       !(GameOverlay::Instance && GameOverlay::Instance->IsLeadingIn());
  if (!playing) {
    if (_current) _current->Hide();
    return;
  }
  if (!_current && !Next()) return;
  _clock += GetWorld().GetTime().deltaTime;
  // Once its time is up a card stays off for the gap before the next one.
  if (_clock >= _showSeconds) {
    _current->Hide();
    if (_clock >= _showSeconds + _gapSeconds) _current = nullptr;
    return;
  }
  const float fade = std::max(_fadeSeconds, 1e-3f);
  const float alpha = std::clamp(std::min(_clock, _showSeconds - _clock) / fade, 0.f, 1.f);
  // A card whose object goes (a crate broken under it) stays where it last stood.
  if (_target) _at = _target->GetTransform().Position();
  const engine::Vec4 inset(_inset.x, _inset.y, _inset.x, _inset.z);
  std::optional<CanvasPoint> point = CanvasPointOf(*this, _at + engine::Vec3(0.f, _targetHeight, 0.f), inset);
  if (!point) {
    _current->Hide();
    return;
  }
  // The view keeps the lead in its middle: a card for something off screen goes to the top or the bottom of the
  // screen, on its side, and never over him; its arrow points the way.
  const engine::Vec2 p = point->point;
  if (p.x < 0.f || p.y < 0.f || p.x > point->screen.x || p.y > point->screen.y)
    point->at.y = point->at.y > point->screen.y * 0.5f ? point->screen.y - _inset.z : _inset.y;
  const engine::Vec2 way = p - point->at;
  _current->Show(
      point->at, alpha, _clock,
      point->outside && glm::length(way) > 1.f ? std::optional<engine::Vec2>(glm::normalize(way)) : std::nullopt);
}

}  // namespace Client::Scripts::UI
