/*
 * Keeps a register of the UI components on each scene object and, in the input stage, turns it
 * into a flat list of draw items on which pointer and key input is resolved. RunStage moves the
 * press animations, then Refresh walks down each canvas and fills items_ from bottom to top.
 * HitTest and the button searches read that list backwards to meet the topmost visual first, and
 * climb from its object through the parents to a button. pressed_ remembers the button between
 * press and release, while pushes_ holds the buttons still shrinking or springing back.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDown.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIVisual.h"

namespace engine {

namespace {

constexpr float kPressSeconds = 0.08f;    // for a pressed button to go fully in
constexpr float kReleaseSeconds = 0.16f;  // to spring back

// A disabled button counts as absent here, so the searches climb past it to the parents.
Button* ActiveButton(const SceneObject& o) {
  for (auto& c : o.Components())
    if (auto* b = dynamic_cast<Button*>(c.get()); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

UI::UI(World& world) : world_(world), pointer_(world.Get<Pointer>()), keyboard_(world.Get<Keyboard>()) {}

// --- registry ---

UI::Parts& UI::PartsOf(const SceneObject& o) {
  if (auto it = parts_.find(&o); it != parts_.end()) return it->second;
  // Reuses a node that Prune set aside, changing its key while it is outside the map, which spares
  // an allocation when elements are switched on and off.
  if (spareParts_.empty()) return parts_[&o];
  auto node = std::move(spareParts_.back());
  spareParts_.pop_back();
  node.key() = &o;
  return parts_.insert(std::move(node)).position->second;
}

void UI::Enroll(Canvas& c) {
  PartsOf(c.Owner()).canvas = &c;
  canvases_.push_back(&c);
}

void UI::Withdraw(Canvas& c) {
  std::erase(canvases_, &c);
  // The slot is cleared only if it still names this canvas; another one enrolled since on the same
  // object stays.
  if (auto it = parts_.find(&c.Owner()); it != parts_.end() && it->second.canvas == &c) it->second.canvas = nullptr;
  Prune(c.Owner());
}

void UI::Enroll(UIRect& r) { PartsOf(r.Owner()).rect = &r; }

void UI::Withdraw(UIRect& r) {
  if (auto it = parts_.find(&r.Owner()); it != parts_.end() && it->second.rect == &r) it->second.rect = nullptr;
  Prune(r.Owner());
}

void UI::Enroll(UIGroup& g) { PartsOf(g.Owner()).groups.push_back(&g); }

void UI::Withdraw(UIGroup& g) {
  if (auto it = parts_.find(&g.Owner()); it != parts_.end()) std::erase(it->second.groups, &g);
  Prune(g.Owner());
}

void UI::Enroll(UIVisual& v) { PartsOf(v.Owner()).visuals.push_back(&v); }

void UI::Withdraw(UIVisual& v) {
  if (auto it = parts_.find(&v.Owner()); it != parts_.end()) std::erase(it->second.visuals, &v);
  Prune(v.Owner());
}

void UI::Prune(const SceneObject& o) {
  if (auto it = parts_.find(&o); it != parts_.end() && it->second.Empty()) spareParts_.push_back(parts_.extract(it));
}

const UI::Parts* UI::Find(const SceneObject& o) const {
  auto it = parts_.find(&o);
  return it == parts_.end() ? nullptr : &it->second;
}

// --- layout ---

namespace {

// Object ids break ties, so that canvases of equal order do not swap places between frames.
bool DrawnBefore(const Canvas* a, const Canvas* b) {
  if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
  return a->Owner().Id() < b->Owner().Id();
}

}  // namespace

float UI::PixelsPerUnit() const {
  const auto base = std::min_element(canvases_.begin(), canvases_.end(), DrawnBefore);
  if (base == canvases_.end()) return 1.f;
  const float scale = (*base)->ScaleFactor(pointer_.ScreenSize());
  return scale > 0.f ? scale : 1.f;
}

void UI::Refresh() {
  items_.clear();
  drawOrder_ = canvases_;
  std::sort(drawOrder_.begin(), drawOrder_.end(), DrawnBefore);
  const Vec2 screen = pointer_.ScreenSize();
  for (const Canvas* canvas : drawOrder_) {
    const float scale = canvas->ScaleFactor(screen);
    if (scale <= 0.f) continue;
    const SceneObject& o = canvas->Owner();
    const Vec2 size = screen / scale;
    // The root frame has its origin at the screen's centre and its box centred on it. On a 540 x
    // 960 screen at scale 0.5 the size is 1080 x 1920 units and the box starts at (-540, -960);
    // with an own scale of 1 it covers the screen exactly.
    const UIFrame root{screen * 0.5f, Vec2(o.GetTransform().LocalScale()) * scale, {-size * 0.5f, size}};
    // Groups above the canvas are gathered here because the walk starts at the canvas; its own
    // groups are added in LayOutTree.
    LayOutTree(o, Find(o), root, root, o.Parent() ? GroupsAt(*o.Parent()) : GroupState{});
  }
}

void UI::LayOutTree(const SceneObject& o, const Parts* parts, const UIFrame& frame, const UIFrame& hitFrame,
                    GroupState groups) {
  // Where no press animation is on the way, the hit frame is the drawn one, passed as the same object.
  const bool unpressed = &frame == &hitFrame;
  if (parts) {
    for (const UIGroup* g : parts->groups) groups = g->ApplyTo(groups);
  }
  // Containers without visuals draw nothing: their boxes and turn are never asked for.
  if (parts && !parts->visuals.empty()) {
    const UIBox box = frame.Box();
    const UIBox hitBox = unpressed ? box : hitFrame.Box();
    const Quat q = o.GetTransform().LocalRotation();
    // For a turn about z alone, z and w are the sine and cosine of half the angle: at 90 degrees
    // both are about 0.707, atan2 gives 45 degrees, and doubling restores 90.
    const float turn = 2.f * std::atan2(q.z, q.w);
    for (UIVisual* v : parts->visuals)
      items_.push_back({v, box, hitBox, std::abs(frame.scale.y), turn, groups.alpha * v->Alpha(),
                        groups.interactable, groups.catchesPointer && v->PointerTarget()});
  }
  for (auto& child : o.Children()) {
    if (!child->IsActiveSelf()) continue;
    const Parts* childParts = Find(*child);
    if (childParts && childParts->canvas) continue;  // a nested canvas is a root of its own
    const Transform& t = child->GetTransform();
    const RectLayout layout = childParts && childParts->rect ? childParts->rect->Layout() : RectLayout{};
    const Vec2 position(t.LocalPosition()), scale(t.LocalScale());
    const float press = pushes_.empty() ? 1.f : PressScaleOf(*child);
    const UIFrame drawn = LayOut(frame, layout, position, scale * press);
    // Handing down one object as both frames keeps the address test above true for the whole
    // subtree, so the second layout is computed only at and below a button in motion.
    if (unpressed && press == 1.f) {
      LayOutTree(*child, childParts, drawn, drawn, groups);
    } else {
      // The hit frame leaves the press scale out. Otherwise a button pressed near its edge would
      // shrink away from under the pointer, and the release would miss it.
      LayOutTree(*child, childParts, drawn, LayOut(hitFrame, layout, position, scale), groups);
    }
  }
}

const UIDrawItem* UI::HitTest(Vec2 screen) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->hittable && it->hitBox.Contains(screen)) return &*it;
  return nullptr;
}

// Climbs the register instead of reading items_, so the answer does not depend on the last
// Refresh.
GroupState UI::GroupsAt(const SceneObject& object) const {
  GroupState state;
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (const Parts* p = Find(*o))
      for (const UIGroup* g : p->groups) state = g->ApplyTo(state);
  return state;
}

float UI::EffectiveAlpha(const UIVisual& visual) const { return GroupsAt(visual.Owner()).alpha * visual.Alpha(); }

bool UI::IsDrawn(const UIVisual& visual) const {
  if (!visual.IsActiveAndEnabled() || EffectiveAlpha(visual) <= 0.f) return false;
  for (const SceneObject* o = &visual.Owner(); o; o = o->Parent())
    if (const Parts* p = Find(*o); p && p->canvas) return true;
  return false;
}

// --- pointer ---

float UI::PressScaleOf(const SceneObject& o) const {
  for (const Push& p : pushes_)
    if (p.button && &p.button->Owner() == &o) {
      // Smoothstep eases both ends of the motion. At depth 0.5 it gives 0.25 * 2 = 0.5, so a press
      // scale of 0.92 draws the button at 0.96.
      const float eased = p.depth * p.depth * (3.f - 2.f * p.depth);
      return 1.f + (p.button->PressScale() - 1.f) * eased;
    }
  return 1.f;
}

void UI::AnimatePresses(float seconds) {
  for (Push& p : pushes_) {
    const bool held = p.button == pressed_ && pointer_.Held();
    // Depth runs from 0 (at rest) to 1 (fully in). A frame of 0.016 seconds adds 0.2 while held
    // and takes off 0.1 after letting go.
    p.depth =
        held ? std::min(1.f, p.depth + seconds / kPressSeconds) : std::max(0.f, p.depth - seconds / kReleaseSeconds);
  }
  // A push at depth 0 stays while its button is the pressed one, since a new push starts there and
  // a frame of zero length would not move it.
  std::erase_if(pushes_, [this](const Push& p) { return !p.button || (p.depth <= 0.f && p.button != pressed_); });
}

void UI::RunStage(Stage stage) {
  if (stage != Stage::Input) return;
  // Runs before Refresh, which builds the current press scales into the items. Unscaled time keeps
  // buttons moving while the game is paused or slowed.
  AnimatePresses(world_.GetTime().unscaledDeltaTime);
  Refresh();
  // Press comes before Release, so a tap that starts and ends within one frame still clicks.
  if (pointer_.Pressed()) Press(pointer_.Position());
  if (pointer_.Released()) Release(pointer_.Position());
  if (keyboard_.Pressed(Key::Space) || keyboard_.Pressed(Key::Enter))
    if (Button* focused = FocusedButton()) focused->Click();
  // Keys find their buttons on the layout the frame began with: a key that opens a screen does not also act on it.
  for (std::size_t k = 0; k < static_cast<std::size_t>(Key::Count); ++k)
    if (const Key key = static_cast<Key>(k); keyboard_.Pressed(key))
      if (Button* bound = ButtonBoundTo(key)) bound->Click();
}

bool UI::OverButton(Vec2 screen) const {
  const UIDrawItem* hit = HitTest(screen);
  if (!hit || !hit->interactable) return false;
  // The nearest active button decides alone; if it is not interactable, the buttons above it are
  // not asked.
  for (const SceneObject* o = &hit->visual->Owner(); o; o = o->Parent())
    if (Button* b = ActiveButton(*o)) return b->IsInteractable();
  return false;
}

Button* UI::FocusedButton() const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->hittable || !it->interactable) continue;
    // Unlike OverButton, this passes over buttons that are not interactable and goes on to the
    // parents, then to lower visuals.
    for (const SceneObject* o = &it->visual->Owner(); o; o = o->Parent())
      if (Button* b = ActiveButton(*o); b && b->IsInteractable()) return b;
  }
  return nullptr;
}

Button* UI::ButtonBoundTo(Key key) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    // Hittable is not required here, so a button whose visuals ignore the pointer still answers
    // its keys.
    if (!it->interactable) continue;
    for (const SceneObject* o = &it->visual->Owner(); o; o = o->Parent()) {
      if (Button* b = ActiveButton(*o)) {
        if (b->BoundTo(key) && b->IsInteractable()) return b;
        // Only the nearest button of each visual is considered; an enclosing button can still be
        // found through visuals of its own.
        break;
      }
    }
  }
  return nullptr;
}

void UI::Press(Vec2 position) {
  pressed_ = nullptr;
  const UIDrawItem* hit = HitTest(position);
  if (!hit) return;
  SceneObject* target = &hit->visual->Owner();
  // The nearest object from the hit visual up that has a button or a receiver takes the press.
  for (SceneObject* o = target; o; o = o->Parent()) {
    Button* button = ActiveButton(*o);
    // Receivers are collected before any is called, because a callback may add, remove or destroy
    // components. The Ref is checked again before each call for the same reason.
    std::vector<std::pair<Ref<Component>, PointerDownReceiver*>> receivers;
    for (auto& c : o->Components())
      if (auto* r = dynamic_cast<PointerDownReceiver*>(c.get()); r && c->IsActiveAndEnabled())
        receivers.emplace_back(c.get(), r);
    if (!button && receivers.empty()) continue;
    if (button && button->IsInteractable()) {
      pressed_ = button;
      // A button pressed again while springing back keeps its push and shrinks on from its present
      // depth instead of jumping to rest.
      if (std::none_of(pushes_.begin(), pushes_.end(), [button](const Push& p) { return p.button == button; }))
        pushes_.push_back({button, 0.f});
    }
    const PointerEvent event{position, target};
    for (auto& [component, receiver] : receivers)
      if (component && component->IsActiveAndEnabled()) receiver->OnPointerDown(event);
    // The press ends here even if the button was not interactable, so nothing further up receives
    // it.
    return;
  }
}

void UI::Release(Vec2 position) {
  // Cleared before any listener runs and on every release, so a press can lead to one click at
  // most.
  const Ref<Button> pressed = std::exchange(pressed_, nullptr);
  if (!pressed) return;
  const UIDrawItem* hit = HitTest(position);
  if (!hit) return;
  for (const SceneObject* o = &hit->visual->Owner(); o; o = o->Parent()) {
    if (Button* b = ActiveButton(*o)) {
      // Only the button under the pointer at release is compared, so sliding off and back on still
      // clicks. Click checks interactability anew.
      if (b == pressed.Get()) b->Click();
      return;
    }
  }
}

}  // namespace engine
