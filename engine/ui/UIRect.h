#pragma once
// The rectangle of a UI element in its parent's rectangle. Its position is the transform's local position
// (x, y: the pivot's offset from the anchors' reference point) and its scale the transform's local scale (x, y),
// so transform tweens move and scale UI elements. An element without a UIRect stretches over its parent.
#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

class UI;

class UIRect : public Component {
  ENGINE_COMPONENT(UIRect)
 public:
  // Anchors and pivot as fractions, (0, 0) lower left; size in canvas units (see RectLayout).
  Vec2 AnchorMin() const { return Vec2(anchorMin_); }
  Vec2 AnchorMax() const { return Vec2(anchorMax_); }
  Vec2 Pivot() const { return Vec2(pivot_); }
  Vec2 Size() const { return Vec2(size_); }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot) { pivot_ = Vec3(pivot, 0.f); }
  void SetSize(Vec2 size) { size_ = Vec3(size, 0.f); }
  RectLayout Layout() const { return {AnchorMin(), AnchorMax(), Pivot(), Size()}; }

  void SetAnchoredPosition(Vec2 position);

  // Content writes each as [x, y, 0].
  void Fields(FieldVisitor& v) override {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("size", size_);
  }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Vec3 anchorMin_{0.5f, 0.5f, 0.f};
  Vec3 anchorMax_{0.5f, 0.5f, 0.f};
  Vec3 pivot_{0.5f, 0.5f, 0.f};
  Vec3 size_{100.f, 100.f, 0.f};
  UI* ui_ = nullptr;
};

}  // namespace engine
