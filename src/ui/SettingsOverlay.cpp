/*
 * Passes each tap on as a toggle request and rewrites the labels when a state changes, so a label
 * shows the state in force and not the tap. No switch is stored here.
 */
#include "src/ui/SettingsOverlay.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "src/game/Level.h"
#include "src/services/AudioManager.h"

namespace Client::Scripts::UI {

ENGINE_REGISTER_COMPONENT(SettingsOverlay);

using Managers::AudioManager;
using Managers::Setting;

void SettingsOverlay::Fields(engine::FieldVisitor& v) {
  BaseUIOverlay::Fields(v);
  v("_openButton", _openButton, {.required = true});
  v("_closeButton", _closeButton, {.required = true});
  v("_switches", _switches);
  v("_switchTexts", _switchTexts);
  v("_names", _names);
}

void SettingsOverlay::OnCreated() {
  _openButton->Connect([this] { Show(-1.f); });
  _closeButton->Connect([this] { Hide(-1.f); });
  // The index becomes the setting, so the buttons must keep the enum's order; any beyond kSettings
  // stay unconnected.
  for (std::size_t i = 0; i < std::min(_switches.size(), Managers::kSettings); ++i) {
    const auto setting = static_cast<Setting>(i);
    if (_switches[i]) _switches[i]->Connect([setting] { AudioManager::OnSettingToggleRequested.Pub(setting); });
  }
  for (auto* state : {&AudioManager::MusicOn, &AudioManager::EffectsOn, &AudioManager::VibrationOn,
                      &Level::CanShowIntro})
    state->Sub(this, [this](bool) { ShowSwitches(); });
  ShowSwitches();
}

void SettingsOverlay::ShowSwitches() {
  const Managers::Settings s = AudioManager::Current();
  // Must keep the same order as the buttons and names, as one index serves them all.
  const bool on[] = {s.music, s.effects, s.vibration, s.intro};
  // The shortest list decides: with four texts and three names, the fourth text is left as it is.
  for (std::size_t i = 0; i < _switchTexts.size() && i < _names.size() && i < std::size(on); ++i)
    if (_switchTexts[i]) _switchTexts[i]->SetText(_names[i] + (on[i] ? ": ON" : ": OFF"));
}

}  // namespace Client::Scripts::UI
