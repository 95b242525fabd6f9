/*
 * Passes a component's sounds to the world's Audio service and remembers the id of its one loop,
 * with zero meaning none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::PlayOnce(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) return;
  GetWorld().Get<Audio>().PlayOnce(clip, volume_ * volumeScale);
}

void AudioSource::PlayLoop(const AudioClip& clip) {
  // The earlier loop ends even when the source is inactive and no new one starts.
  StopLoop();
  if (IsActiveAndEnabled()) loop_ = GetWorld().Get<Audio>().PlayLoop(clip, volume_);
}

void AudioSource::StopLoop() {
  if (!loop_) return;
  GetWorld().Get<Audio>().StopLoop(loop_);
  loop_ = 0;
}

}  // namespace engine
