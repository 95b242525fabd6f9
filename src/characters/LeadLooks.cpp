/*
 * Recolours a prisoner figure by replacing the materials on named child objects and switching its
 * cap on or off. The lists run in parallel, so one index describes one look across all of them.
 * Worn turns the saved name into such an index, and Dress applies an index to the figure it is
 * given. DressLead instead hands this component to the lead's own Wear.
 */
#include "src/characters/LeadLooks.h"

#include <algorithm>
#include <array>

#include "engine/content/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/graphics/MeshRenderer.h"
#include "src/characters/BasePlayer.h"
#include "src/game/Level.h"
#include "src/game/ProgressData.h"

namespace Client::Scripts {

ENGINE_REGISTER_COMPONENT(LeadLooks);

namespace {

const bool resetRegistered [[maybe_unused]] = engine::StaticReset::Register([] { LeadLooks::Instance = {}; });

// The parts of a prisoner figure that wear the jumpsuit and the details.
constexpr std::array<const char*, 8> kSuitParts = {
    "Pelvis/Body",        "Pelvis/Torso/Suit", "Pelvis/Torso/ArmL/Sleeve", "Pelvis/Torso/ArmR/Sleeve",
    "Pelvis/LegL/Thigh", "Pelvis/LegR/Thigh", "Pelvis/LegL/ShinL/Calf",   "Pelvis/LegR/ShinR/Calf"};
constexpr std::array<const char*, 4> kDetailParts = {"Pelvis/Torso/Collar", "Pelvis/Torso/Stripe",
                                                     "Pelvis/Torso/Head/Cap/Crown", "Pelvis/Torso/Head/Cap/Brim"};
constexpr const char* kCap = "Pelvis/Torso/Head/Cap";

// Fills every material slot of the part, so a mesh with several slots takes one colour; a missing
// part or renderer is skipped.
void Paint(engine::SceneObject& figure, std::string_view part, const engine::Asset<engine::Material>& material) {
  engine::SceneObject* o = figure.FindChild(part);
  engine::MeshRenderer* renderer = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  std::vector<engine::Asset<engine::Material>> slots = renderer->Materials();
  std::fill(slots.begin(), slots.end(), material);
  renderer->SetMaterials(std::move(slots));
}

}  // namespace

void LeadLooks::OnCreated() { Instance = engine::Ref<LeadLooks>(this); }

// The shortest list sets the limit: with 5 ids but 4 caps the count is 4, and look 4 is refused.
int LeadLooks::Count() const {
  return static_cast<int>(
      std::min({_ids.size(), _prices.size(), _suits.size(), _details.size(), _caps.size()}));
}

int LeadLooks::Worn() const {
  const std::string& worn = ProgressData::Worn();
  // Starts at 1 because look 0 is the fallback and is stored under an empty name, not its id.
  for (int i = 1; i < Count(); ++i)
    if (_ids[i] == worn) return i;
  return 0;
}

void LeadLooks::Dress(engine::SceneObject& figure, int look) const {
  if (look < 0 || look >= Count()) return;
  for (const char* part : kSuitParts) Paint(figure, part, _suits[look]);
  for (const char* part : kDetailParts) Paint(figure, part, _details[look]);
  if (engine::SceneObject* cap = figure.FindChild(kCap)) cap->SetActive(HasCap(look));
}

void LeadLooks::DressLead() const {
  BasePlayer* lead = Level::Player();
  if (lead && lead->IsLead && !lead->IsDead) lead->Wear(*this);
}

}  // namespace Client::Scripts
