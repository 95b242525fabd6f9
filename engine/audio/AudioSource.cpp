#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/content/Registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::PlayOnce(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) return;
  GetWorld().Get<Audio>().PlayOnce(clip, volume_ * volumeScale);
}

}  // namespace engine
