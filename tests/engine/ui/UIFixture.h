#pragma once
// A world with a full-screen canvas (1080 x 1920 reference on a 1080 x 1920 screen) and helpers that build
// elements and drive the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/runtime/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerDown.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace uitest {

using engine::Vec2;

// Writes "<name> <target object>" into a journal on every pointer-down.
class DownProbe : public engine::Component, public engine::PointerDownReceiver {
  ENGINE_COMPONENT(DownProbe)
 public:
  DownProbe(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnPointerDown(const engine::PointerEvent& e) override { journal_.push_back(name_ + " " + e.target->Name()); }

 private:
  std::vector<std::string>& journal_;
  std::string name_;
};

class UITest : public ::testing::Test {
 protected:
  UITest() : canvasObject(world.CreateObject("Canvas")), canvas(canvasObject.AddComponent<engine::Canvas>()) {}

  // An element with an image, centred on `centre`: canvas units from the parent's lower-left corner.
  engine::SceneObject& Box(const std::string& name, Vec2 centre, Vec2 size, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& parentObject = parent ? *parent : canvasObject;
    engine::SceneObject& o = world.CreateObject(name, &parentObject);
    auto& rect = o.AddComponent<engine::UIRect>();
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetSize(size);
    rect.SetAnchoredPosition(centre);
    o.AddComponent<engine::Image>();
    return o;
  }

  // A box with a button that counts its clicks in `clicks`.
  engine::Button& ClickBox(const std::string& name, Vec2 centre, Vec2 size, int& clicks,
                           engine::SceneObject* parent = nullptr) {
    auto& button = Box(name, centre, size, parent).AddComponent<engine::Button>();
    button.Connect([&clicks] { ++clicks; });
    return button;
  }

  void Frame() { world.Frame(1.f / 60.f); }
  void Press(Vec2 p) {
    pointer.Press(p);
    Frame();
  }
  void Release(Vec2 p) {
    pointer.MoveTo(p);
    pointer.Release();
    Frame();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  engine::World world;
  engine::Pointer& pointer = engine::CreateServices(world).Get<engine::Pointer>();
  engine::UI& ui = world.Get<engine::UI>();
  engine::SceneObject& canvasObject;
  engine::Canvas& canvas;
};

}  // namespace uitest
