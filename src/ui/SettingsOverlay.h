#pragma once
// The settings screen, opened from the start screen: one button per switch of the player's settings (music,
// effects, vibration, the finish fly-over), in that order, each labelled with its name and state; a tap flips it.
// The audio manager keeps the switches and their file.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/ui/BaseUIOverlay.h"

namespace Client::Scripts::UI {

class SettingsOverlay : public BaseUIOverlay {
  ENGINE_COMPONENT(SettingsOverlay)

 public:
  void Fields(engine::FieldVisitor& v) override;
  // Listens to the buttons and to the switches.
  void OnCreated() override;

 private:
  // Writes every switch's label from the switches in use.
  void ShowSwitches();

  engine::Ref<engine::Button> _openButton;
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<engine::Button>> _switches;  // in the order of Managers::Setting
  std::vector<engine::Ref<engine::Label>> _switchTexts;
  std::vector<std::string> _names;  // each switch's name, before ": ON" or ": OFF"
};

}  // namespace Client::Scripts::UI
