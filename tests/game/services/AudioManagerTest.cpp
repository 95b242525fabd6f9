// Sounds on request: one of a type's clips at random, overlapping one-shots, silence without clips; the shipped
// start scene's clip for every type and its music loop; the sound switch, its settings file and the M key; a tap
// for every button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio_sdl/Speakers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "src/game/Level.h"
#include "src/game/PlayerData.h"
#include "src/services/AudioManager.h"
#include "tests/game/core/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using Client::Scripts::PlayerData;
using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::kSoundTypes;
using Client::Scripts::Managers::Setting;
using Client::Scripts::Managers::Settings;
using Client::Scripts::Managers::SoundType;

const char* const kClips[] = {"sounds/death_groan.wav", "sounds/death_thud.wav", "sounds/death_buzz.wav"};
constexpr float kFrame = 1.f / 60.f;

// The value indexes the table of names directly, so it must be one of the enum's own values; the
// out-of-range case further down is never passed here.
std::string NameOf(SoundType t) { return std::string(engine::EnumNames<SoundType>::names[static_cast<int>(t)]); }

class AudioManagerTest : public gametest::GameFixture {
 protected:
  // A progress store and an audio manager with `fields` (JSON members after its source), a music source and a
  // full-screen button; the shipped clips are in the content folder, the data folder is the test's own.
  void Start(const std::string& fields, engine::World& w) {
    // The given fields are pasted in after a trailing comma, so they must hold at least one member
    // and must not begin with a comma. The button's anchors run from 0 to 1 with no extra size,
    // which makes it fill the canvas.
    UseContent({{"scenes/audio.json", R"({"name": "Audio", "children": [
        {"name": "DataManager", "components": [{"type": "DataManager"}]},
        {"name": "AudioManager", "components": [{"type": "AudioSource"}, {"type": "AudioManager",
          "_source": "@AudioManager:AudioSource", "_musicSource": "@AudioManager/Music:AudioSource",
          "_music": "sounds/music_loop.wav", )" + fields + R"(}], "children": [
          {"name": "Music", "components": [{"type": "AudioSource", "volume": 0.35}]}]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920, 0]}], "children": [
          {"name": "Button", "components": [{"type": "UIRect", "anchorMin": [0, 0, 0], "anchorMax": [1, 1, 0],
            "size": [0, 0, 0]}, {"type": "Image"}, {"type": "Button"}]}]}]})"}});
    CopyShippedSounds();
    // The fixture's own world already has its services; a second world, used to play a restart,
    // needs its own set before its folders can be set.
    if (&w != &world) engine::CreateServices(w);
    // Both folders must be in place before the scene is instantiated, because the managers read
    // the save and the settings from the data folder.
    w.Get<engine::DataFolder>().SetPath(folder / "data");
    w.Get<engine::Content>().SetRoot(folder / "content");
    std::vector<engine::ContentError> errors;
    auto t = w.Get<engine::Content>().LoadTemplate("scenes/audio.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    // A failed assertion leaves Start() but not the test that called it, so the errors are
    // reported one by one first to show why the scene is absent.
    ASSERT_TRUE(t);
    engine::Instantiate(w, *t);
  }
  void Start(const std::string& fields) { Start(fields, world); }
  // Existing clips are skipped so that a test can call Start() twice, once for each world, over
  // the same content folder; a plain copy would throw on the second call.
  void CopyShippedSounds() {
    fs::create_directories(folder / "content/sounds");
    for (const auto& clip : fs::directory_iterator(fs::path(CELLBREAK_CONTENT_DIR) / "sounds"))
      fs::copy_file(clip.path(), folder / "content/sounds" / clip.path().filename(), fs::copy_options::skip_existing);
  }
  // The text ends without a comma, so a caller that adds another list starts it with one.
  static std::string AllThree() {
    return std::string(R"("_deathSounds": [")") + kClips[0] + "\", \"" + kClips[1] + "\", \"" + kClips[2] + "\"]";
  }
  // The history keeps looping music as well as effects. Music enters it on the first frame, so
  // tests that run no frame can count effects directly.
  static const std::vector<engine::SilentAudio::Played>& Played(engine::World& w) {
    return w.Get<engine::Audio>().Silent()->History();
  }
  const std::vector<engine::SilentAudio::Played>& Played() { return Played(world); }
  std::vector<std::string> Looping(engine::World& w) { return w.Get<engine::Audio>().Silent()->Looping(); }
  fs::path Saves() const { return folder / "data" / "Saves"; }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(AudioManagerTest, EachOfThreeDeathClipsIsChosenAboutEquallyOften) {
  Start(AllThree());
  // The fixed seed makes the 600 draws the same on each run, so the tolerance cannot fail by
  // chance. An even split gives 200 for each clip, and 160 to 240 is accepted.
  engine::Random::Seed(7);
  constexpr int kRequests = 600;
  std::map<std::string, int> times;
  for (int i = 0; i < kRequests; ++i) {
    AudioManager::OnSoundRequested.Pub(SoundType::Death);
    ++times[Played().back().path];
  }
  // The count is checked before the loop because looking up an absent clip in the map would add it
  // with zero; it also rules out a fourth clip.
  ASSERT_EQ(times.size(), 3u);
  for (const char* clip : kClips) EXPECT_NEAR(times[clip], kRequests / 3, 40) << clip;
}

