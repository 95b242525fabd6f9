#pragma once
// The UI service: lays out every active canvas each frame, hit-tests the primary pointer against it and
// delivers button clicks and pointer-down notifications. It reads the pointer without consuming it: game code
// sees every press, whether it landed on the UI or not. Space or Enter clicks the focused button, and any key
// clicks the topmost button on screen bound to it.
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIGroup.h"

namespace engine {

class Button;
class Canvas;
class Keyboard;
enum class Key;
class Pointer;
class UIRect;
class UIVisual;

// One visual as laid out by the last Refresh.
struct UIDrawItem {
  UIVisual* visual = nullptr;
  UIBox box;                 // screen pixels, origin bottom left
  UIBox hitBox;              // the same without the press animation of buttons, so a press never moves a target
  float pixelScale = 1.f;    // screen pixels per canvas unit at this element, vertically (for font sizes)
  float turn = 0.f;          // radians anticlockwise about the box's centre, from the element's own local rotation
                             // about Z; drawing only: layout and hits use the unturned box
  float alpha = 1.f;         // the visual's alpha times every group above it
  bool interactable = true;  // every group above allows interaction
  bool hittable = true;      // a pointer target under groups that all catch the pointer
};

class UI : public Service {
 public:
  // Creates the pointer and keyboard services first, so that it has read the frame's events when the UI runs.
  explicit UI(World& world);

  // Lays out every active canvas on the pointer's screen size. Runs at Stage::Input; a renderer calls it again
  // before drawing to see the frame's changes.
  void Refresh();
  // Every active, enabled visual under an active canvas, in draw order: canvases by sort order, then each
  // canvas's tree depth first, parents before children, so later items are drawn above earlier ones.
  const std::vector<UIDrawItem>& DrawList() const { return items_; }
  // The topmost hittable item whose box contains `screen`, as of the last Refresh; null when there is none.
  const UIDrawItem* HitTest(Vec2 screen) const;
  // Whether the topmost hittable item at `screen` belongs to an interactable button, as of the last Refresh: a
  // press there is the button's, not a gesture's.
  bool OverButton(Vec2 screen) const;
  // The button a key press clicks: the one of the topmost hittable, interactable item that belongs to an
  // interactable button, as of the last Refresh; null when no such button is on screen.
  Button* FocusedButton() const;
  // The button a press of `key` clicks: the interactable button bound to it that owns the topmost drawn item
  // under interactable groups, as of the last Refresh, pointer target or not; null when there is none.
  Button* ButtonBoundTo(Key key) const;

  // Screen pixels per canvas unit of the base canvas (the active one drawn first) on the pointer's screen; 1 when
  // no canvas is active. Sizes a gesture measures in canvas units scale with the screen like the UI showing it.
  float PixelsPerUnit() const;

  // Every active, enabled group on `object` and its ancestors, combined.
  GroupState GroupsAt(const SceneObject& object) const;
  // The visual's alpha times every group above it.
  float EffectiveAlpha(const UIVisual& visual) const;
  // Active and enabled, under an active canvas, with an effective alpha above 0.
  bool IsDrawn(const UIVisual& visual) const;

  void RunStage(Stage stage) override;

 private:
  friend class Canvas;
  friend class UIRect;
  friend class UIGroup;
  friend class UIVisual;

  // The UI components of one object that are active and enabled (one canvas and one rect per object).
  struct Parts {
    Canvas* canvas = nullptr;
    UIRect* rect = nullptr;
    std::vector<UIGroup*> groups;
    std::vector<UIVisual*> visuals;
    bool Empty() const { return !canvas && !rect && groups.empty() && visuals.empty(); }
  };

  // The entry of `o`, made (from a spare one when there is one) if it has none.
  Parts& PartsOf(const SceneObject& o);
  void Enroll(Canvas& c);
  void Withdraw(Canvas& c);
  void Enroll(UIRect& r);
  void Withdraw(UIRect& r);
  void Enroll(UIGroup& g);
  void Withdraw(UIGroup& g);
  void Enroll(UIVisual& v);
  void Withdraw(UIVisual& v);
  void Prune(const SceneObject& o);
  const Parts* Find(const SceneObject& o) const;

  // `frame` is drawn; `hitFrame` is the same without press animations, and the same object where none plays.
  void LayOutTree(const SceneObject& o, const Parts* parts, const UIFrame& frame, const UIFrame& hitFrame,
                  GroupState groups);
  void Press(Vec2 position);
  void Release(Vec2 position);
  // Moves each pushed button's press towards held or let go, over unscaled time.
  void AnimatePresses(float seconds);
  // The scale of the press animation on `o`: 1 unless it is a button being pushed or springing back.
  float PressScaleOf(const SceneObject& o) const;

  // A button that is pressed or springing back, and how far in (0 up, 1 fully pressed).
  struct Push {
    Ref<Button> button;
    float depth = 0.f;
  };

  World& world_;
  Pointer& pointer_;
  Keyboard& keyboard_;
  std::vector<Push> pushes_;
  std::unordered_map<const SceneObject*, Parts> parts_;
  // Entries of objects whose last part left, kept for the next object that enrolls one: elements shown and
  // hidden during play then cost no allocation.
  std::vector<decltype(parts_)::node_type> spareParts_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> drawOrder_;  // scratch of Refresh
  std::vector<UIDrawItem> items_;
  Ref<Button> pressed_;  // the button that took the current press
};

}  // namespace engine
