#pragma once
// The root of a screen-space UI tree. Its rectangle is the whole screen, measured in canvas units: the reference
// resolution scaled uniformly so that it fits the screen. Elements under it are laid out in canvas units; a UIRect
// on the canvas object itself is ignored.
#include "engine/core/Component.h"

namespace engine {

class UI;

// How the reference resolution maps onto the screen; the scale is always uniform.
enum class CanvasFit {
  FitInside,    // match the width or the height, whichever keeps the whole reference area on screen
  MatchWidth,   // the reference width spans the screen's width
  MatchHeight,  // the reference height spans the screen's height
};

template <>
struct EnumNames<CanvasFit> {
  static constexpr std::string_view names[] = {"FitInside", "MatchWidth", "MatchHeight"};
};

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  // Pixels of the design the UI is laid out for (default 1080 x 1920, portrait).
  void SetReferenceResolution(Vec2 r) { reference_ = Vec3(r, 0.f); }
  CanvasFit Fit() const { return fit_; }
  void SetFit(CanvasFit fit) { fit_ = fit; }
  // Canvases with a higher order are drawn above and hit first; equal orders go by object creation.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Screen pixels per canvas unit on a screen of `screen` pixels; 0 when either size is not positive.
  float ScaleFactor(Vec2 screen) const;

  // The canvas object's own transform counts only by its scale, applied about the screen's centre.
  void Fields(FieldVisitor& v) override {
    v("referenceResolution", reference_);
    v("fit", fit_);
    v("sortOrder", sortOrder_);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Vec3 reference_{1080.f, 1920.f, 0.f};  // z unused
  CanvasFit fit_ = CanvasFit::FitInside;
  int sortOrder_ = 0;
  UI* ui_ = nullptr;
};

}  // namespace engine
