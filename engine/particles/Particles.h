#pragma once
// The particle service of a world: small sprites that fly, fall, spin and fade, kept in one pool allocated when the
// service is made. At the animator stage it ages and moves every live particle and feeds the running streams; with
// nothing alive and no stream running that stage returns at once. Its draws come from a generator of its own,
// seeded once, so that effects look the same on every run and never shift the game's own random draws. Headless
// runs simulate the particles; the renderer draws them where there is a display.
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

enum class ParticleShape : std::uint8_t { Disc, Square };

// A uniform draw between two values; equal ends give that value.
struct ValueRange {
  float min = 0.f, max = 0.f;
};

// What each particle of a burst or a stream is like.
struct BurstSettings {
  int count = 16;                   // particles of one burst (streams ignore it)
  Vec3 direction = kUp;             // the centre of the spray
  float spread = 180.f;             // degrees off `direction` a particle may leave at; 180 sprays every way
  ValueRange speed{2.f, 4.f};       // metres per second
  Vec3 area{0.f};                   // half-extents of the box about the origin that particles start in
  float gravity = 9.81f;            // metres per second squared, downward
  float drag = 0.f;                 // share of the speed lost per second
  ValueRange lifetime{0.5f, 1.f};   // seconds
  ValueRange sizeStart{0.2f, 0.2f}; // metres across at birth
  float sizeEnd = 0.f;              // share of the birth size at death
  Vec4 colorStart{1.f};             // linear RGBA at birth, blended towards colorEnd over the life
  Vec4 colorEnd{1.f, 1.f, 1.f, 0.f};
  float hueSpread = 0.f;            // share of the colour wheel a particle's hue may be turned by (1: any hue)
  ValueRange spin{0.f, 0.f};        // degrees per second, either way
  ParticleShape shape = ParticleShape::Disc;
  bool unscaled = false;            // ages by real time, through pauses and slow motion
};

// A steady flow of particles from a point or an object, for a while.
struct StreamSettings {
  float perSecond = 30.f;
  float seconds = 1.f;
  Vec3 offset{0.f};  // from the followed object's position, in world axes
};

struct Particle {
  Vec3 position{0.f}, velocity{0.f};
  float age = 0.f, lifetime = 1.f;
  float size = 0.f, sizeEnd = 0.f;
  Vec4 colorStart{1.f}, colorEnd{1.f};
  float gravity = 0.f, drag = 0.f;
  float angle = 0.f, spin = 0.f;  // radians, radians per second
  ParticleShape shape = ParticleShape::Disc;
  bool unscaled = false;

  float Life() const { return age / lifetime; }  // 0 at birth, 1 at death
  float Size() const { return size * (1.f + (sizeEnd - 1.f) * Life()); }
  Vec4 Color() const { return glm::mix(colorStart, colorEnd, Life()); }
};

// What the last particle stage did, for measurements and tests.
struct ParticleStats {
  std::int64_t steps = 0;    // stages that had particles or streams to run
  std::int64_t dropped = 0;  // particles not born because the pool was full
};

class Particles : public Service {
 public:
  static constexpr std::size_t kCapacity = 2048;
  static constexpr std::size_t kStreams = 8;

  explicit Particles(World& world);
  void RunStage(Stage stage) override;

  // Starts `settings.count` particles at `origin` now; those the pool has no room for are dropped.
  void Burst(const BurstSettings& settings, const Vec3& origin);
  // Feeds particles like `each` at `origin`, or at `follow` plus the offset while that object lives. Returns false
  // when every stream slot is busy.
  bool Stream(const BurstSettings& each, const StreamSettings& stream, const Vec3& origin);
  bool Stream(const BurstSettings& each, const StreamSettings& stream, SceneObject& follow);
  // Ends every particle and stream at once.
  void Clear();

  // The live particles, in no particular order.
  std::span<const Particle> Alive() const { return {pool_.data(), alive_}; }
  bool Idle() const { return alive_ == 0 && streaming_ == 0; }
  const ParticleStats& Stats() const { return stats_; }

 private:
  struct Slot {
    BurstSettings each;
    StreamSettings stream;
    Ref<SceneObject> follow;
    bool follows = false;
    bool running = false;
    float elapsed = 0.f;
    float owed = 0.f;  // particles due but not yet born
  };

  bool Start(const BurstSettings& each, const StreamSettings& stream, SceneObject* follow, const Vec3& origin);
  void Spawn(const BurstSettings& settings, const Vec3& origin);
  void Feed(Slot& slot, float deltaTime);
  void Age(float deltaTime, float unscaledDeltaTime);
  float Between(const ValueRange& r);

  World& world_;
  std::vector<Particle> pool_;  // kCapacity entries, made once; the first alive_ are live
  std::size_t alive_ = 0;
  std::array<Slot, kStreams> streams_;
  std::size_t streaming_ = 0;
  std::mt19937 random_;
  ParticleStats stats_;
};

}  // namespace engine
