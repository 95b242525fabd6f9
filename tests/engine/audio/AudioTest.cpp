/*
 * Builds WAV files as byte strings, loads them as clips and plays them through a source, then
 * reads what the silent backend recorded. The byte builders make valid, cut short or oversized
 * files; the fixture writes them to a temporary content folder and loads them from there, so the
 * real loading path runs. Playback tests take a source that is past its first frame, play on it,
 * and compare the backend's history of plays or its list of running loops. No sound device is
 * needed, since the results come from that record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

// Appends the low `bytes` bytes of `v`, lowest first, as RIFF wants its numbers: 22050 is 0x5622,
// so two bytes give 0x22 then 0x56. Callers pass 2 or 4, which keeps the shift below the 32 bits
// of `v`.
void Put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xffu));
}

// A 16-bit PCM WAV file; `extra` is a chunk placed before the data (odd-sized ones are padded).
std::string Wav(int channels, int rate, std::uint32_t frames, const std::string& extra = "") {
  std::string fmt;
  // Format tag 1 is PCM. The six fields add up to the 16 bytes declared for the fmt chunk below.
  Put(fmt, 1, 2);
  Put(fmt, channels, 2);
  Put(fmt, rate, 4);
  // Bytes per second: 22050 Hz in stereo gives 22050 * 2 * 2 = 88200. The next field is the size
  // of one frame over all channels, 4 bytes for stereo.
  Put(fmt, rate * channels * 2, 4);
  Put(fmt, channels * 2, 2);
  Put(fmt, 16, 2);
  std::string body = "WAVEfmt ";
  Put(body, 16, 4);
  body += fmt;
  if (!extra.empty()) {
    body += "LIST";
    Put(body, extra.size(), 4);
    body += extra;
    // RIFF chunks start at even offsets. The declared size leaves the padding out: "odd" is
    // declared as 3 bytes but takes up 4, so a reader that skips just the declared size misses the
    // data chunk.
    if (extra.size() % 2) body.push_back('\0');
  }
  body += "data";
  Put(body, frames * channels * 2, 4);
  body.append(frames * channels * 2, '\0');
  std::string file = "RIFF";
  // The RIFF size leaves out its own 8 bytes. Without an extra chunk the headers come to 44 bytes:
  // 12 for RIFF and WAVE, 24 for fmt, 8 for the data chunk's name and size.
  Put(file, body.size(), 4);
  return file + body;
}

// The headers of a 16-bit mono WAV file whose data chunk declares `bytes`, without the samples.
std::string WavHeaders(std::uint32_t bytes) {
  // With no frames the file ends in the data chunk's 4-byte size, so cutting those off and writing
  // `bytes` changes the declared length alone.
  std::string file = Wav(1, 8000, 0);
  file.resize(file.size() - 4);
  Put(file, bytes, 4);
  return file;
}

class AudioTest : public ::testing::Test {
 protected:
  // Writes `bytes` as the clip `name`, made `length` bytes long (a sparse file, as long as its data chunk says)
  // when that is longer, and loads it.
  std::shared_ptr<const AudioClip> Load(const std::string& name, const std::string& bytes,
                                        std::vector<ContentError>& errors, std::uintmax_t length = 0) {
    std::filesystem::create_directories(dir / "sounds");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the file is resized or loaded.
    std::ofstream(dir / ("sounds/" + name), std::ios::binary) << bytes;
    if (length > bytes.size()) std::filesystem::resize_file(dir / ("sounds/" + name), length);
    content.SetRoot(dir.Path());
    return content.Load<AudioClip>("sounds/" + name, errors);
  }
  // A source on an object of its own, past its first frame.
  AudioSource& StartedSource(float volume = 1.f) {
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetVolume(volume);
    world.Frame(1.f / 60.f);
    return source;
  }

  // `world` must stay declared before `content`, whose initializer asks it for the service.
  testsupport::TempDir dir;
  World world;
  Content& content = world.Get<Content>();
};

TEST_F(AudioTest, ClipLoadsItsFormatFromTheWavHeader) {
  std::vector<ContentError> errors;
  auto clip = Load("death.wav", Wav(2, 22050, 11025, "odd"), errors);
  ASSERT_TRUE(clip) << (errors.empty() ? "" : errors[0].ToString());
  EXPECT_EQ(clip->path, "sounds/death.wav");
  EXPECT_EQ(clip->file, dir / "sounds/death.wav");
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 22050);
  // 11025 frames at 22050 Hz last half a second.
  EXPECT_FLOAT_EQ(clip->duration, 0.5f);
}

// The largest clip file there may be loads from its headers.
TEST_F(AudioTest, AClipAsLargeAsTheLimitLoads) {
  std::vector<ContentError> errors;
  auto clip = Load("long.wav", WavHeaders(AudioClip::kMaxBytes - 44), errors, AudioClip::kMaxBytes);
  ASSERT_TRUE(clip) << (errors.empty() ? "" : errors[0].ToString());
  // Mono at 8000 Hz with 2 bytes a sample is 16000 bytes per second; the 44 bytes of headers are
  // not sound.
  EXPECT_FLOAT_EQ(clip->duration, static_cast<float>(AudioClip::kMaxBytes - 44) / 16000.f);
}

struct BrokenCase {
  const char* name;
  std::string bytes;
  const char* message;
  std::uintmax_t length = 0;  // of the file, when longer than `bytes`
};

class BrokenClip : public AudioTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenClip, IsReportedWithItsFile) {
  std::vector<ContentError> errors;
  EXPECT_FALSE(Load("bad.wav", GetParam().bytes, errors, GetParam().length));
  // Must stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().file, "sounds/bad.wav");
  EXPECT_NE(errors.back().message.find(GetParam().message), std::string::npos) << errors.back().message;
}

// Truncated keeps 16 of the 200 data bytes it declares (60 - 44). NoData ends right after the fmt
// chunk, at 12 + 24 = 36 bytes. JustBeyondTheLimit declares kMaxBytes - 43 bytes, which with 44 of
// headers is one byte too many; its file is made that long, so the size is its only flaw.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenClip,
    ::testing::Values(BrokenCase{"NotWav", "ID3 an mp3 perhaps", "expected a RIFF WAVE file"},
                      BrokenCase{"Truncated", Wav(1, 8000, 100).substr(0, 60), "runs past the end"},
                      BrokenCase{"NoData", Wav(1, 8000, 0).substr(0, 36), "expected a data chunk"},
                      BrokenCase{"AGigabyte", WavHeaders(1u << 30), "larger than the limit of 16 MB", (1u << 30) + 44},
                      BrokenCase{"JustBeyondTheLimit", WavHeaders(AudioClip::kMaxBytes - 43),
                                 "larger than the limit of 16 MB", AudioClip::kMaxBytes + 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, OneShotsOverlapAndAreRecordedByTheSilentBackend) {
  std::vector<ContentError> errors;
  auto clip = Load("death.wav", Wav(1, 8000, 800), errors);
  ASSERT_TRUE(clip);
  auto& source = StartedSource(0.5f);
  source.PlayOnce(*clip);
  // The play's own volume multiplies the source's: 0.5 * 0.5 = 0.25 in the record.
  source.PlayOnce(*clip, 0.5f);
  source.Owner().SetActive(false);
  source.PlayOnce(*clip);  // an inactive source is silent

  SilentAudio* silent = world.Get<Audio>().Silent();
  ASSERT_TRUE(silent);
  ASSERT_EQ(silent->History().size(), 2u);
  EXPECT_EQ(silent->History()[0].path, "sounds/death.wav");
  EXPECT_FLOAT_EQ(silent->History()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(silent->History()[1].volume, 0.25f);
  EXPECT_EQ(silent->History()[1].frame, 1);
}

// A long headless run plays thousands of clips; the record keeps the latest, not all of them.
TEST_F(AudioTest, TheSilentRecordKeepsOnlyTheLatestPlays) {
  std::vector<ContentError> errors;
  auto clip = Load("tick.wav", Wav(1, 8000, 80), errors);
  ASSERT_TRUE(clip);
  auto& source = StartedSource();
  constexpr int kPlays = 10 * static_cast<int>(SilentAudio::kHistory);
  // Every play gets a volume of its own, rising to 1, so a volume in the record tells which play
  // it was. If kHistory were 4, 40 plays would run, the last four would stay, and the front would
  // hold 37/40.
  for (int i = 0; i < kPlays; ++i) source.PlayOnce(*clip, static_cast<float>(i + 1) / kPlays);
  const auto& history = world.Get<Audio>().Silent()->History();
  ASSERT_EQ(history.size(), SilentAudio::kHistory);
  EXPECT_FLOAT_EQ(history.back().volume, 1.f) << "the newest is kept";
  EXPECT_FLOAT_EQ(history.front().volume, static_cast<float>(kPlays - SilentAudio::kHistory + 1) / kPlays);
}

struct LoopEndCase {
  const char* name;
  void (*end)(World&, AudioSource&);
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes; it has to stay in the namespace of LoopEndCase.
void PrintTo(const LoopEndCase& c, std::ostream* os) { *os << c.name; }

class LoopEnd : public AudioTest, public ::testing::WithParamInterface<LoopEndCase> {};

TEST_P(LoopEnd, EndsTheSourcesLoop) {
  std::vector<ContentError> errors;
  auto clip = Load("music.wav", Wav(1, 8000, 800), errors);
  ASSERT_TRUE(clip);
  auto& source = StartedSource();
  source.PlayLoop(*clip);
  source.PlayLoop(*clip);  // in place of the first
  SilentAudio& silent = *world.Get<Audio>().Silent();
  // One entry, not two: the second PlayLoop replaced the first.
  ASSERT_EQ(silent.Looping(), std::vector<std::string>{"sounds/music.wav"});
  EXPECT_TRUE(source.IsLooping());
  GetParam().end(world, source);
  // Asks the backend and not the source, because in the Destroyed case the source may no longer
  // exist.
  EXPECT_TRUE(silent.Looping().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LoopEnd,
    ::testing::Values(LoopEndCase{"Stopped", [](World&, AudioSource& s) { s.StopLoop(); }},
                      LoopEndCase{"Disabled", [](World&, AudioSource& s) { s.SetEnabled(false); }},
                      LoopEndCase{"Deactivated", [](World&, AudioSource& s) { s.Owner().SetActive(false); }},
                      LoopEndCase{"Destroyed",
                                  [](World& w, AudioSource& s) {
                                    w.Destroy(s.Owner());
                                    w.Frame(1.f / 60.f);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AnInactiveSourceStartsNoLoop) {
  std::vector<ContentError> errors;
  auto clip = Load("music.wav", Wav(1, 8000, 800), errors);
  ASSERT_TRUE(clip);
  auto& source = StartedSource();
  source.Owner().SetActive(false);
  source.PlayLoop(*clip);
  EXPECT_FALSE(source.IsLooping());
  EXPECT_TRUE(world.Get<Audio>().Silent()->History().empty());
}

}  // namespace
