#pragma once
// Sound effects on request: any component publishes a sound type on OnSoundRequested, and the manager plays one
// clip of that type, chosen at random, as a one-shot on its source (overlapping what plays already). Types
// without clips are silent. The manager also loops a music track on a second source, makes every button there is
// at its first frame request a tap, and keeps the player's sound switch: while muted nothing plays, and the switch
// is remembered in a settings file beside the progress file.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "src/core/UniEvent.h"
#include "src/core/UniState.h"

namespace Client::Scripts::Managers {

enum class SoundType {
  Death = 0,
  Freed,        // a prisoner leaves his cage
  TrapBlow,     // a trap strikes the lead
  Caught,       // a guard's hand lands
  CrateBreak,   // an obstacle breaks apart
  Alert,        // a guard sees the lead
  DoorMove,     // an automatic door opens or closes
  BarsMove,     // a cell's bars slide
  Engine,       // a vehicle sets off
  CountTick,    // the finish scene counts one prisoner
  RewardChime,  // the finish scene's reward lands
  LoseSting,    // the lose screen appears
  ButtonTap,    // an interface button is pressed
  StarFill,     // a star of the win screen fills
  Purchase,     // a look is bought
};
inline constexpr std::size_t kSoundTypes = static_cast<std::size_t>(SoundType::Purchase) + 1;

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)

 public:
  // In the data folder's Saves folder, beside the progress file: {"muted":B}.
  static constexpr const char* kSettingsFile = "Settings.json";

  static inline EventSystem::UniEvent<SoundType> OnSoundRequested{"AudioManager.OnSoundRequested"};
  // The player's sound switch: the pause screen (or the M key) publishes a toggle request; the manager flips the
  // switch, remembers it in the settings file and holds the result here.
  static inline EventSystem::UniEvent<> OnMuteToggleRequested{"AudioManager.OnMuteToggleRequested"};
  static inline EventSystem::UniState<bool> Muted{"AudioManager.Muted"};

  void Fields(engine::FieldVisitor& v) override;
  // Subscribes to both channels and publishes the switch read from the settings file: a missing file means
  // sound on, and so does a bad one, with a log line.
  void OnCreated() override;
  // Starts the music unless muted, and makes every button in the world request a tap when clicked.
  void OnFirstFrame() override;
  // The M key toggles the switch.
  void OnFrame() override;
  // No music while the game is paused or in the background; it starts again on return.
  void OnAppPause(bool paused) override;

  void OnSound(SoundType type);
  // Flips the switch, writes the settings file (a failure goes to the data folder), stops or restarts the
  // music, then publishes Muted.
  void OnMuteToggle();
  // One clip of the type drawn uniformly with the shared generator; null when the type has none.
  const engine::AudioClip* GetRandomSound(SoundType type) const;
  // The clips of the type; null for a value outside the enumeration.
  const std::vector<engine::Asset<engine::AudioClip>>* GetSounds(SoundType type) const;

  std::filesystem::path SettingsFile() const;

 private:
  bool ReadMuted() const;
  // Starts the music unless muted.
  void PlayMusic();
  void StopMusic();

  engine::Ref<engine::AudioSource> _source;
  std::array<std::vector<engine::Asset<engine::AudioClip>>, kSoundTypes> _sounds;  // by type
  engine::Ref<engine::AudioSource> _musicSource;
  engine::Asset<engine::AudioClip> _music;
};

}  // namespace Client::Scripts::Managers

template <>
struct engine::EnumNames<Client::Scripts::Managers::SoundType> {
  static constexpr std::string_view names[] = {"Death",  "Freed",    "TrapBlow", "Caught", "CrateBreak",
                                               "Alert",  "DoorMove", "BarsMove", "Engine", "CountTick",
                                               "RewardChime", "LoseSting", "ButtonTap", "StarFill", "Purchase"};
};
