#pragma once
// Vector aliases and the rotation conventions of the runtime: left-handed, Y up, +Z forward;
// Euler angles in degrees applied Z, then X, then Y (q = qY * qX * qZ).
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

// Whether two vectors or quaternions are equal bit for bit: the sign of a zero counts, as it does in what is worked
// out from them.
template <class T>
bool SameBits(const T& a, const T& b) {
  for (typename T::length_type i = 0; i < T::length(); ++i)
    if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
  return true;
}

// Quaternion of Euler angles in degrees (Z, then X, then Y).
Quat EulerToQuat(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in (-180, 180]; x in [-90, 90].
Vec3 QuatToEuler(const Quat& q);
// The rotation about the vertical axis of `q`, in degrees.
float Yaw(const Quat& q);
// Rotation whose +Z points along `forward` with +Y as close to `up` as possible; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Translation, rotation and scale as one matrix.
Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);
// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace engine
