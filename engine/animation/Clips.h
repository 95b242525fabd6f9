#pragma once
// The clips of a skeleton: the rotation and offset of each bone for a pose of a figure's state machine (Figure.h),
// relative to the bone's rest pose in content. Bones are found by path below the animator's object; a figure may
// leave some out. Angles follow the runtime's frame: +X right, +Y up, +Z forward.
#include <array>
#include <cstddef>
#include <cstdint>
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

// The turns of one figure's bones, kept from its last posing in the order it asked for them: a figure's pose
// mostly holds from frame to frame, and a turn asked for again with the same angles, bit for bit, is not
// worked out anew.
class TurnMemo {
 public:
  // Degrees about X (a hanging limb's end goes back), Y, then Z (a hanging limb's end goes to +X).
  Quat operator()(float pitch, float yaw = 0.f, float roll = 0.f);
  // Starts a posing: the next turn asked for is matched against the first one kept.
  void Rewind() { next_ = 0; }

 private:
  struct Entry {
    std::array<std::uint32_t, 3> angles{};  // the bits of pitch, yaw and roll
    Quat turn{1.f, 0.f, 0.f, 0.f};
  };
  std::array<Entry, 20> entries_{};  // more than any pose asks for
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
};

// The bones of a skeleton in `pose`, its turns taken from `turns` where they hold.
void PoseSkeleton(const Pose& pose, FigurePose& out, TurnMemo& turns);
// `from` eased into `to` by `t` (0..1).
BonePose BlendBone(const BonePose& from, const BonePose& to, float t);

}  // namespace engine
