/*
 * Makes the entries once, on creation, and repaints them whenever the screen is shown or a tap
 * changes the progress. A tap runs from an entry's button to OnLookClick, which buys the look if
 * needed, wears it, requests a save, dresses the lead and repaints.
 */
#include "src/ui/WardrobeOverlay.h"

#include <algorithm>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "src/game/DataManager.h"
#include "src/game/ProgressData.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(WardrobeOverlay);

void WardrobeOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_openButton", _openButton, {.required = true});
  v("_closeButton", _closeButton, {.required = true});
  v("_looks", _looks, {.required = true});
  v("_entry", _entry, {.required = true});
  v("_grid", _grid, {.required = true});
  v("_columns", _columns, {1, 20});
  v("_cell", _cell, {0, 2000});
}

void WardrobeOverlay::OnCreated() {
  _openButton->Connect([this] { Show(-1.f); });
  _closeButton->Connect([this] { Hide(-1.f); });
  const int count = _looks->Count();
  // Centres the first row on the grid's origin, in cells. With 3 columns and cells 300 wide, 5
  // looks give -1, so x is -300, 0 and 300; 2 looks give -0.5, so x is -150 and 150.
  const float left = -0.5f * static_cast<float>(std::min(count, _columns) - 1);
  for (int look = 0; look < count; ++look) {
    engine::SceneObject& o = engine::Instantiate(GetWorld(), *_entry.Get(), _grid.Get());
    // The remainder is the column and the quotient the row, counted downwards: look 4 of 3 columns
    // is in column 1, row 1.
    o.GetTransform().SetLocalPosition(engine::Vec3((left + static_cast<float>(look % _columns)) * _cell.x,
                                                   -static_cast<float>(look / _columns) * _cell.y, 0.f));
    WardrobeEntry* entry = o.GetComponent<WardrobeEntry>();
    if (!entry) continue;
    entry->GetButton().Connect([this, look] { OnLookClick(look); });
    entries.emplace_back(entry);
  }
}

void WardrobeOverlay::OnShown() {
  BaseUIOverlay::OnShown();
  ShowLooks();
}

void WardrobeOverlay::ShowLooks() {
  const int worn = _looks->Worn();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int look = static_cast<int>(i);
    if (entries[i]) entries[i]->Set(*_looks, look, ProgressData::Owns(_looks->StoredId(look)), look == worn);
  }
}

WardrobeEntry* WardrobeOverlay::Entry(int look) {
  return look >= 0 && look < static_cast<int>(entries.size()) ? entries[look].Get() : nullptr;
}

void WardrobeOverlay::OnLookClick(int look) {
  if (look < 0 || look >= _looks->Count()) return;
  const std::string id = _looks->StoredId(look);
  if (!ProgressData::Owns(id)) {
    // A refused purchase ends here, before any sound, save or change of look.
    if (ProgressData::Buy(id, _looks->Price(look)) != ProgressData::Purchase::Bought) return;
    Managers::AudioManager::OnSoundRequested.Pub(Managers::SoundType::Purchase);
  }
  // Worn before the save is requested, so that one save can hold both the purchase and the look.
  ProgressData::Wear(id);
  // A purchase is money spent: it is kept at once, as a win's reward is.
  Managers::DataManager::SaveRequest.Pub();
  _looks->DressLead();
  ShowLooks();
}

}  // namespace Client::Scripts::UI
