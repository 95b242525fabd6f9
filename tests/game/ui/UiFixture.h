#pragma once
// A world with the scheduler's driver and the overlay manager, built from a start scene of overlays written as
// JSON under a canvas, stepped at 60 frames per second.
#include <string>

#include "engine/content/Template.h"
#include "engine/input/Pointer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIVisual.h"
#include "src/ui/BaseUIOverlay.h"
#include "tests/game/core/GameFixture.h"

namespace uitest {

inline constexpr float kFrame = 1.f / 60.f;

// An object covering the whole screen, with a visual so that the pointer hits it.
inline std::string ScreenObject(const std::string& name, const std::string& components, bool active = true,
                                const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0], "size": [0, 0, 0]},
              {"type": "Image"})" + (components.empty() ? "" : ", " + components) + R"(], "children": [)" + children +
         "]}";
}

// A start scene: the scheduler, then the overlay manager (before the overlays, as the harder order), then a
// canvas holding `overlays` (a comma-separated list of objects).
inline std::string Scene(const std::string& overlays, const std::string& extraRoots = "") {
  return R"({"name": "Start", "children": [
      {"name": "Scheduler", "components": [{"type": "InvokeHandler"}]},
      {"name": "UI", "components": [{"type": "BaseUIManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + overlays + "]}" +
         (extraRoots.empty() ? "" : ", " + extraRoots) + "]}";
}

class UiFixture : public gametest::GameFixture {
 protected:
  // Writes `scene` as scenes/start.json (beside `files`) and instantiates it.
  engine::SceneObject& Start(const std::string& scene, gametest::Files files = {}) {
    files["scenes/start.json"] = scene;
    UseContent(files);
    auto t = LoadTemplate("scenes/start.json");
    if (!t) throw std::runtime_error("the start scene does not load");
    return engine::Instantiate(world, *t);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Frames until `seconds` have passed (rounded to whole frames).
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // The component of type T on the object at `path` (from a root, '/'-separated).
  template <class T>
  T& At(const std::string& path) {
    const auto slash = path.find('/');
    engine::SceneObject* root = world.Find(path.substr(0, slash));
    engine::SceneObject* o = slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
    if (!o || !o->GetComponent<T>()) throw std::runtime_error("no such component at " + path);
    return *o->GetComponent<T>();
  }

  // A tap (press and release) at the centre of the screen, applied over the next two frames.
  void Tap() { TapAt(world.Get<engine::Pointer>().ScreenSize() * 0.5f); }
  void TapAt(engine::Vec2 at) {
    auto& pointer = world.Get<engine::Pointer>();
    pointer.Press(at);
    Frames(1);
    pointer.Release();
    Frames(1);
  }
  // A tap at the centre of the first visual drawn for `object`, as laid out last; fails the test when none is.
  void TapOn(const engine::SceneObject& object) {
    for (const engine::UIDrawItem& item : world.Get<engine::UI>().DrawList())
      if (&item.visual->Owner() == &object) return TapAt(item.hitBox.Center());
    ADD_FAILURE() << object.Name() << " is not drawn";
  }
};

}  // namespace uitest
