#pragma once
// The tap-to-start screen: a pulsing picture and a start button over the screen above a bottom row that opens the
// level map, the settings and the wardrobe. The first tap on the start button hides it for good and starts play.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class MainMenuOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(MainMenuOverlay)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Starts the endless pulse of the picture and listens to the start button.
  void OnCreated() override;

  void OnStartClick();

 private:
  engine::Ref<engine::Image> _tapToStartImage;
  engine::Ref<engine::Button> _startButton;
};

}  // namespace Client::Scripts::UI
