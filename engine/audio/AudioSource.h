#pragma once
// A point that plays sound effects, and at most one looping sound (a music track) of its own.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  // 0..1.
  void SetVolume(float volume) { volume_ = volume; }

  // Plays `clip` once at the source's volume times `volumeScale`, overlapping any sound already playing.
  // Nothing plays while the source is not active and enabled.
  void PlayOnce(const AudioClip& clip, float volumeScale = 1.f);

  // Repeats `clip` without a gap at the source's volume until StopLoop, in place of the source's earlier loop.
  // Nothing starts while the source is not active and enabled; disabling or destroying the source ends the loop.
  void PlayLoop(const AudioClip& clip);
  void StopLoop();
  bool IsLooping() const { return loop_ != 0; }

  void OnDisabled() override { StopLoop(); }
  void OnDestroyed() override { StopLoop(); }

  void Fields(FieldVisitor& v) override { v("volume", volume_); }

 private:
  float volume_ = 1.f;
  LoopId loop_ = 0;
};

}  // namespace engine
