// Death sounds: one of the clips at random, overlapping one-shots, silence without clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio_sdl/Speakers.h"
#include "engine/core/Random.h"
#include "src/services/AudioManager.h"
#include "tests/game/core/GameFixture.h"

namespace {

using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::SoundType;

const char* const kClips[] = {"sounds/death_groan.wav", "sounds/death_thud.wav", "sounds/death_buzz.wav"};

class AudioManagerTest : public gametest::GameFixture {
 protected:
  // An audio manager with `clips` (a JSON list) as its death sounds; the shipped clips are in the content folder.
  void Start(const std::string& clips) {
    UseContent({{"scenes/audio.json", R"({"name": "Audio", "components": [{"type": "AudioSource"},
        {"type": "AudioManager", "_source": "@:AudioSource", "_deathSounds": )" + clips + "}]}"}});
    std::filesystem::create_directories(folder / "content/sounds");
    for (const char* clip : kClips)
      std::filesystem::copy_file(std::filesystem::path(CELLBREAK_CONTENT_DIR) / clip, folder / "content" / clip);
    auto t = LoadTemplate("scenes/audio.json");
    ASSERT_TRUE(t);
    engine::Instantiate(world, *t);
  }
  static std::string AllThree() {
    return std::string("[\"") + kClips[0] + "\", \"" + kClips[1] + "\", \"" + kClips[2] + "\"]";
  }
  const std::vector<engine::SilentAudio::Played>& Played() { return world.Get<engine::Audio>().Silent()->History(); }
};

TEST_F(AudioManagerTest, EachOfThreeDeathClipsIsChosenAboutEquallyOften) {
  Start(AllThree());
  engine::Random::Seed(7);
  constexpr int kRequests = 600;
  for (int i = 0; i < kRequests; ++i) AudioManager::OnSoundRequested.Pub(SoundType::Death);
  std::map<std::string, int> times;
  for (auto& p : Played()) ++times[p.path];
  ASSERT_EQ(times.size(), 3u);
  for (const char* clip : kClips) EXPECT_NEAR(times[clip], kRequests / 3, 40) << clip;
}

TEST_F(AudioManagerTest, TwoDeathsInQuickSuccessionSoundTogetherOnTheSpeakers) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = engine::Speakers::Open();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<engine::Speakers> speakers = std::move(*opened);
  engine::Speakers& out = *speakers;
  world.Get<engine::Audio>().SetBackend(std::move(speakers));
  Start(AllThree());
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
  AudioManager::OnSoundRequested.Pub(SoundType::Death);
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
  Start(GetParam().clips);
  AudioManager::OnSoundRequested.Pub(GetParam().type);
  EXPECT_TRUE(Played().empty());
}

INSTANTIATE_TEST_SUITE_P(AudioManager, AudioManagerSilence,
                         ::testing::Values(SilentCase{"NoDeathClips", "[]", SoundType::Death},
                                           SilentCase{"ATypeWithoutClips", R"(["sounds/death_thud.wav"])",
                                                      static_cast<SoundType>(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