TEST_F(AudioManagerTest, TwoDeathsInQuickSuccessionSoundTogetherOnTheSpeakers) {
  // The dummy driver lets the speakers open on a machine without a sound device. The variable is
  // needed during Open() alone and is removed straight after, so later tests don't inherit it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = engine::Speakers::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<engine::Speakers> speakers = std::move(*opened);
  // Ownership moves to the audio service on the next line, so this reference is kept to count the
  // voices afterwards.
  engine::Speakers& out = *speakers;
  world.Get<engine::Audio>().SetBackend(std::move(speakers));
  Start(AllThree());
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  // No frame has run, so the music has not started and the two voices are the two deaths.
  EXPECT_EQ(out.Playing(), 2) << "the second does not cut the first";
}

struct SilentCase {
  const char* name;
  const char* clips;
  SoundType type;
};
void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class AudioManagerSilence : public AudioManagerTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(AudioManagerSilence, PlaysNothing) {
  Start(std::string(R"("_deathSounds": )") + GetParam().clips);
  AudioManager::OnSoundRequested.Pub(GetParam().type);
  EXPECT_TRUE(Played().empty());
}

// The last two cases give clips to deaths alone, then ask for another type and for the first value
// past the end. Neither may fall back on the death clip or index beyond the lists.
INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerSilence,
                         ::testing::Values(SilentCase{"NoDeathClips", "[]", SoundType::Death},
                                           SilentCase{"ATypeWithoutClips", R"(["sounds/death_thud.wav"])",
                                                      static_cast<SoundType>(1)},
                                           SilentCase{"AValueOutsideTheTypes", R"(["sounds/death_thud.wav"])",
                                                      static_cast<SoundType>(kSoundTypes)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped start scene's audio manager, with its clips and music, in a scene of its own.
class ShippedAudio : public AudioManagerTest {
 protected:
  void StartShipped() {
    std::ifstream in(fs::path(CELLBREAK_CONTENT_DIR) / "scenes/start.json");
    const nlohmann::json start = nlohmann::json::parse(in);
    for (const auto& child : start["children"]) {
      if (child["name"] != "AudioManager") continue;
      // The explicit array call makes the children a list of one; bare braces around a single JSON
      // value could be taken as the value itself. Just this child is copied, so the scene holds
      // nothing outside the manager's own subtree.
      const nlohmann::json scene{{"name", "Start"}, {"children", nlohmann::json::array({child})}};
      UseContent({{"scenes/shipped.json", scene.dump()}});
    }
    CopyShippedSounds();
    world.Get<engine::DataFolder>().SetPath(folder / "data");
    auto t = LoadTemplate("scenes/shipped.json");
    ASSERT_TRUE(t);
    engine::Instantiate(world, *t);
    manager = world.Find("Start")->FindChild("AudioManager")->GetComponent<AudioManager>();
  }
  // Stays null until StartShipped() gets to its end, so a test checks it before use; an assertion
  // that fails in there does not stop the test.
  AudioManager* manager = nullptr;
};

// Every type has its own clip, none shared with another type, and a request plays it.
TEST_F(ShippedAudio, EveryTypeHasClipsOfItsOwnAndARequestPlaysOne) {
  StartShipped();
  ASSERT_TRUE(manager);
  std::map<std::string, std::string> owner;  // clip -> type
  for (std::size_t i = 0; i < kSoundTypes; ++i) {
    const auto type = static_cast<SoundType>(i);
    const auto* sounds = manager->GetSounds(type);
    ASSERT_TRUE(sounds && !sounds->empty()) << NameOf(type);
    for (const auto& clip : *sounds) {
      EXPECT_TRUE(clip) << clip.path;
      // Inserting fails if the clip is already in the map, whether another type has it or this
      // type lists it twice; the message then names the type that had it first.
      EXPECT_TRUE(owner.emplace(clip.path, NameOf(type)).second) << clip.path << " also serves " << owner[clip.path];
    }
    const std::size_t before = Played().size();
    AudioManager::OnSoundRequested.Pub(type);
    // The history must grow by exactly one, which proves that the last entry belongs to this
    // request and not to an earlier type.
    ASSERT_EQ(Played().size(), before + 1) << NameOf(type);
    EXPECT_EQ(owner[Played().back().path], NameOf(type));
  }
}

TEST_F(ShippedAudio, TheMusicLoopsFromTheFirstFrameQuieterThanTheEffects) {
  StartShipped();
  EXPECT_TRUE(Looping(world).empty());
  world.Frame(kFrame);
  ASSERT_EQ(Looping(world), std::vector<std::string>{"sounds/music_loop.wav"});
  AudioManager::OnSoundRequested.Pub(SoundType::Freed);
  const auto& played = Played();
  // The music started in the frame above and the effect came after it, so entry 0 is the loop and
  // entry 1 the effect whose volume it is compared with.
  ASSERT_EQ(played.size(), 2u);
  EXPECT_TRUE(played[0].loop);
  EXPECT_LT(played[0].volume, played[1].volume);
}

TEST_F(AudioManagerTest, WhileMutedNothingPlaysAndTheMusicRestartsWhenTheSoundComesBack) {
  Start(AllThree() + R"(, "_freedSounds": ["sounds/freed.wav"])");
  world.Frame(kFrame);
  ASSERT_EQ(Looping(world).size(), 1u);
  std::vector<bool> published;
  auto& l = MakeListener("Journal");
  // Subscribing does not replay the current value: the list checked at the end holds the two
  // changes, true then false, and no leading false.
  AudioManager::Muted.Sub(&l, [&](bool muted) { published.push_back(muted); });

  AudioManager::OnMuteToggleRequested.Pub();
  EXPECT_TRUE(AudioManager::Muted.Value());
  EXPECT_TRUE(Looping(world).empty());
  // The count is taken after muting. Two requests and a frame must leave it unchanged, so the
  // frame must not start the music again either.
  const std::size_t before = Played().size();
  for (SoundType t : {SoundType::Death, SoundType::Freed}) AudioManager::OnSoundRequested.Pub(t);
  world.Frame(kFrame);
  EXPECT_EQ(Played().size(), before);

  AudioManager::OnMuteToggleRequested.Pub();
  EXPECT_FALSE(AudioManager::Muted.Value());
  // The loop is back as soon as the switch is published, with no frame in between.
  EXPECT_EQ(Looping(world).size(), 1u);
  AudioManager::OnSoundRequested.Pub(SoundType::Freed);
  EXPECT_EQ(Played().back().path, "sounds/freed.wav");
  EXPECT_EQ(published, (std::vector<bool>{true, false}));
}

TEST_F(AudioManagerTest, TheMusicStopsWhileTheGameIsPausedAndComesBackUnlessMuted) {
  Start(AllThree());
  world.Frame(kFrame);
  world.AppPause(true);
  EXPECT_TRUE(Looping(world).empty());
  world.AppPause(false);
  EXPECT_EQ(Looping(world), std::vector<std::string>{"sounds/music_loop.wav"});
  // Muting before the second pause separates the two reasons for silence: resuming lifts the pause
  // but must not override the switch.
  AudioManager::OnMuteToggleRequested.Pub();
  world.AppPause(true);
  world.AppPause(false);
  EXPECT_TRUE(Looping(world).empty());
}

// Muted or not, the requests draw the same numbers, so that the switch never changes how play goes; a type with
// one clip draws none.
TEST_F(AudioManagerTest, TheSwitchLeavesTheRandomSequenceAsItIs) {
  Start(AllThree() + R"(, "_freedSounds": ["sounds/freed.wav"])");
  // Seeds, sends the requests and returns the next random number, which reveals how many draws the
  // requests used up.
  const auto after = [](int deaths, int frees) {
    engine::Random::Seed(7);
    for (int i = 0; i < deaths; ++i) AudioManager::OnSoundRequested.Pub(SoundType::Death);
    for (int i = 0; i < frees; ++i) AudioManager::OnSoundRequested.Pub(SoundType::Freed);
    return engine::Random::Value();
  };
  const float sounding = after(5, 0);
  AudioManager::OnMuteToggleRequested.Pub();
  // A muted request that returned before choosing its clip would leave five draws unused, and the
  // next number would differ from the one read while sounding.
  EXPECT_EQ(after(5, 0), sounding);
  // Both calls run muted; five requests for the type with one clip must leave the generator where
  // no requests at all leave it.
  EXPECT_EQ(after(0, 5), after(0, 0));
}

TEST_F(AudioManagerTest, TheSwitchIsRememberedAcrossARestartAndLeavesTheProgressAlone) {
  const std::string progress = R"({"level":5,"money":300})";
  // The save is compared as raw text at the end, so even rewriting the same values with other
  // spacing would show.
  Write(Saves() / "PlayerData.json", progress);
  Start(AllThree());
  AudioManager::OnMuteToggleRequested.Pub();
  EXPECT_EQ(nlohmann::json::parse(Read(Saves() / AudioManager::kSettingsFile)),
            (nlohmann::json{{"music", false}, {"effects", false}, {"vibration", true}, {"intro", true}}));

  // Static state such as Muted outlives a world, so it is reset by hand to stand for a new
  // process. The second world then has nothing but the files to restore the switch from.
  engine::StaticReset::RunAll();
  engine::World next;
  Start(AllThree(), next);
  EXPECT_TRUE(AudioManager::Muted.Value());
  next.Frame(kFrame);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  EXPECT_TRUE(Played(next).empty()) << "no music, no effect";
  EXPECT_EQ(PlayerData::Level(), 5);

  // One toggle in the restarted world turns both music and effects back on, and the other two
  // switches stay as they were.
  AudioManager::OnMuteToggleRequested.Pub();
  EXPECT_EQ(nlohmann::json::parse(Read(Saves() / AudioManager::kSettingsFile)),
            (nlohmann::json{{"music", true}, {"effects", true}, {"vibration", true}, {"intro", true}}));
  EXPECT_EQ(Read(Saves() / "PlayerData.json"), progress);
}

struct SettingsCase {
  const char* name;
  const char* text;  // null: no file; "/": a folder in its place
  bool logged;
};
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class UnusableSettings : public AudioManagerTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(UnusableSettings, MeanEverySwitchOnAndTheProgressIsStillRead) {
  const SettingsCase& c = GetParam();
  // A valid save with level 4 lies beside the unusable settings, so the level read later shows
  // that one bad file does not spoil the other.
  Write(Saves() / "PlayerData.json", R"({"level":4,"money":0})");
  const fs::path settings = Saves() / AudioManager::kSettingsFile;
  if (c.text && std::string(c.text) == "/") {
    // A folder under the file's name makes the path exist while its content cannot be read, unlike
    // the absent case.
    fs::create_directories(settings);
  } else if (c.text) {
    Write(settings, c.text);
  }
  // The capture has to exist before Start(), since the settings are read and the complaint logged
  // while the scene starts.
  engine::LogCapture log;
  Start(AllThree());
  EXPECT_EQ(AudioManager::Current(), Settings{});
  EXPECT_EQ(log.Contains("Settings.json is not valid settings; sound is on"), c.logged);
  EXPECT_EQ(PlayerData::Level(), 4);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  EXPECT_EQ(Played().size(), 1u);
}

// An absent file and an empty object are normal and log nothing, as a switch left out counts as
// on. A switch of the wrong type makes the whole file unusable, so even a valid neighbour would
// not be kept.
INSTANTIATE_TEST_SUITE_P(Files, UnusableSettings,
                         ::testing::Values(SettingsCase{"Absent", nullptr, false},
                                           SettingsCase{"WithoutTheSwitch", "{}", false},
                                           SettingsCase{"NotJson", "muted", true},
                                           SettingsCase{"NotAnObject", "[true]", true},
                                           SettingsCase{"SwitchNotABoolean", R"({"muted": 1})", true},
                                           SettingsCase{"MusicNotABoolean", R"({"music": "on"})", true},
                                           SettingsCase{"IntroNull", R"({"intro": null})", true},
                                           SettingsCase{"AFolder", "/", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  const char* text;
  Settings settings;
};

// The file's switches as read, the older single switch among them; unknown members are ignored.
TEST(SettingsFile, EachSwitchIsReadAndTheOlderMutedSwitchTurnsMusicAndEffectsOff) {
  // The expected values are in the order music, effects, vibration, intro. The older switch is
  // applied first and the newer ones override it: muted turns music and effects off, then "music":
  // true brings back the music alone, giving true, false, true, true.
  const std::vector<ReadCase> cases = {
      {"OldMuted", R"({"muted": true})", {false, false, true, true}},
      {"OldSoundOn", R"({"muted": false})", {true, true, true, true}},
      {"OldMutedThenMusicOn", R"({"muted": true, "music": true})", {true, false, true, true}},
      {"Each", R"({"music": false, "effects": true, "vibration": false, "intro": false})", {false, true, false, false}},
      {"Unknown", R"({"volume": 3, "effects": false})", {true, false, true, true}},
      {"Empty", "{}", {true, true, true, true}},
  };
  for (const ReadCase& c : cases) {
    const std::optional<Settings> read = Settings::FromJson(c.text);
    ASSERT_TRUE(read) << c.name;
    EXPECT_EQ(*read, c.settings) << c.name;
    // Writing and reading back must give equal settings, so the older switch has to be carried
    // over into the separate ones.
    EXPECT_EQ(Settings::FromJson(read->ToJson()), read) << c.name << " written and read back";
  }
}

// Each switch of the settings screen, flipped and remembered: the effects and the music apart, vibration (no
// pulse is felt), the intro fly-over.
TEST_F(AudioManagerTest, EachSwitchActsAloneAndIsRememberedAcrossARestart) {
  // The old file starts the switches, in the order music, effects, vibration, intro, at off, off,
  // on, on. Flipping effects, music, vibration and intro in turn ends at on, on, off, off, the
  // state the restarted world must read back.
  Write(Saves() / AudioManager::kSettingsFile, R"({"muted": true})");
  Start(AllThree());
  world.Frame(kFrame);
  EXPECT_TRUE(Looping(world).empty()) << "the older file's muted: no music";
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  EXPECT_TRUE(Played().empty()) << "and no effects";
  AudioManager::OnSettingToggleRequested.Pub(Setting::Effects);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  EXPECT_EQ(Played().size(), 1u) << "effects on, music still off";
  EXPECT_TRUE(Looping(world).empty());
  AudioManager::OnSettingToggleRequested.Pub(Setting::Music);
  EXPECT_FALSE(Looping(world).empty());
  AudioManager::OnSettingToggleRequested.Pub(Setting::Vibration);
  world.Get<engine::Haptics>().PulseMedium();
  EXPECT_TRUE(world.Get<engine::Haptics>().Pulses().empty()) << "vibration off";
  AudioManager::OnSettingToggleRequested.Pub(Setting::Intro);
  EXPECT_FALSE(Client::Scripts::Level::CanShowIntro.Value());
  EXPECT_FALSE(AudioManager::Muted.Value());

  engine::StaticReset::RunAll();
  engine::World next;
  Start(AllThree(), next);
  EXPECT_EQ(AudioManager::Current(), (Settings{true, true, false, false}));
  next.Get<engine::Haptics>().PulseMedium();
  EXPECT_TRUE(next.Get<engine::Haptics>().Pulses().empty());
}

TEST_F(AudioManagerTest, TheMKeyTogglesTheSwitch) {
  Start(AllThree());
  auto& keys = world.Get<engine::Keyboard>();
  // The key is held for two frames. A toggle on both would flip the switch twice and leave it
  // unchanged, so the expected true after the first press and false after the second would fail.
  for (bool muted : {true, false}) {
    keys.Press(engine::Key::M);
    world.Frame(kFrame);
    world.Frame(kFrame);
    keys.Release(engine::Key::M);
    world.Frame(kFrame);
    EXPECT_EQ(AudioManager::Muted.Value(), muted) << "one toggle per press, however long it is held";
  }
}

TEST_F(AudioManagerTest, AClickOnAnyButtonRequestsOneTap) {
  Start(AllThree() + R"(, "_buttonTapSounds": ["sounds/button_tap.wav"])");
  world.Frame(kFrame);
  auto& pointer = world.Get<engine::Pointer>();
  // The point is the middle of the 1080 by 1920 reference area, inside the button that fills it.
  // Press and release get a frame each so that the click is seen as two separate steps.
  pointer.Press({540.f, 960.f});
  world.Frame(kFrame);
  pointer.Release();
  world.Frame(kFrame);
  std::vector<std::string> effects;
  // The first frame started the music, so the loop is left out and what remains are the effects
  // the click caused.
  for (auto& p : Played())
    if (!p.loop) effects.push_back(p.path);
  EXPECT_EQ(effects, std::vector<std::string>{"sounds/button_tap.wav"});
}

}  // namespace
