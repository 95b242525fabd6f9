#pragma once
// The looks the lead can wear, in the wardrobe's order, the first one free: a jumpsuit colour, a colour for the
// collar, the stripe and the cap, and whether the look has a cap. The one worn (ProgressData::Worn) dresses every
// new lead and the finish scene's podium figure. Exactly one lives in the start scene (Instance).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Material.h"

namespace Client::Scripts {

class LeadLooks : public engine::Component {
  ENGINE_COMPONENT(LeadLooks)

 public:
  static inline engine::Ref<LeadLooks> Instance;

  void Fields(engine::FieldVisitor& v) override {
    v("_ids", _ids);
    v("_prices", _prices, {0, 1000000});
    v("_suits", _suits);
    v("_details", _details);
    v("_caps", _caps, {0, 1});
  }
  // Becomes Instance.
  void OnCreated() override;

  // The number of looks (as many as every list holds).
  int Count() const;
  const std::string& Id(int look) const { return _ids[look]; }
  int Price(int look) const { return _prices[look]; }
  const engine::Material* Suit(int look) const { return _suits[look].Get(); }
  const engine::Material* Detail(int look) const { return _details[look].Get(); }
  bool HasCap(int look) const { return _caps[look] != 0; }
  // The look worn: the one ProgressData names, or the free first one when it names none of these.
  int Worn() const;
  // The progress-file name of a look: empty for the free first one.
  std::string StoredId(int look) const { return look == 0 ? std::string() : _ids[look]; }

  // Puts `look` on a prisoner figure (the object with its Pelvis): suit, details and cap.
  void Dress(engine::SceneObject& figure, int look) const;
  // Puts the worn look on the living lead of the current level, if there is one.
  void DressLead() const;

 private:
  std::vector<std::string> _ids;
  std::vector<int> _prices;
  std::vector<engine::Asset<engine::Material>> _suits;
  std::vector<engine::Asset<engine::Material>> _details;
  std::vector<int> _caps;  // 1 for a look with a cap
};

}  // namespace Client::Scripts
