#pragma once
// One level on the level map: its number, the best stars won on it and a lock while it cannot be played yet. The
// map makes one per level and listens to its button.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Client::Scripts::UI {

class LevelMapEntry : public engine::Component {
  ENGINE_COMPONENT(LevelMapEntry)

 public:
  void Fields(engine::FieldVisitor& v) override {
    v("_button", _button, {.required = true});
    v("_number", _number, {.required = true});
    v("_lock", _lock);
    v("_stars", _stars);
    v("_starColor", _starColor, {0, 1});
  }
  void OnCreated() override;

  // Shows level `level` with `stars` of its stars won; a locked level hides its number behind the lock and its
  // button stops reacting.
  void Set(int level, int stars, bool locked);
  engine::Button& GetButton() { return *_button; }
  bool IsLocked() const { return _isLocked; }

 private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Label> _number;
  engine::Ref<engine::SceneObject> _lock;         // shown while locked
  std::vector<engine::Ref<engine::Image>> _stars;  // lit in order, as many as were won
  engine::Vec3 _starColor{1.f, 0.78f, 0.18f};
  std::vector<engine::Vec4> _starEmptyColor;  // each star's own colour, from the content
  bool _isLocked = false;
};

}  // namespace Client::Scripts::UI
