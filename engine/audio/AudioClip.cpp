/*
 * Loads a WAV file as an AudioClip with its path, channel count, sample rate and duration; no
 * samples are read here. A loader registered at static initialisation calls FromWav, which checks
 * the file, then walks its chunks until the first data chunk. The fmt chunk has to come before it,
 * since the duration is worked out from its byte rate. A failure adds one error and gives null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"

namespace engine {

namespace {

// Goes from the last byte down, so the first ends up lowest: 0x44 0xAC gives 0xAC44, or 44100. The
// cast keeps a char above 0x7F from being sign-extended.
std::uint32_t Le(const char* b, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[i]);
  return v;
}

// The clip described by the RIFF WAVE headers of `file`; null with an error when it is not a usable WAV file. Only
// the headers are read, each chunk's size checked against the file's before it is skipped.
std::shared_ptr<AudioClip> FromWav(const std::filesystem::path& file, const std::string& relative,
                                   std::vector<ContentError>& errors) {
  auto fail = [&](std::string message) {
    errors.push_back({relative, "", std::move(message)});
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("cannot read the file");
  const std::uintmax_t fileSize = std::filesystem::file_size(file, ec);
  if (ec) return fail("cannot read the file");
  if (fileSize > AudioClip::kMaxBytes)
    return fail("larger than the limit of " + std::to_string(AudioClip::kMaxBytes >> 20) + " MB for a clip");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot read the file");
  char riff[12] = {};
  if (!in.read(riff, sizeof riff) || std::string_view(riff, 4) != "RIFF" || std::string_view(riff + 8, 4) != "WAVE")
    return fail("expected a RIFF WAVE file");
  std::uint32_t channels = 0, rate = 0, byteRate = 0;
  bool haveFormat = false;
  // Chunks: four-letter id, little-endian size, data padded to an even length.
  for (std::uintmax_t at = sizeof riff; at + 8 <= fileSize;) {
    char head[8];
    if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(head, sizeof head)) return fail("cannot read the file");
    const std::string id(head, 4);
    const std::uint32_t size = Le(head + 4, 4);
    const std::uintmax_t body = at + 8;
    // The loop condition keeps body at or below fileSize, so this unsigned subtraction can't wrap.
    if (size > fileSize - body) return fail("chunk \"" + id + "\" runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return fail("the fmt chunk is too short");
      char format[16];
      if (!in.read(format, sizeof format)) return fail("cannot read the file");
      channels = Le(format + 2, 2);
      rate = Le(format + 4, 4);
      byteRate = Le(format + 8, 4);
      if (channels == 0 || rate == 0 || byteRate == 0) return fail("the fmt chunk has no channels or no sample rate");
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return fail("expected the fmt chunk before the data chunk");
      auto clip = std::make_shared<AudioClip>();
      clip->path = relative;
      clip->channels = static_cast<int>(channels);
      clip->sampleRate = static_cast<int>(rate);
      // Data bytes over bytes per second: 176400 at 88200 gives 2 seconds. Double holds every
      // 32-bit size exactly before the division.
      clip->duration = static_cast<float>(static_cast<double>(size) / byteRate);
      return clip;
    }
    // A chunk of 5 bytes is followed by one of padding, so the next header is at body + 6.
    at = body + size + (size & 1u);
  }
  return fail("expected a data chunk");
}

const bool audioClipLoader [[maybe_unused]] =
    AssetLoaders::Register(typeid(AudioClip), AudioClip::kAssetName,
                           [](Content&, const std::filesystem::path& file, const std::string& relative,
                              std::vector<ContentError>& errors) -> std::shared_ptr<const void> {
                             auto clip = FromWav(file, relative, errors);
                             // FromWav sets only the relative path; the full one is added here,
                             // once loading has succeeded.
                             if (clip) clip->file = file;
                             return clip;
                           });

}  // namespace

}  // namespace engine
