#pragma once
// Sound effects on request: any component publishes a sound type on OnSoundRequested, and the manager plays one
// clip of that type, chosen at random, as a one-shot on its source (overlapping what plays already). Types
// without clips are silent. The manager also loops a music track on a second source, makes every button there is
// at its first frame request a tap, and keeps the player's settings in a settings file beside the progress file:
// music and effects apart, vibration, and the finish fly-over at the start of play.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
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
  LoseSting,    // a level is lost to a death
  ButtonTap,    // an interface button is pressed
  ClockTick,    // the level clock steps in its last seconds
  TimeUp,       // the level clock runs out
  StarFill,     // a star of the win screen fills
  Purchase,     // a look is bought
};
inline constexpr std::size_t kSoundTypes = static_cast<std::size_t>(SoundType::Purchase) + 1;

// The player's switches, each on or off.
enum class Setting { Music, Effects, Vibration, Intro };
inline constexpr std::size_t kSettings = static_cast<std::size_t>(Setting::Intro) + 1;

struct Settings {
  bool music = true;
  bool effects = true;
  bool vibration = true;
  bool intro = true;  // the finish fly-over at the start of play

  // {"music":B,"effects":B,"vibration":B,"intro":B}.
  std::string ToJson() const;
  // Settings from the file's text: missing members are on, unknown ones ignored, and the older {"muted":B} turns
  // music and effects both off (or on); none when the text is not a JSON object or a switch is not a boolean.
  static std::optional<Settings> FromJson(std::string_view text);
  friend bool operator==(const Settings&, const Settings&) = default;
};

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)

 public:
  // In the data folder's Saves folder, beside the progress file (Settings::ToJson).
  static constexpr const char* kSettingsFile = "Settings.json";

  static inline EventSystem::UniEvent<SoundType> OnSoundRequested{"AudioManager.OnSoundRequested"};
  // The pause screen's sound switch (or the M key): music and effects both off, or both on when both were off.
  static inline EventSystem::UniEvent<> OnMuteToggleRequested{"AudioManager.OnMuteToggleRequested"};
  // One switch of the settings screen flipped.
  static inline EventSystem::UniEvent<Setting> OnSettingToggleRequested{"AudioManager.OnSettingToggleRequested"};
  // The switches in use, each written after the settings file (the intro's is Level::CanShowIntro); Muted is
  // music and effects both off.
  static inline EventSystem::UniState<bool> MusicOn{"AudioManager.MusicOn", true};
  static inline EventSystem::UniState<bool> EffectsOn{"AudioManager.EffectsOn", true};
  static inline EventSystem::UniState<bool> VibrationOn{"AudioManager.VibrationOn", true};
  static inline EventSystem::UniState<bool> Muted{"AudioManager.Muted"};

  void Fields(engine::FieldVisitor& v) override;
  // Subscribes to the request channels and publishes the switches read from the settings file: a missing file
  // means all on, and so does a bad one, with a log line.
  void OnCreated() override;
  // Starts the music unless muted, and makes every button in the world request a tap when clicked.
  void OnFirstFrame() override;
  // The M key toggles the switch.
  void OnFrame() override;
  // No music while the game is paused or in the background; it starts again on return.
  void OnAppPause(bool paused) override;

  void OnSound(SoundType type);
  // Music and effects both off, or both on when both were off; then as OnSettingToggle.
  void OnMuteToggle();
  // Flips one switch, writes the settings file (a failure goes to the data folder), then applies and publishes
  // the switches: the music stops or starts, vibration is turned off or on.
  void OnSettingToggle(Setting setting);
  // The switches in use.
  static Settings Current();
  // One clip of the type drawn uniformly with the shared generator; null when the type has none.
  const engine::AudioClip* GetRandomSound(SoundType type) const;
  // The clips of the type; null for a value outside the enumeration.
  const std::vector<engine::Asset<engine::AudioClip>>* GetSounds(SoundType type) const;

  std::filesystem::path SettingsFile() const;

 private:
  Settings ReadSettings() const;
  void Apply(const Settings& settings);
  void Save(const Settings& settings);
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
                                               "RewardChime", "LoseSting", "ButtonTap", "ClockTick", "TimeUp",
                                               "StarFill", "Purchase"};
};
