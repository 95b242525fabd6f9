/*
 * Builds the pause overlay once, as a canvas with a dimming image and two labels, and afterwards
 * shows or hides it by switching its root object. The key list comes from kKeyUses, so a change to
 * that table changes the screen too. The objects belong to the world; the class keeps a plain
 * pointer to the root, so it must not be used after the world is gone.
 */
#include "app/PauseScreen.h"

#include <limits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace cellbreak {

namespace {

// An element spanning the part of `parent` between the anchors (fractions of it from the bottom left).
engine::SceneObject& Spanning(engine::World& world, const char* name, engine::SceneObject& parent,
                              engine::Vec2 anchorMin, engine::Vec2 anchorMax) {
  engine::SceneObject& o = world.CreateObject(name, &parent);
  o.AddComponent<engine::UIRect>().SetAnchors(anchorMin, anchorMax);
  return o;
}

}  // namespace

PauseScreen::PauseScreen(engine::World& world) {
  root_ = &world.CreateObject("PauseScreen");
  // The highest possible order puts the overlay above canvases with a lower one.
  root_->AddComponent<engine::Canvas>().SetSortOrder(std::numeric_limits<int>::max());
  Spanning(world, "Dim", *root_, {0.f, 0.f}, {1.f, 1.f}).AddComponent<engine::Image>().SetColor({0.f, 0.f, 0.f, 0.75f});
  // The title takes the band from 65% to 80% of the height, and the key list ends where it begins,
  // so the two do not overlap.
  auto& title = Spanning(world, "Title", *root_, {0.f, 0.65f}, {1.f, 0.8f}).AddComponent<engine::Label>();
  title.SetText("Paused");
  title.SetFontSize(110.f);
  title.SetAlignment(engine::TextAlignment::Center);
  std::string lines;
  // One line per entry, such as "M:  sound off or on".
  for (const KeyUse& k : kKeyUses) lines += std::string(k.keys) + ":  " + k.use + "\n";
  auto& keys = Spanning(world, "Keys", *root_, {0.02f, 0.25f}, {0.98f, 0.65f}).AddComponent<engine::Label>();
  keys.SetText(lines);
  keys.SetFontSize(42.f);
  keys.SetAlignment(engine::TextAlignment::Center);
  // Hidden from the start, until Show(true).
  root_->SetActive(false);
}

void PauseScreen::Show(bool shown) { root_->SetActive(shown); }

}  // namespace cellbreak
