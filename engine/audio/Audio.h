#pragma once
// Sound output: the Audio service plays clips through a backend. Headless runs use the silent backend, which
// plays nothing and records what it was asked to play.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Recent.h"
#include "engine/core/World.h"

namespace engine {

struct AudioClip;

// Names a looping sound; zero names none.
using LoopId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` once at `volume` (0..1), overlapping whatever is playing already.
  virtual void PlayOnce(const AudioClip& clip, float volume) = 0;
  // Starts `clip` repeating without a gap at `volume` (0..1) until StopLoop; zero when it cannot play.
  virtual LoopId PlayLoop(const AudioClip& clip, float volume) = 0;
  // Ends a loop; zero, unknown ids and loops already ended are ignored.
  virtual void StopLoop(LoopId id) = 0;
};

class SilentAudio : public AudioBackend {
 public:
  struct Played {
    std::string path;  // the clip's path in the content folder
    float volume;
    std::int64_t frame;
    bool loop = false;
  };
  explicit SilentAudio(const Time& time) : time_(time) {}
  void PlayOnce(const AudioClip& clip, float volume) override;
  LoopId PlayLoop(const AudioClip& clip, float volume) override;
  void StopLoop(LoopId id) override;
  // The latest plays asked for, one-shots and loops, oldest first: a long headless run keeps no more.
  static constexpr std::size_t kHistory = 128;
  const std::vector<Played>& History() const { return played_.Items(); }
  // The paths of the loops sounding now, oldest first.
  std::vector<std::string> Looping() const;

 private:
  const Time& time_;
  Recent<Played, kHistory> played_;
  std::vector<std::pair<LoopId, std::string>> loops_;
  LoopId nextLoop_ = 1;
};

class Audio : public Service {
 public:
  // Starts with the silent backend.
  explicit Audio(World& world);
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  // The silent backend when it is the one in use, else null.
  SilentAudio* Silent() const { return dynamic_cast<SilentAudio*>(backend_.get()); }

  void PlayOnce(const AudioClip& clip, float volume) { backend_->PlayOnce(clip, volume); }
  LoopId PlayLoop(const AudioClip& clip, float volume) { return backend_->PlayLoop(clip, volume); }
  void StopLoop(LoopId id) { backend_->StopLoop(id); }

 private:
  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
