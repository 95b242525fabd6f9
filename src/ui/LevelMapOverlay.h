#pragma once
// The level map, opened from the start screen: one entry per level in play order, laid out in rows, each with its
// best stars. Every level up to the furthest reached can be played, later ones are locked. Choosing a level hides
// the map and the start screen and plays it as a replay, which leaves the player's place in the sequence alone
// (LevelManager); the start screen's own tap still plays the stored level.
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/game/LevelManager.h"
#include "src/ui/BaseUIOverlay.h"
#include "src/ui/LevelMapEntry.h"

namespace Client::Scripts::UI {

class LevelMapOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(LevelMapOverlay)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Listens to the open and close buttons and makes the entries.
  void OnCreated() override;

  // Plays `level` when it is not locked: hides the map and the start screen, then starts play.
  void OnLevelClick(int level);
  // The entry of `level`, from 1; null beyond the last.
  LevelMapEntry* Entry(int level);

 protected:
  // Brings every entry up to date with the progress.
  void OnShown() override;

 private:
  engine::Ref<engine::Button> _openButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<BaseUIOverlay> _menu;  // the start screen, hidden when a level is chosen
  engine::Ref<Managers::LevelManager> _levelManager;
  engine::Asset<engine::Template> _entry;
  engine::Ref<engine::SceneObject> _grid;  // the entries' parent; the first row hangs from its top
  int _columns = 5;
  engine::Vec3 _cell{200.f, 220.f, 0.f};  // pixels from one entry to the next, across and down
  std::vector<engine::Ref<LevelMapEntry>> entries;
};

}  // namespace Client::Scripts::UI
