#pragma once
// The tween service of a world (world.Get<Tweens>()): it advances every running tween once per frame, at the
// tween stage, by the frame's scaled or unscaled time. A tween starts counting in the frame it is made (one made
// during the tween stage, from a callback, starts in the next), reads its starting value when its delay ends and
// dies silently, without callbacks, once its target or its link is being destroyed. Tweens use kDefaultEase unless
// told otherwise.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

// How a shake moves: `strength` per axis (world units, degrees or scale), `vibrato` shakes per second,
// `randomness` in degrees (0..180) by which each shake's direction may stray from the reverse of the one before,
// and `fadeOut` lowering the strength to nothing over each loop. Every loop draws new shakes from engine::Random
// and ends back at rest; with eases that do not overshoot, no axis strays further than its strength.
struct ShakeSettings {
  Vec3 strength{1.f};
  int vibrato = 10;
  float randomness = 90.f;
  bool fadeOut = true;
};

class Tweens : public Service {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  void RunStage(Stage stage) override;

  // Transform tweens; the target is the transform's object. Rotations take the shortest way.
  Tween Move(Transform& target, const Vec3& to, float duration);  // world position
  Tween MoveLocal(Transform& target, const Vec3& to, float duration);
  Tween Rotate(Transform& target, const Quat& to, float duration);  // world rotation
  Tween RotateLocal(Transform& target, const Quat& to, float duration);
  Tween Scale(Transform& target, const Vec3& to, float duration);  // local scale
  Tween Scale(Transform& target, float to, float duration) { return Scale(target, Vec3(to), duration); }

  // Shakes of the local position, the local rotation (strength in Euler degrees) or the local scale, about the
  // value read when the shake starts.
  Tween ShakePosition(Transform& target, float duration, const ShakeSettings& settings = {});
  Tween ShakeRotation(Transform& target, float duration, const ShakeSettings& settings = {});
  Tween ShakeScale(Transform& target, float duration, const ShakeSettings& settings = {});

  // A float, int or Vec3 property of `target` through its getter and setter members; the target is that object.
  template <class T, class B, class R, class V>
    requires std::is_base_of_v<B, T> && std::is_base_of_v<Object, T>
  Tween Property(T& target, R (B::*get)() const, void (B::*set)(V), std::type_identity_t<std::decay_t<V>> to,
                 float duration);
  // The alpha of anything with Alpha() and SetAlpha(float): UI images, labels, groups.
  template <class T>
  Tween Alpha(T& target, float to, float duration) {
    return Property(target, &T::Alpha, &T::SetAlpha, to, duration);
  }

  // Plain values from `from` to `to`, handed to `set`; no target (link one to tie the tween to an object).
  // Integers are rounded to the nearest.
  Tween Float(float from, float to, float duration, std::function<void(float)> set);
  Tween Int(int from, int to, float duration, std::function<void(int)> set);
  Tween Vector(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> set);

  // An empty sequence; it runs on its own like any tween.
  Sequence MakeSequence();

  // Kills (or completes) every running tween and sequence whose target or link is `object`; returns how many.
  // Tweens inside sequences are not searched.
  int KillAllOf(const Object& object, bool complete = false);
  // Running tweens and sequences, not counting those inside sequences.
  std::size_t Running() const;

 private:
  friend class Tween;
  friend class Sequence;
  struct Record;
  struct Located;
  enum class Channel : std::uint8_t;
  using Getter = std::function<Vec3()>;
  using Setter = std::function<void(const Vec3&)>;

  // The live record a handle names, or null.
  static Record* Resolve(const Tween& tween);
  std::uint32_t Allocate();
  Record& At(std::uint32_t index) { return *records_[index]; }
  const Record& At(std::uint32_t index) const { return *records_[index]; }
  Tween HandleOf(std::uint32_t index);
  Tween MakeTransform(Channel channel, Transform& target, float duration);
  Tween MakeValue(const Object* target, Getter get, Setter set, const Vec3& from, const Vec3& to, float duration);
  Tween MakeShake(Channel channel, Transform& target, float duration, const ShakeSettings& settings);

  // Timeline. The bool results are false once a callback has killed or completed the outermost tween `root`.
  Located Locate(const Record& r, float time) const;
  float Span(const Record& r) const;
  bool TargetsAlive(const Record& r) const;
  bool Interrupted(std::uint32_t root) const;
  bool Advance(std::uint32_t index, float time, bool forward, std::uint32_t root);
  bool Apply(std::uint32_t index, int loop, float progress, std::uint32_t root);
  void Start(Record& r);
  void ApplyValue(Record& r, int loop, float eased);
  void ApplyShake(Record& r, int loop, float progress);
  void DrawShakes(Record& r);
  bool MoveSequence(std::uint32_t index, int loop, float time, std::uint32_t root);
  bool SweepSequence(std::uint32_t index, float to, std::uint32_t root);

  // Ends and structure.
  std::uint32_t RootOf(std::uint32_t index) const;
  void CompleteRoot(std::uint32_t index);
  void Finish(std::uint32_t index);
  void Kill(std::uint32_t index);
  void AddToSequence(std::uint32_t sequence, const Tween& tween, float at, bool join);
  void AddCallback(std::uint32_t sequence, float at, std::function<void()> callback);
  void Compact();

  World& world_;
  std::vector<std::unique_ptr<Record>> records_;  // by index; addresses stay put while callbacks add more
  std::vector<std::uint32_t> free_;                // indices ready for reuse
  std::vector<std::uint32_t> dead_;                // died since the last compaction; reusable after it
  std::vector<std::uint32_t> active_;              // outermost tweens in creation order (some dead or nested)
  bool activeDirty_ = false;
};

template <class T, class B, class R, class V>
  requires std::is_base_of_v<B, T> && std::is_base_of_v<Object, T>
Tween Tweens::Property(T& target, R (B::*get)() const, void (B::*set)(V), std::type_identity_t<std::decay_t<V>> to,
                       float duration) {
  using Value = std::decay_t<V>;
  static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int> || std::is_same_v<Value, Vec3>,
                "tweened properties are float, int or Vec3");
  T* t = &target;  // valid while the tween runs: it dies with its target
  auto pack = [](const Value& v) {
    if constexpr (std::is_same_v<Value, Vec3>) {
      return v;
    } else {
      return Vec3(static_cast<float>(v), 0.f, 0.f);
    }
  };
  Getter getter = [t, get, pack] { return pack((t->*get)()); };
  Setter setter = [t, set](const Vec3& v) {
    if constexpr (std::is_same_v<Value, Vec3>) {
      (t->*set)(v);
    } else if constexpr (std::is_same_v<Value, int>) {
      (t->*set)(static_cast<int>(std::lround(v.x)));
    } else {
      (t->*set)(v.x);
    }
  };
  return MakeValue(&target, std::move(getter), std::move(setter), Vec3(0.f), pack(to), duration);
}

}  // namespace engine
