/*
 * Stands in for sound output by logging each request with its frame, and is the backend Audio
 * starts with. Loops are also kept in loops_ until stopped.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentAudio::PlayOnce(const AudioClip& clip, float volume) { played_.Add({clip.path, volume, time_.frameCount}); }

LoopId SilentAudio::PlayLoop(const AudioClip& clip, float volume) {
  played_.Add({clip.path, volume, time_.frameCount, true});
  loops_.emplace_back(nextLoop_, clip.path);
  // Counting from 1 keeps zero free to mean no loop.
  return nextLoop_++;
}

void SilentAudio::StopLoop(LoopId id) {
  std::erase_if(loops_, [id](const auto& loop) { return loop.first == id; });
}

std::vector<std::string> SilentAudio::Looping() const {
  std::vector<std::string> paths;
  for (const auto& [id, path] : loops_) paths.push_back(path);
  return paths;
}

Audio::Audio(World& world) : backend_(std::make_unique<SilentAudio>(world.GetTime())) {}

}  // namespace engine
