#pragma once
// The wardrobe, opened from the start screen: one entry per look of the lead, in rows. A tap on a look owned (or
// the free one) wears it; on another, buys it with coins when there are enough, then wears it. The look worn goes
// on the lead of the level behind the screen at once.
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/characters/LeadLooks.h"
#include "src/ui/BaseUIOverlay.h"
#include "src/ui/WardrobeEntry.h"

namespace Client::Scripts::UI {

class WardrobeOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(WardrobeOverlay)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Listens to the open and close buttons and makes the entries.
  void OnCreated() override;

  // Wears `look`, buying it first when it is not owned; nothing when the coins are short.
  void OnLookClick(int look);
  // The entry of `look`, from 0; null beyond the last.
  WardrobeEntry* Entry(int look);

 protected:
  void OnShown() override;

 private:
  // Brings every entry up to date with the progress.
  void ShowLooks();

  engine::Ref<engine::Button> _openButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<LeadLooks> _looks;
  engine::Asset<engine::Template> _entry;
  engine::Ref<engine::SceneObject> _grid;  // the entries' parent; the first row hangs from its top
  int _columns = 3;
  engine::Vec3 _cell{300.f, 330.f, 0.f};  // pixels from one entry to the next, across and down
  std::vector<engine::Ref<WardrobeEntry>> entries;
};

}  // namespace Client::Scripts::UI
