#pragma once
// A point that plays sound effects.
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  // 0..1.
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }

  // Plays `clip` once at the source's volume times `volumeScale`, overlapping any sound already playing.
  // Nothing plays while the source is not active and enabled.
  void PlayOnce(const AudioClip& clip, float volumeScale = 1.f);

  void Fields(FieldVisitor& v) override { v("volume", volume_); }

 private:
  float volume_ = 1.f;
};

}  // namespace engine
