#pragma once
// The audio backend that plays through the computer's speakers (SDL_mixer). Each one-shot clip takes a free
// mixing channel, so clips overlap; when every channel is busy the oldest sound makes way. Loops have channels
// of their own, which one-shots never take. Every clip that starts writes a development log line.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/Audio.h"
#include "engine/core/Status.h"

struct Mix_Chunk;

namespace engine {

class Speakers : public AudioBackend {
 public:
  static constexpr int kChannels = 16;     // for one-shots
  static constexpr int kLoopChannels = 2;  // for loops

  // Opens the audio device; fails when there is none.
  static Result<std::unique_ptr<Speakers>> Open();
  ~Speakers() override;

  // A clip that cannot be decoded is skipped, with one log line per clip.
  void PlayOnce(const AudioClip& clip, float volume) override;
  // Zero, with a log line, when the clip cannot be decoded or every loop channel is taken.
  LoopId PlayLoop(const AudioClip& clip, float volume) override;
  void StopLoop(LoopId id) override;
  // Channels sounding now, one-shots and loops.
  int Playing() const;

 private:
  Speakers() = default;
  // The decoded clip, decoded on first use; null for a file that cannot be.
  Mix_Chunk* Chunk(const AudioClip& clip);
  // Starts `chunk` on `channel` at `volume`, `loops` extra times (-1: until halted).
  static void Start(int channel, Mix_Chunk* chunk, float volume, int loops);

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; null for a file that failed to decode
  std::unordered_map<LoopId, int> loops_;                // loop -> its channel
  LoopId nextLoop_ = 1;
};

// Puts the speakers behind `audio`; without an audio device it keeps the silent backend and says so once in the log.
void ConnectSpeakers(Audio& audio);

}  // namespace engine
