/*
 * Loads a WAV file as an AudioClip that holds its format, length and path but no samples. The
 * registered loader reads the bytes, FromWav walks the chunks, and failures append a ContentError
 * and give null.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

// Goes from the last byte down, so bytes 44 AC (hex) give AC44, or 44100. The caller makes sure
// the bytes exist.
std::uint32_t Le(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The clip described by the RIFF WAVE header of `b`; null with an error when it is not a usable WAV file.
std::shared_ptr<AudioClip> FromWav(std::string_view b, const std::string& relative, std::vector<ContentError>& errors) {
  auto fail = [&](std::string message) {
    errors.push_back({relative, "", std::move(message)});
    return nullptr;
  };
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("expected a RIFF WAVE file");
  std::uint32_t channels = 0, rate = 0, byteRate = 0;
  bool haveFormat = false;
  // Chunks: four-letter id, little-endian size, data padded to an even length.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = Le(b, at + 4, 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap, whereas
    // adding an untrusted size to body might.
    if (size > b.size() - body) return fail("chunk \"" + std::string(id) + "\" runs past the end of the file");
    if (id == "fmt ") {
      // The reads below reach 12 bytes into the chunk.
      if (size < 16) return fail("the fmt chunk is too short");
      channels = Le(b, body + 2, 2);
      rate = Le(b, body + 4, 4);
      byteRate = Le(b, body + 8, 4);
      if (channels == 0 || rate == 0 || byteRate == 0) return fail("the fmt chunk has no channels or no sample rate");
      haveFormat = true;
    } else if (id == "data") {
      // The duration needs byteRate, so the format has to come first.
      if (!haveFormat) return fail("expected the fmt chunk before the data chunk");
      auto clip = std::make_shared<AudioClip>();
      clip->path = relative;
      clip->channels = static_cast<int>(channels);
      clip->sampleRate = static_cast<int>(rate);
      // At 176400 bytes a second, 441000 bytes last 2.5 s.
      clip->duration = static_cast<float>(static_cast<double>(size) / byteRate);
      // The first data chunk ends the walk; later chunks go unread.
      return clip;
    }
    // A chunk of 5 bytes takes up 6.
    at = body + size + (size & 1u);
  }
  return fail("expected a data chunk");
}

// The constant exists for its initializer, which registers the loader during static
// initialization.
const bool audioClipLoader [[maybe_unused]] =
    AssetLoaders::Register(typeid(AudioClip), AudioClip::kAssetName,
                           [](Content&, const std::filesystem::path& file, const std::string& relative,
                              std::vector<ContentError>& errors) -> std::shared_ptr<const void> {
                             const auto bytes = ReadFile(file);
                             if (!bytes) {
                               errors.push_back({relative, "", "cannot read the file"});
                               return nullptr;
                             }
                             auto clip = FromWav(*bytes, relative, errors);
                             // FromWav knows only the relative path, so the full one is added
                             // here.
                             if (clip) clip->file = file;
                             return clip;
                           });

}  // namespace

}  // namespace engine
