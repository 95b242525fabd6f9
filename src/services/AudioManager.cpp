/*
 * Plays effects and music and keeps the player's switches. A toggle takes the Current settings,
 * changes its copy, saves it and hands it to Apply, which sets the states that playback consults.
 * Settings are read and applied in OnCreated, so the music start in OnFirstFrame already follows
 * the stored choice.
 */
#include "src/services/AudioManager.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "src/game/DataManager.h"
#include "src/game/Level.h"

namespace Client::Scripts::Managers {

namespace fs = std::filesystem;

ENGINE_REGISTER_COMPONENT(AudioManager);

namespace {

// The clip list of each type, in the enumeration's order.
constexpr std::array<const char*, kSoundTypes> kListNames = {
    "_deathSounds",      "_freedSounds",     "_trapBlowSounds", "_caughtSounds", "_crateBreakSounds",
    "_alertSounds",      "_doorMoveSounds",  "_barsMoveSounds", "_engineSounds", "_countTickSounds",
    "_rewardChimeSounds", "_loseStingSounds", "_buttonTapSounds", "_clockTickSounds", "_timeUpSounds",
    "_starFillSounds", "_purchaseSounds"};
// A new sound type needs a name in EnumNames, which is counted here, and a list name at the same
// position in kListNames, because Fields pairs the lists with the types by index.
static_assert(std::size(engine::EnumNames<SoundType>::names) == kSoundTypes);

// The settings are a few switches; anything much larger is not a settings file, and is not read into memory.
constexpr std::size_t kMaxSettingsBytes = 1u << 16;

// Reads member `name` into `out` when present; false when it is there but not a boolean.
bool ReadSwitch(const nlohmann::json& object, const char* name, bool& out) {
  auto it = object.find(name);
  // An absent member leaves `out` as the caller set it. FromJson relies on this for its defaults
  // and for the values derived from "muted".
  if (it == object.end()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

}  // namespace

std::string Settings::ToJson() const {
  // The ordered variant keeps the members in the order written here; the plain json type would
  // sort them by name.
  return nlohmann::ordered_json{{"music", music}, {"effects", effects}, {"vibration", vibration}, {"intro", intro}}
      .dump();
}

std::optional<Settings> Settings::FromJson(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the next test rejects it too.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  Settings s;
  bool muted = false;
  if (!ReadSwitch(j, "muted", muted)) return std::nullopt;
  // Set before the separate switches are read, so those win: {"muted":true,"effects":true} gives
  // music off and effects on.
  s.music = s.effects = !muted;
  if (!ReadSwitch(j, "music", s.music) || !ReadSwitch(j, "effects", s.effects) ||
      !ReadSwitch(j, "vibration", s.vibration) || !ReadSwitch(j, "intro", s.intro))
    return std::nullopt;
  return s;
}

void AudioManager::Fields(engine::FieldVisitor& v) {
  v("_source", _source);
  for (std::size_t i = 0; i < kSoundTypes; ++i) v(kListNames[i], _sounds[i]);
  v("_musicSource", _musicSource);
  v("_music", _music);
}

void AudioManager::OnCreated() {
  OnSoundRequested.Sub(this, &AudioManager::OnSound);
  OnMuteToggleRequested.Sub(this, &AudioManager::OnMuteToggle);
  OnSettingToggleRequested.Sub(this, &AudioManager::OnSettingToggle);
  // Uses the same path as a toggle but without Save, so start-up does not rewrite the file.
  Apply(ReadSettings());
}

void AudioManager::OnFirstFrame() {
  PlayMusic();
  GetWorld().ForEachComponent([](engine::Component& c) {
    if (auto* button = dynamic_cast<engine::Button*>(&c))
      button->Connect([] { OnSoundRequested.Pub(SoundType::ButtonTap); });
  });
}

void AudioManager::OnFrame() {
  if (GetWorld().Get<engine::Keyboard>().Pressed(engine::Key::M)) OnMuteToggleRequested.Pub();
}

void AudioManager::OnAppPause(bool paused) {
  if (paused) {
    StopMusic();
  } else {
    // PlayMusic tests MusicOn itself, so coming back from a pause does not start music that is
    // switched off.
    PlayMusic();
  }
}

void AudioManager::OnSound(SoundType type) {
  // The clip is drawn even while muted, so that the switch never changes the random sequence that play uses.
  const engine::AudioClip* clip = GetRandomSound(type);
  if (clip && _source && EffectsOn.Value()) _source->PlayOnce(*clip);
}

Settings AudioManager::Current() {
  // Filled by position: the order must be that of the members of Settings, and as all are bool the
  // compiler would not notice a swap.
  return {MusicOn.Value(), EffectsOn.Value(), VibrationOn.Value(), Level::CanShowIntro.Value()};
}

void AudioManager::OnMuteToggle() {
  Settings s = Current();
  // Muted is true only when both are off. With music off and effects on it is false, so both go
  // off; the next toggle turns both on, and the earlier mix is not restored.
  s.music = s.effects = Muted.Value();
  Save(s);
  Apply(s);
}

void AudioManager::OnSettingToggle(Setting setting) {
  Settings s = Current();
  switch (setting) {
    case Setting::Music: s.music = !s.music; break;
    case Setting::Effects: s.effects = !s.effects; break;
    case Setting::Vibration: s.vibration = !s.vibration; break;
    case Setting::Intro: s.intro = !s.intro; break;
  }
  Save(s);
  Apply(s);
}

void AudioManager::Save(const Settings& settings) {
  const fs::path file = SettingsFile();
  engine::Status status = engine::CreateDirectories(file.parent_path());
  // Written only when the folder is there, so a single status carries whichever step failed. The
  // callers go on to Apply either way, and the switch works even if it could not be stored.
  if (status) status = engine::WriteFileAtomic(file, settings.ToJson());
  if (!status) GetWorld().Get<engine::DataFolder>().ReportWriteFailure(status);
}

void AudioManager::Apply(const Settings& settings) {
  GetWorld().Get<engine::Haptics>().SetEnabled(settings.vibration);
  // The old value is read before it is overwritten, so that flipping another switch does not
  // restart the track. The new value must be in place before PlayMusic, which tests it.
  const bool musicWas = MusicOn.Value();
  MusicOn.Value(settings.music);
  EffectsOn.Value(settings.effects);
  VibrationOn.Value(settings.vibration);
  Level::CanShowIntro.Value(settings.intro);
  if (musicWas != settings.music) {
    if (settings.music) {
      PlayMusic();
    } else {
      StopMusic();
    }
  }
  Muted.Value(!settings.music && !settings.effects);
}

const engine::AudioClip* AudioManager::GetRandomSound(SoundType type) const {
  const auto* sounds = GetSounds(type);
  if (!sounds || sounds->empty()) return nullptr;
  // A lone clip takes no draw, so that giving an event its sound leaves the random sequence of play as it was.
  if (sounds->size() == 1) return sounds->front().Get();
  // Relies on Range leaving out its upper bound: three clips call Range(0, 3) and draw index 0, 1
  // or 2.
  return (*sounds)[engine::Random::Range(0, static_cast<int>(sounds->size()))].Get();
}

const std::vector<engine::Asset<engine::AudioClip>>* AudioManager::GetSounds(SoundType type) const {
  const auto index = static_cast<std::size_t>(type);
  // A negative value turns into a very large unsigned one, so this single comparison covers both
  // ends.
  return index < kSoundTypes ? &_sounds[index] : nullptr;
}

fs::path AudioManager::SettingsFile() const {
  return DataManager::SavesFolder(GetWorld().Get<engine::DataFolder>()) / kSettingsFile;
}

Settings AudioManager::ReadSettings() const {
  const fs::path file = SettingsFile();
  engine::RemoveStaleTemporaries(file);
  std::error_code ec;
  // The error_code form does not throw; a failed check counts as a missing file and gives the
  // defaults without a log line.
  if (!fs::exists(file, ec)) return {};
  const std::optional<std::string> text = engine::ReadFile(file, kMaxSettingsBytes);
  // A failed read and rejected text both end as an empty optional, so the log line and the
  // defaults below serve both.
  const std::optional<Settings> settings = text ? Settings::FromJson(*text) : std::nullopt;
  if (!settings)
    engine::Log::Write(std::string("AudioManager: ") + kSettingsFile + " is not valid settings; sound is on");
  return settings.value_or(Settings{});
}

void AudioManager::PlayMusic() {
  // A missing source, a missing track and music switched off all end here quietly, so callers need
  // no tests of their own.
  if (_musicSource && _music && MusicOn.Value()) _musicSource->PlayLoop(*_music.Get());
}

void AudioManager::StopMusic() {
  if (_musicSource) _musicSource->StopLoop();
}

}  // namespace Client::Scripts::Managers
