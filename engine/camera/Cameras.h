#pragma once
// The camera service of a world. At the camera stage (after the late-frame hooks) it places every enabled follow
// camera, picks the live one (highest priority; of equal priorities, the one enabled last) and gives the main
// camera its pose and field of view. When the live camera changes after one has already been live, the main
// camera blends from where it was to the new one over BlendSeconds() of real time (ease in-out sine); the first
// live camera is taken at once. With no follow camera enabled the main camera stays where it is. A shake moves only
// the picture, across the view, and dies away: the main camera's pose, and so every ray cast from the screen, stays
// as it is, and it draws no random numbers, so play goes exactly as it would without it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class MainCamera;
class FollowCamera;

class Cameras : public Service {
 public:
  explicit Cameras(World& world) : world_(world) {}
  void RunStage(Stage stage) override;

  // The main camera enabled last that is still enabled, or null.
  MainCamera* Main() const { return mains_.empty() ? nullptr : mains_.back(); }
  // The follow camera chosen at the last camera stage, or null; null at once when it is disabled.
  FollowCamera* Live() const { return live_; }
  bool IsBlending() const { return blending_; }
  float BlendSeconds() const { return blendSeconds_; }

  // Shakes the picture by up to `strength` metres sideways and as much up and down for `seconds` of real time,
  // fading out. A shake at least as strong as the one under way replaces it; a weaker one is ignored. A frame
  // without a live follow camera ends it.
  void Shake(float strength, float seconds);
  // The starting strength of the shake under way; 0 when there is none.
  float Shaking() const { return shakeLeft_ > 0.f ? shakeStrength_ : 0.f; }
  // Where the picture is drawn from relative to the main camera this frame, in world space; zero at rest.
  const Vec3& ShakeOffset() const { return shakeOffset_; }

 private:
  friend class MainCamera;
  friend class FollowCamera;
  struct Candidate {
    FollowCamera* camera;
    std::uint64_t enabledAt;
  };
  void Add(MainCamera& camera);
  void Remove(MainCamera& camera);
  void Add(FollowCamera& camera);
  void Remove(FollowCamera& camera);
  // This frame's offset of the picture from `view`.
  void AdvanceShake(const Transform& view);

  World& world_;
  std::vector<MainCamera*> mains_;     // enabled, in enabling order
  std::vector<Candidate> follows_;     // enabled, in enabling order
  std::uint64_t enableCount_ = 0;
  FollowCamera* live_ = nullptr;
  bool hadLive_ = false;
  float blendSeconds_ = 0.5f;
  bool blending_ = false;
  float blendElapsed_ = 0.f;
  Vec3 fromPosition_{0.f};
  Quat fromRotation_{1.f, 0.f, 0.f, 0.f};
  float fromFieldOfView_ = 60.f;
  float shakeStrength_ = 0.f;
  float shakeSeconds_ = 0.f;
  float shakeLeft_ = 0.f;
  Vec3 shakeOffset_{0.f};
};

}  // namespace engine
