#pragma once
// Sound effects on request: any component publishes a sound type on OnSoundRequested, and the manager plays one
// clip of that type, chosen at random, as a one-shot on its source (overlapping what plays already). Types
// without clips are silent.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts::Managers {

enum class SoundType { Death = 0 };

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)

 public:
  static inline EventSystem::UniEvent<SoundType> OnSoundRequested{"AudioManager.OnSoundRequested"};

  void Fields(engine::FieldVisitor& v) override {
    v("_source", _source);
    v("_deathSounds", _deathSounds);
  }
  void OnCreated() override;

  void OnSound(SoundType type);
  // One clip of the type drawn uniformly with the shared generator; null when the type has none.
  const engine::AudioClip* GetRandomSound(SoundType type) const;
  // The clips of the type; null for a type without a list.
  const std::vector<engine::Asset<engine::AudioClip>>* GetSounds(SoundType type) const;

 private:
  engine::Ref<engine::AudioSource> _source;
  std::vector<engine::Asset<engine::AudioClip>> _deathSounds;
};

}  // namespace Client::Scripts::Managers
