#pragma once
// The clips of a human figure: the rotation and offset of each bone for a pose of the state machine (Figure.h),
// relative to the bone's rest pose in content. Bones are found by path below the animator's object; a figure may
// leave some out. Angles follow the runtime's frame: +X right, +Y up, +Z forward.
#include <array>
#include <string_view>

#include "engine/animation/Figure.h"
#include "engine/core/Math.h"

namespace engine {

enum class Bone { Pelvis, Torso, Head, ArmL, ForearmL, ArmR, ForearmR, LegL, ShinL, LegR, ShinR };
inline constexpr int kBoneCount = 11;

// The path of a bone below the animator's object ("Pelvis/Torso/Head").
std::string_view BonePath(Bone bone);

struct BonePose {
  Quat rotation{1.f, 0.f, 0.f, 0.f};  // after the rest rotation
  Vec3 offset{0.f};                   // added to the rest position, in the parent's space
};
using FigurePose = std::array<BonePose, kBoneCount>;

// Hip joint to sole, in metres: the stride is worked out for this leg.
inline constexpr float kLegLength = 0.84f;
// Stride cycles per second at a ground speed (metres per second) that keep the planted foot still on the ground.
float StrideFrequency(float speed);
// Where the sole of a leg is, ahead of its hip (metres), at a point of the stride cycle; the right leg is half a
// cycle behind the left. `planted` tells whether the foot is on the ground.
float FootReach(float speed, float cycle, bool& planted);

// The bones of a human figure in `pose`.
void PoseHuman(const Pose& pose, FigurePose& out);
// `from` eased into `to` by `t` (0..1).
void BlendPoses(const FigurePose& from, const FigurePose& to, float t, FigurePose& out);

}  // namespace engine
