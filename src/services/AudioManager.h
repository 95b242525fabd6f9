#pragma once
// Sound effects on request. What the rest of the game reads of it so far: the request channel.
#include "engine/core/Component.h"
#include "src/core/UniEvent.h"

namespace Client::Scripts::Managers {

enum class SoundType { Death = 0 };

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)

 public:
  // Plays one clip of the type.
  static inline EventSystem::UniEvent<SoundType> OnSoundRequested{"AudioManager.OnSoundRequested"};
};

}  // namespace Client::Scripts::Managers
