/*
 * Simulates short-lived particles in a fixed pool whose live entries are packed at the front, in
 * the first alive_ places. Bursts and streams both create particles through Spawn, which drops
 * them when the pool is full. Each step ages the live particles and then feeds the running
 * streams, so a new particle first moves on the following step.
 */
#include "engine/particles/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A fixed seed makes the same sequence of calls repeat the same effects from run to run.
constexpr std::uint32_t kSeed = 0x5eed;
constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Two axes at right angles to `n` (a unit vector) and to each other.
void Basis(const Vec3& n, Vec3& a, Vec3& b) {
  // The cross product with kUp vanishes for a vertical `n`, so kRight takes over near it.
  a = glm::normalize(glm::cross(std::abs(n.y) < 0.99f ? kUp : kRight, n));
  b = glm::cross(n, a);
}

// `rgb` turned about the grey axis by `radians`: the same lightness, another hue.
Vec3 TurnHue(const Vec3& rgb, float radians) {
  // A rotation about the diagonal keeps the sum of the channels: a third of a turn takes pure red
  // to pure green.
  const Vec3 k = glm::normalize(Vec3(1.f));
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec3 turned = rgb * c + glm::cross(k, rgb) * s + k * glm::dot(k, rgb) * (1.f - c);
  // A turn can leave the colour range: red turned by 60 degrees has blue at -0.33, which becomes
  // 0.
  return glm::clamp(turned, Vec3(0.f), Vec3(1.f));
}

}  // namespace

Particles::Particles(World& world) : world_(world), pool_(kCapacity), random_(kSeed) {}

float Particles::Between(const ValueRange& r) {
  return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0.f, 1.f)(random_);
}

void Particles::Burst(const BurstSettings& settings, const Vec3& origin) {
  for (int i = 0; i < settings.count; ++i) Spawn(settings, origin);
}

void Particles::Spawn(const BurstSettings& s, const Vec3& origin) {
  if (alive_ == pool_.size()) {
    ++stats_.dropped;
    return;
  }
  Particle& p = pool_[alive_++];
  // Directions spread evenly over the cap of the sphere within `spread` of the centre direction.
  const float len = glm::length(s.direction);
  const Vec3 centre = len > 1e-6f ? s.direction / len : kUp;
  Vec3 a, b;
  Basis(centre, a, b);
  const float cosMax = std::cos(glm::radians(std::clamp(s.spread, 0.f, 180.f)));
  // Equal steps in cosine cover equal areas of a sphere; drawing the angle itself evenly would
  // crowd the centre. A spread of 90 gives cosines from 0 to 1, a half sphere.
  const float cosTheta = 1.f - Between({0.f, 1.f - cosMax});
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = Between({0.f, kTau});
  const Vec3 dir = centre * cosTheta + (a * std::cos(phi) + b * std::sin(phi)) * sinTheta;

  const Vec3 jitter(Between({-1.f, 1.f}), Between({-1.f, 1.f}), Between({-1.f, 1.f}));
  p.position = origin + jitter * s.area;
  p.velocity = dir * Between(s.speed);
  p.age = 0.f;
  p.lifetime = std::max(Between(s.lifetime), 1e-3f);
  p.size = Between(s.sizeStart);
  p.sizeEnd = s.sizeEnd;
  // `hueSpread` is a share of a full turn, 0.25 reaching 90 degrees. Both colours get the same
  // turn.
  const float hue = s.hueSpread > 0.f ? Between({0.f, s.hueSpread * kTau}) : 0.f;
  p.colorStart = Vec4(TurnHue(Vec3(s.colorStart), hue), s.colorStart.a);
  p.colorEnd = Vec4(TurnHue(Vec3(s.colorEnd), hue), s.colorEnd.a);
  p.gravity = s.gravity;
  p.drag = s.drag;
  p.angle = Between({0.f, kTau});
  p.spin = glm::radians(Between(s.spin)) * (Between({0.f, 1.f}) < 0.5f ? -1.f : 1.f);
  p.shape = s.shape;
  p.unscaled = s.unscaled;
}

bool Particles::Stream(const BurstSettings& each, const StreamSettings& stream, const Vec3& origin) {
  return Start(each, stream, nullptr, origin);
}

bool Particles::Stream(const BurstSettings& each, const StreamSettings& stream, SceneObject& follow) {
  return Start(each, stream, &follow, Vec3(0.f));
}

bool Particles::Start(const BurstSettings& each, const StreamSettings& stream, SceneObject* follow,
                      const Vec3& origin) {
  auto free = std::find_if(streams_.begin(), streams_.end(), [](const Slot& s) { return !s.running; });
  if (free == streams_.end()) return false;
  *free = Slot{each, stream, follow, follow != nullptr, true, 0.f, 0.f};
  // A fixed stream folds its origin into the offset, since Feed starts from zero when nothing is
  // followed.
  if (!follow) free->stream.offset += origin;
  ++streaming_;
  return true;
}

void Particles::Clear() {
  alive_ = 0;
  for (Slot& s : streams_) s.running = false;
  streaming_ = 0;
}

void Particles::RunStage(Stage stage) {
  if (stage != Stage::Animators || Idle()) return;
  ++stats_.steps;
  const Time& time = world_.GetTime();
  Age(time.deltaTime, time.unscaledDeltaTime);
  for (Slot& slot : streams_)
    if (slot.running) Feed(slot, slot.each.unscaled ? time.unscaledDeltaTime : time.deltaTime);
}

void Particles::Feed(Slot& slot, float deltaTime) {
  SceneObject* follow = slot.follow.Get();
  // `follows` tells a stream whose object is gone from one that never had any. Particles already
  // spawned live on.
  if ((slot.follows && !follow) || slot.elapsed >= slot.stream.seconds) {
    slot.running = false;
    --streaming_;
    return;
  }
  // The last step is cut to the time left: 0.1 s remaining of a 0.25 s frame at 20 per second owes
  // 2 particles, not 5.
  const float step = std::min(deltaTime, slot.stream.seconds - slot.elapsed);
  slot.elapsed += deltaTime;
  slot.owed += slot.stream.perSecond * step;
  const Vec3 origin = (follow ? follow->GetTransform().Position() : Vec3(0.f)) + slot.stream.offset;
  // The fraction carries over: 30 per second at 60 frames per second spawns on every second step.
  for (; slot.owed >= 1.f; slot.owed -= 1.f) Spawn(slot.each, origin);
}

void Particles::Age(float deltaTime, float unscaledDeltaTime) {
  for (std::size_t i = 0; i < alive_;) {
    Particle& p = pool_[i];
    const float dt = p.unscaled ? unscaledDeltaTime : deltaTime;
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle takes the place of the one that died.
      p = pool_[--alive_];
      // `i` stays put, so the particle moved into this place is aged in this step too.
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    // The floor stops strong drag from reversing the motion: drag 5 over 0.25 s would give a
    // factor of -0.25.
    p.velocity *= std::max(0.f, 1.f - p.drag * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    ++i;
  }
}

}  // namespace engine
