/*
 * Builds the entries once, refreshes them when the map is shown and turns a tap into a replay
 * request. Levels count from 1 while the entry list counts from 0, so code here converts between
 * the two. Stars and locks are read from the progress at each showing.
 */
#include "src/ui/LevelMapOverlay.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "src/game/GameManager.h"
#include "src/game/ProgressData.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(LevelMapOverlay);

void LevelMapOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_openButton", _openButton, {.required = true});
  v("_closeButton", _closeButton, {.required = true});
  v("_menu", _menu);
  v("_levelManager", _levelManager, {.required = true});
  v("_entry", _entry, {.required = true});
  v("_grid", _grid, {.required = true});
  v("_columns", _columns, {1, 20});
  v("_cell", _cell, {0, 2000});
}

void LevelMapOverlay::OnCreated() {
  _openButton->Connect([this] { Show(-1.f); });
  _closeButton->Connect([this] { Hide(-1.f); });
  const int count = _levelManager->LevelCount();
  // Centres the columns on the grid's origin: with 5 columns and 5 or more levels this is -2, so
  // at 200 a cell a full row runs from -400 to 400; with 3 levels it is -1.
  const float left = -0.5f * static_cast<float>(std::min(count, _columns) - 1);
  for (int level = 1; level <= count; ++level) {
    engine::SceneObject& o = engine::Instantiate(GetWorld(), *_entry.Get(), _grid.Get());
    // With 5 columns, level 7 gets column 1 and row 1, the second place of the second row.
    const int column = (level - 1) % _columns;
    const int row = (level - 1) / _columns;
    o.GetTransform().SetLocalPosition(
        engine::Vec3((left + static_cast<float>(column)) * _cell.x, -static_cast<float>(row) * _cell.y, 0.f));
    LevelMapEntry* entry = o.GetComponent<LevelMapEntry>();
    if (!entry) continue;
    entry->GetButton().Connect([this, level] { OnLevelClick(level); });
    entries.emplace_back(entry);
  }
}

void LevelMapOverlay::OnShown() {
  BaseUIOverlay::OnShown();
  const int furthest = ProgressData::Furthest();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    if (entries[i]) entries[i]->Set(level, ProgressData::Stars(level), level > furthest);
  }
}

LevelMapEntry* LevelMapOverlay::Entry(int level) {
  return level >= 1 && level <= static_cast<int>(entries.size()) ? entries[level - 1].Get() : nullptr;
}

void LevelMapOverlay::OnLevelClick(int level) {
  // Checked against the progress itself, not the entry's lock, as this public method can be called
  // without a button.
  if (level > ProgressData::Furthest() || level > _levelManager->LevelCount()) return;
  Hide(-1.f);
  if (_menu) _menu->Hide(-1.f);
  Managers::LevelManager::ReplayLevelRequest.Pub(level);
  Managers::GameManager::IsGameStarted.Value(true);
}

}  // namespace Client::Scripts::UI
