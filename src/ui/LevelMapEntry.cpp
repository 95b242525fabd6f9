/*
 * Draws one map entry from the values passed to Set; OnCreated must have stored the stars' own
 * colours first, since Set reads them back for stars not won.
 */
#include "src/ui/LevelMapEntry.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(LevelMapEntry);

void LevelMapEntry::OnCreated() {
  // A missing star still takes a slot, so both lists share one index.
  for (auto& star : _stars) _starEmptyColor.push_back(star ? star->Color() : engine::Vec4(1.f));
}

void LevelMapEntry::Set(int level, int stars, bool locked) {
  _isLocked = locked;
  _number->SetText(std::to_string(level));
  _number->Owner().SetActive(!locked);
  if (_lock) _lock->SetActive(locked);
  _button->SetInteractable(!locked);
  for (std::size_t i = 0; i < _stars.size(); ++i)
    if (_stars[i]) _stars[i]->SetColor(static_cast<int>(i) < stars ? engine::Vec4(_starColor, 1.f) : _starEmptyColor[i]);
}

}  // namespace Client::Scripts::UI
