#pragma once
// Figures of the runtime's own tests, registered as "Walker" (a skeleton) and "Cart" (a body). A walker shows the
// clip its "Clip" number names, runs by "Speed", and keeps a trigger "Go" once taken (FigureState::latched); a
// one-shot clip (a strike, a fall) runs its progress over 0.6 s. A cart knows "Speed" and "Go" alone.
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Clips.h"
#include "engine/animation/Figure.h"

namespace animtest {

inline const int Speed = engine::Animator::Id("Speed");
inline const int ClipNumber = engine::Animator::Id("Clip");
inline const int Go = engine::Animator::Id("Go");
inline const int Hold = engine::Animator::Id("Hold");

inline constexpr float kOneShotSeconds = 0.6f;

class Walker : public engine::Figure {
 public:
  std::span<const engine::ParameterDecl> Parameters() const override {
    static constexpr engine::ParameterDecl parameters[] = {{"Speed", engine::ParameterType::Float},
                                                           {"Clip", engine::ParameterType::Float},
                                                           {"Go", engine::ParameterType::Trigger},
                                                           {"Hold", engine::ParameterType::Bool}};
    return parameters;
  }
  engine::Rig Rigging() const override { return engine::Rig::Skeleton; }
  void Step(std::span<float> v, engine::FigureState& s, float seconds) const override {
    engine::Pose& pose = s.pose;
    pose.run = std::clamp(v[0], 0.f, 1.f);
    pose.speed = std::max(v[0], 0.f);
    pose.stateTime += seconds;
    engine::EnterClip(pose, static_cast<engine::Clip>(static_cast<int>(v[1])));
    if (engine::TakeTrigger(v[2])) s.latched = true;
    const bool oneShot = pose.clip == engine::Clip::Strike || pose.clip == engine::Clip::Fall;
    pose.progress = oneShot ? std::min(pose.stateTime / kOneShotSeconds, 1.f) : 1.f;
    pose.stride = engine::Advance(pose.stride, engine::StrideFrequency(pose.speed), seconds);
    pose.cycle = engine::Advance(pose.cycle, 1.f, seconds);
  }
};

class Cart : public engine::Figure {
 public:
  std::span<const engine::ParameterDecl> Parameters() const override {
    static constexpr engine::ParameterDecl parameters[] = {{"Speed", engine::ParameterType::Float},
                                                           {"Go", engine::ParameterType::Trigger}};
    return parameters;
  }
  engine::Rig Rigging() const override { return engine::Rig::Body; }
  void Step(std::span<float> v, engine::FigureState& s, float seconds) const override {
    s.pose.stateTime += seconds;
    if (engine::TakeTrigger(v[1])) engine::EnterClip(s.pose, engine::Clip::Travel);
    s.pose.cycle = engine::Advance(s.pose.cycle, 1.f + v[0], seconds);
  }
};

inline const Walker kWalker;
inline const Cart kCart;
inline const bool registered [[maybe_unused]] =
    engine::Figures::Register("Walker", kWalker) && engine::Figures::Register("Cart", kCart);

}  // namespace animtest
