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
#include "src/core/UniState.h"

namespace Client::Scripts::Managers {

enum class SoundType {
  Death = 0,
  Freed,        // a prisoner leaves his cage
  TrapBlow,     // a trap strikes the lead
  Caught,       // a guard's hand lands
  CrateBreak,   // an obstacle breaks apart
  Alert,        // a guard sees the lead
  DoorMove,     // an automatic door opens or closes
  BarsMove,     // a cell's bars slide
  Engine,       // a vehicle sets off
  CountTick,    // the finish scene counts one prisoner
  RewardChime,  // the finish scene's reward lands
  LoseSting,    // the lose screen appears
  ButtonTap,    // an interface button is pressed
};

class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)

 public:
  static inline EventSystem::UniEvent<SoundType> OnSoundRequested{"AudioManager.OnSoundRequested"};
  // The player's sound switch: the pause screen publishes a toggle request; the manager flips the switch,
  // remembers it in the settings file and holds the result here.
  static inline EventSystem::UniEvent<> OnMuteToggleRequested{"AudioManager.OnMuteToggleRequested"};
  static inline EventSystem::UniState<bool> Muted{"AudioManager.Muted"};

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
