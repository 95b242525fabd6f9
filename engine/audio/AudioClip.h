#pragma once
// A sound effect: a WAV file under the content folder (conventionally content/sounds). Loading reads its header
// and reports a file that is not a RIFF WAVE file with a format and a data chunk.
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
  static constexpr const char* kAssetName = "audio clip";

  std::string path;            // relative to the content folder
  std::filesystem::path file;  // where a backend reads it from
  int channels = 0;
  int sampleRate = 0;    // frames per second
  float duration = 0.f;  // seconds
};

}  // namespace engine
