#include "src/services/AudioManager.h"

#include "engine/content/Registry.h"
#include "engine/core/Random.h"

namespace Client::Scripts::Managers {

ENGINE_REGISTER_COMPONENT(AudioManager);

void AudioManager::OnCreated() { OnSoundRequested.Sub(this, &AudioManager::OnSound); }

void AudioManager::OnSound(SoundType type) {
  const engine::AudioClip* clip = GetRandomSound(type);
  if (clip && _source) _source->PlayOnce(*clip);
}

const engine::AudioClip* AudioManager::GetRandomSound(SoundType type) const {
  const auto* sounds = GetSounds(type);
  if (!sounds || sounds->empty()) return nullptr;
  return (*sounds)[engine::Random::Range(0, static_cast<int>(sounds->size()))].Get();
}

const std::vector<engine::Asset<engine::AudioClip>>* AudioManager::GetSounds(SoundType type) const {
  return type == SoundType::Death ? &_deathSounds : nullptr;
}

}  // namespace Client::Scripts::Managers
