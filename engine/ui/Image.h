#pragma once
// A rectangle filled with a colour, or a texture tinted by it, of which a fill amount is shown; optionally with
// rounded corners and a soft drop shadow beneath it.
#include <string>

#include "engine/content/ImageFile.h"
#include "engine/ui/UIVisual.h"

namespace engine {

// Which part a fill amount below 1 shows: Horizontal from the left edge, Vertical from the bottom edge,
// Radial clockwise from the top, about the centre.
enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial"};
};

class Image : public UIVisual {
  ENGINE_COMPONENT(Image)
 public:
  // Path of a PNG relative to the content folder; empty draws the plain colour.
  const std::string& Texture() const { return texture_.path; }
  // Shown share, 0..1 (values outside are clamped, NaN reads as 0); 1 shows the whole image.
  float FillAmount() const;
  void SetFillAmount(float amount);
  FillMethod Fill() const { return fillMethod_; }
  // Radius of the corners in canvas units; 0 keeps them square, and no radius exceeds half the shorter side.
  float CornerRadius() const { return cornerRadius_; }
  // A shadow of the same shape, `ShadowOffset` canvas units away and this opaque (times the image's alpha);
  // 0 draws none.
  float ShadowAlpha() const;
  Vec2 ShadowOffset() const { return Vec2(shadowOffset_); }

  void Fields(FieldVisitor& v) override {
    VisualFields(v);
    v("texture", texture_);
    v("fillAmount", fillAmount_);
    v("fillMethod", fillMethod_);
    v("cornerRadius", cornerRadius_);
    v("shadowAlpha", shadowAlpha_);
    v("shadowOffset", shadowOffset_);
  }

 private:
  Asset<ImageFile> texture_;
  float fillAmount_ = 1.f;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float cornerRadius_ = 0.f;
  float shadowAlpha_ = 0.f;
  Vec3 shadowOffset_{0.f, -12.f, 0.f};  // z unused
};

}  // namespace engine
