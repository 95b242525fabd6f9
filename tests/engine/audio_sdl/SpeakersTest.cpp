/*
 * Checks how one-shots and loops share the sound channels, how an undecodable clip is treated and
 * what reaches the log, with no sound hardware needed. Each test sets SDL_AUDIODRIVER before it
 * opens Speakers or connects them to a world's Audio, since the variable has to be in place when
 * the device is opened. The clips that should play are real WAV files written to the test temp
 * directory, long enough to be still sounding when they are counted.
 */
#include "engine/audio_sdl/Speakers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of silence.
std::filesystem::path WriteWav(const std::string& name, float seconds) {
  const auto file = std::filesystem::path(testing::TempDir()) / name;
  // Two bytes per mono sample: 2 s gives 44100 samples and so 88200 bytes.
  const std::uint32_t rate = 22050, bytes = static_cast<std::uint32_t>(rate * seconds) * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the eight bytes before its end, so it is the other 36 header bytes
  // plus the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second (22050 * 2 = 44100), then bytes per sample frame, then bits per sample; the
  // three have to agree with each other.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out << std::string(bytes, '\0');
  return file;
}

// The clip is named after the bare file name, the name the expected log lines show. The numbers
// are the same for every file, so only the file's content makes a clip playable or not.
AudioClip ClipAt(const std::filesystem::path& file) { return AudioClip{file.filename().string(), file, 1, 22050, 1.f}; }

class SpeakersOnDriver : public testing::Test {
 protected:
  void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  // Runs even when an ASSERT has ended the test early, so a driver choice does not reach the next
  // test.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SpeakersOnDriver, OneShotsOverlapUpToTheChannelCount) {
  UseDriver("dummy");
  auto opened = Speakers::Open();
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<Speakers> speakers = std::move(*opened);
  const AudioClip clip = ClipAt(WriteWav("long.wav", 2.f));
  speakers->PlayOnce(clip, 1.f);
  speakers->PlayOnce(clip, 0.5f);
  EXPECT_EQ(speakers->Playing(), 2);
  // Two are already playing, so this asks for five more than there are channels, whatever
  // kChannels is.
  for (int i = 0; i < Speakers::kChannels + 3; ++i) speakers->PlayOnce(clip, 1.f);
  EXPECT_EQ(speakers->Playing(), Speakers::kChannels);
}

TEST_F(SpeakersOnDriver, UndecodableClipIsSkippedWithOneLogLine) {
  UseDriver("dummy");
  auto opened = Speakers::Open();
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<Speakers> speakers = std::move(*opened);
  const auto bad = std::filesystem::path(testing::TempDir()) / "bad.wav";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // clip is played.
  std::ofstream(bad) << "not a sound";
  LogCapture log;
  speakers->PlayOnce(ClipAt(bad), 1.f);
  speakers->PlayOnce(ClipAt(bad), 1.f);
  EXPECT_EQ(speakers->Playing(), 0);
  // The second attempt on the same file fails silently; otherwise a clip played often would flood
  // the log.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SpeakersOnDriver, NoDeviceKeepsTheSilentBackendAndSaysSoOnce) {
  UseDriver("no-such-driver");
  World world;
  Audio& audio = world.Get<Audio>();
  // Capturing starts only after the world and its Audio exist, so the one line counted below comes
  // from ConnectSpeakers.
  LogCapture log;
  ConnectSpeakers(audio);
  EXPECT_NE(audio.Silent(), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no sound device"));
}

TEST_F(SpeakersOnDriver, LoopsKeepTheirChannelsWhileOneShotsTakeTheRest) {
  UseDriver("dummy");
  auto opened = Speakers::Open();
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<Speakers> speakers = std::move(*opened);
  const AudioClip clip = ClipAt(WriteWav("loop.wav", 0.5f));
  LoopId loops[Speakers::kLoopChannels];
  for (LoopId& loop : loops) loop = speakers->PlayLoop(clip, 0.3f);
  for (LoopId loop : loops) EXPECT_NE(loop, 0u);
  LogCapture log;
  EXPECT_EQ(speakers->PlayLoop(clip, 0.3f), 0u) << "every loop channel is taken";
  EXPECT_TRUE(log.Contains("no free loop channel"));
  for (int i = 0; i < Speakers::kChannels + 3; ++i) speakers->PlayOnce(clip, 1.f);
  EXPECT_EQ(speakers->Playing(), Speakers::kChannels + Speakers::kLoopChannels) << "no one-shot took a loop's place";
  speakers->StopLoop(loops[0]);
  // Stopping an id a second time must change nothing: the count below drops by one, not two.
  speakers->StopLoop(loops[0]);
  EXPECT_EQ(speakers->Playing(), Speakers::kChannels + Speakers::kLoopChannels - 1);
  EXPECT_NE(speakers->PlayLoop(clip, 0.3f), 0u) << "its channel is free again";
}

TEST_F(SpeakersOnDriver, EveryClipThatStartsWritesALogLine) {
  UseDriver("dummy");
  auto opened = Speakers::Open();
  ASSERT_TRUE(opened) << opened.GetStatus().ToString();
  std::unique_ptr<Speakers> speakers = std::move(*opened);
  const AudioClip clip = ClipAt(WriteWav("tick.wav", 0.1f));
  LogCapture log;
  speakers->PlayOnce(clip, 1.f);
  speakers->PlayOnce(clip, 1.f);
  speakers->PlayLoop(clip, 0.3f);
  // The whole list is compared, so a repeated clip has to log again each time, in the order of the
  // calls.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"audio: plays tick.wav", "audio: plays tick.wav",
                                                   "audio: loops tick.wav"}));
}

}  // namespace
