#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void SilentAudio::PlayOnce(const AudioClip& clip, float volume) {
  played_.push_back({clip.path, volume, time_.frameCount});
}

Audio::Audio(World& world) : backend_(std::make_unique<SilentAudio>(world.GetTime())) {}

}  // namespace engine
