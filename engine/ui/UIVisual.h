#pragma once
// What images and labels share: a colour with alpha, and whether the pointer can hit them.
#include "engine/core/Component.h"
#include "engine/ui/UnitRange.h"

namespace engine {

class UI;

class UIVisual : public Component {
 public:
  // Colour and alpha as (r, g, b, a), each 0..1; alpha reads clamped to 0..1, NaN as 0.
  Vec4 Color() const { return Vec4(color_, Alpha()); }
  void SetColor(Vec4 rgba);
  float Alpha() const { return ToUnitRange(alpha_); }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Whether the pointer hits this element (and so what is under it does not get the pointer).
  bool PointerTarget() const { return pointerTarget_; }
  void SetPointerTarget(bool on) { pointerTarget_ = on; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  UIVisual() = default;
  // "color" ([r, g, b]), "alpha", "pointerTarget".
  void VisualFields(FieldVisitor& v);

 private:
  Vec3 color_{1.f};
  float alpha_ = 1.f;
  bool pointerTarget_ = true;
  UI* ui_ = nullptr;
};

}  // namespace engine
