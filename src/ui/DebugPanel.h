#pragma once
// A panel for testing on the device: a frame-rate readout (this frame's rate and the average since start,
// refreshed every 10 frames), a button that kills the current lead and one that skips to the next level.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class DebugPanel : public BaseUIOverlay {
  ENGINE_COMPONENT(DebugPanel)

 public:
  // The panel created last; none before.
  static inline engine::Ref<DebugPanel> Instance;

  // Shows the panel when it is hidden and hides it when it is shown; nothing without a panel.
  static void Toggle();

  void Fields(engine::FieldVisitor& v) override;
  // Connects the two buttons.
  void OnCreated() override;
  // On frames whose count is a multiple of 10: "FPS: <this frame>\nAvg: <frames per second since start>".
  void OnFrame() override;

 private:
  // Kills the current lead; nothing without one.
  void OnDeathClick();
  // Starts play, then requests the next level.
  void OnNextClick();

  engine::Ref<engine::Button> _deathButton;
  engine::Ref<engine::Button> _nextButton;
  engine::Ref<engine::Label> _fpsText;

  static const bool resetRegistered;
};

}  // namespace Client::Scripts::UI
