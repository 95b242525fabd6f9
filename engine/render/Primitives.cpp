#include "engine/render/Primitives.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSlices = 24;

// One ring of a surface of revolution: its radius and height, and the normal's radial and vertical parts.
struct Ring {
  float radius, y, normalRadial, normalY;
};

// Joins rings (from the top down) around the Y axis; the angle grows from +Z towards +X, clockwise from above.
void AddRevolution(Mesh& m, const Ring* rings, int count) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i < count; ++i) {
    for (int j = 0; j < kSlices; ++j) {
      const float a = 2.f * std::numbers::pi_v<float> * j / kSlices;
      const float s = std::sin(a), c = std::cos(a);
      m.vertices.emplace_back(rings[i].radius * s, rings[i].y, rings[i].radius * c);
      m.normals.push_back(glm::normalize(Vec3(rings[i].normalRadial * s, rings[i].normalY, rings[i].normalRadial * c)));
    }
  }
  for (int i = 0; i + 1 < count; ++i) {
    for (int j = 0; j < kSlices; ++j) {
      const int k = (j + 1) % kSlices;
      // Seen from outside, a larger angle lies to the left: b-a on top, c-d below.
      const std::uint32_t a = base + i * kSlices + j, b = base + i * kSlices + k;
      const std::uint32_t d = base + (i + 1) * kSlices + j, c = base + (i + 1) * kSlices + k;
      if (rings[i].radius > 0.f) m.triangles.insert(m.triangles.end(), {b, a, d});
      if (rings[i + 1].radius > 0.f) m.triangles.insert(m.triangles.end(), {b, d, c});
    }
  }
}

// A flat disc at height y facing up or down.
void AddCap(Mesh& m, float radius, float y, bool up) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const Vec3 normal(0.f, up ? 1.f : -1.f, 0.f);
  m.vertices.emplace_back(0.f, y, 0.f);
  m.normals.push_back(normal);
  for (int j = 0; j < kSlices; ++j) {
    const float a = 2.f * std::numbers::pi_v<float> * j / kSlices;
    m.vertices.emplace_back(radius * std::sin(a), y, radius * std::cos(a));
    m.normals.push_back(normal);
  }
  for (int j = 0; j < kSlices; ++j) {
    const std::uint32_t p = centre + 1 + j, q = centre + 1 + (j + 1) % kSlices;
    if (up) {
      m.triangles.insert(m.triangles.end(), {centre, p, q});
    } else {
      m.triangles.insert(m.triangles.end(), {centre, q, p});
    }
  }
}

// A half-unit square around `normal` * 0.5.
void AddFace(Mesh& m, Vec3 normal, Vec3 along) {
  const Vec3 across = glm::cross(normal, along);  // cross(along, across) == normal: (p0, p1, p2) is clockwise
  const Vec3 c = normal * 0.5f;
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (Vec3 p : {c - across * 0.5f - along * 0.5f, c - across * 0.5f + along * 0.5f, c + across * 0.5f + along * 0.5f,
                 c + across * 0.5f - along * 0.5f}) {
    m.vertices.push_back(p);
    m.normals.push_back(normal);
  }
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Rings of a sphere of `radius` from `fromAngle` to `toAngle` (0 is the top), centred at height `centreY`.
void AppendSphereRings(std::vector<Ring>& rings, float radius, float centreY, float fromAngle, float toAngle, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float phi = fromAngle + (toAngle - fromAngle) * i / steps;
    const float s = std::sin(phi), c = std::cos(phi);
    // The poles get an exact zero radius so that AddRevolution skips their degenerate triangles.
    const bool pole = i == 0 && fromAngle == 0.f;
    const bool lowPole = i == steps && toAngle == std::numbers::pi_v<float>;
    rings.push_back({pole || lowPole ? 0.f : radius * s, centreY + radius * c, s, c});
  }
}

}  // namespace

Mesh BuildPrimitive(MeshShape shape) {
  constexpr float pi = std::numbers::pi_v<float>;
  Mesh m;
  std::vector<Ring> rings;
  switch (shape) {
    case MeshShape::None:
      break;
    case MeshShape::Box:
      AddFace(m, kUp, kForward);
      AddFace(m, -kUp, kForward);
      AddFace(m, kRight, kUp);
      AddFace(m, -kRight, kUp);
      AddFace(m, kForward, kUp);
      AddFace(m, -kForward, kUp);
      break;
    case MeshShape::Sphere:
      AppendSphereRings(rings, 0.5f, 0.f, 0.f, pi, 16);
      AddRevolution(m, rings.data(), static_cast<int>(rings.size()));
      break;
    case MeshShape::Capsule:
      AppendSphereRings(rings, 0.5f, 0.5f, 0.f, pi / 2.f, 8);
      AppendSphereRings(rings, 0.5f, -0.5f, pi / 2.f, pi, 8);
      AddRevolution(m, rings.data(), static_cast<int>(rings.size()));
      break;
    case MeshShape::Cylinder:
      rings = {{0.5f, 1.f, 1.f, 0.f}, {0.5f, -1.f, 1.f, 0.f}};
      AddRevolution(m, rings.data(), 2);
      AddCap(m, 0.5f, 1.f, true);
      AddCap(m, 0.5f, -1.f, false);
      break;
    case MeshShape::Plane:
      m.vertices = {Vec3(-0.5f, 0.f, -0.5f), Vec3(-0.5f, 0.f, 0.5f), Vec3(0.5f, 0.f, 0.5f), Vec3(0.5f, 0.f, -0.5f)};
      m.normals.assign(4, kUp);
      m.triangles = {0, 1, 2, 0, 2, 3};
      break;
  }
  return m;
}

}  // namespace engine
