/*
 * Paints one entry from a look's materials and the player's progress, in a single call that can be
 * repeated whenever either changes.
 */
#include "src/ui/WardrobeEntry.h"

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(WardrobeEntry);

void WardrobeEntry::Set(const LeadLooks& looks, int look, bool owned, bool worn) {
  // Only the material's colour is used, with alpha set to 1; a look without a suit leaves the
  // swatch as it was.
  if (const engine::Material* suit = looks.Suit(look)) _suit->SetColor(engine::Vec4(engine::Vec3(suit->color), 1.f));
  if (const engine::Material* detail = looks.Detail(look)) {
    _detail->SetColor(engine::Vec4(engine::Vec3(detail->color), 1.f));
    _cap->SetColor(engine::Vec4(engine::Vec3(detail->color), 1.f));
  }
  _cap->Owner().SetActive(looks.HasCap(look));
  // Worn is tested first, so a look both owned and worn says WORN.
  _label->SetText(worn ? "WORN" : owned ? "WEAR" : std::to_string(looks.Price(look)));
  if (_coin) _coin->SetActive(!owned);
}

}  // namespace Client::Scripts::UI
