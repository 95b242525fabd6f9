#pragma once
// The audio backend that plays through the computer's speakers (SDL_mixer). Each one-shot clip takes a free
// mixing channel, so clips overlap; when every channel is busy the oldest sound makes way.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Status.h"

struct Mix_Chunk;

namespace engine {

class Speakers : public AudioBackend {
 public:
  static constexpr int kChannels = 16;

  // Opens the audio device; fails when there is none.
  static Result<std::unique_ptr<Speakers>> Open();
  ~Speakers() override;

  // A clip that cannot be decoded is skipped, with one log line per clip.
  void PlayOnce(const AudioClip& clip, float volume) override;
  // Channels sounding now.
  int Playing() const;

 private:
  Speakers() = default;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed to decode
};

// Puts the speakers behind `audio`; without an audio device it keeps the silent backend and says so once in the log.
void ConnectSpeakers(Audio& audio);

}  // namespace engine
