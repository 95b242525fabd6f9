#pragma once
// A sound effect: a WAV file under the content folder (conventionally content/sounds). Loading reads its headers
// alone and reports a file that is not a RIFF WAVE file with a format and a data chunk, or that is larger than
// kMaxBytes: a backend decodes the whole clip into memory when it first plays it.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
  static constexpr const char* kAssetName = "audio clip";
  static constexpr std::uintmax_t kMaxBytes = 16u << 20;  // of a clip's file: some 90 s of CD-quality sound

  std::string path;            // relative to the content folder
  std::filesystem::path file;  // where a backend reads it from
  int channels = 0;
  int sampleRate = 0;    // frames per second
  float duration = 0.f;  // seconds
};

}  // namespace engine
