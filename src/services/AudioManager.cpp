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
#include "engine/ui/Button.h"
#include "src/game/DataManager.h"

namespace Client::Scripts::Managers {

namespace fs = std::filesystem;

ENGINE_REGISTER_COMPONENT(AudioManager);

namespace {

// The clip list of each type, in the enumeration's order.
constexpr std::array<const char*, kSoundTypes> kListNames = {
    "_deathSounds",      "_freedSounds",     "_trapBlowSounds", "_caughtSounds", "_crateBreakSounds",
    "_alertSounds",      "_doorMoveSounds",  "_barsMoveSounds", "_engineSounds", "_countTickSounds",
    "_rewardChimeSounds", "_loseStingSounds", "_buttonTapSounds", "_starFillSounds", "_purchaseSounds"};
static_assert(std::size(engine::EnumNames<SoundType>::names) == kSoundTypes);

// The settings are one switch; anything much larger is not a settings file, and is not read into memory.
constexpr std::size_t kMaxSettingsBytes = 1u << 16;

// The switch in settings-file text: off when "muted" is absent; none when the text is not a JSON object or
// "muted" is not a boolean.
std::optional<bool> MutedIn(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto it = j.find("muted");
  if (it == j.end()) return false;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace

void AudioManager::Fields(engine::FieldVisitor& v) {
  v("_source", _source);
  for (std::size_t i = 0; i < kSoundTypes; ++i) v(kListNames[i], _sounds[i]);
  v("_musicSource", _musicSource);
  v("_music", _music);
}

void AudioManager::OnCreated() {
  OnSoundRequested.Sub(this, &AudioManager::OnSound);
  OnMuteToggleRequested.Sub(this, &AudioManager::OnMuteToggle);
  Muted.Value(ReadMuted());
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
    PlayMusic();
  }
}

void AudioManager::OnSound(SoundType type) {
  // The clip is drawn even while muted, so that the switch never changes the random sequence that play uses.
  const engine::AudioClip* clip = GetRandomSound(type);
  if (clip && _source && !Muted.Value()) _source->PlayOnce(*clip);
}

void AudioManager::OnMuteToggle() {
  const bool muted = !Muted.Value();
  const fs::path file = SettingsFile();
  engine::Status status = engine::CreateDirectories(file.parent_path());
  if (status) status = engine::WriteFileAtomic(file, nlohmann::ordered_json{{"muted", muted}}.dump());
  if (!status) GetWorld().Get<engine::DataFolder>().ReportWriteFailure(status);
  Muted.Value(muted);
  if (muted) {
    StopMusic();
  } else {
    PlayMusic();
  }
}

const engine::AudioClip* AudioManager::GetRandomSound(SoundType type) const {
  const auto* sounds = GetSounds(type);
  if (!sounds || sounds->empty()) return nullptr;
  // A lone clip takes no draw, so that giving an event its sound leaves the random sequence of play as it was.
  if (sounds->size() == 1) return sounds->front().Get();
  return (*sounds)[engine::Random::Range(0, static_cast<int>(sounds->size()))].Get();
}

const std::vector<engine::Asset<engine::AudioClip>>* AudioManager::GetSounds(SoundType type) const {
  const auto index = static_cast<std::size_t>(type);
  return index < kSoundTypes ? &_sounds[index] : nullptr;
}

fs::path AudioManager::SettingsFile() const {
  return DataManager::SavesFolder(GetWorld().Get<engine::DataFolder>()) / kSettingsFile;
}

bool AudioManager::ReadMuted() const {
  const fs::path file = SettingsFile();
  engine::RemoveStaleTemporaries(file);
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  const std::optional<std::string> text = engine::ReadFile(file, kMaxSettingsBytes);
  const std::optional<bool> muted = text ? MutedIn(*text) : std::nullopt;
  if (!muted) engine::Log::Write(std::string("AudioManager: ") + kSettingsFile + " is not valid settings; sound is on");
  return muted.value_or(false);
}

void AudioManager::PlayMusic() {
  if (_musicSource && _music && !Muted.Value()) _musicSource->PlayLoop(*_music.Get());
}

void AudioManager::StopMusic() {
  if (_musicSource) _musicSource->StopLoop();
}

}  // namespace Client::Scripts::Managers
