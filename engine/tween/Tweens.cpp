/*
 * Runs tweens and sequences from pooled records, which handles name by index and generation. Each
 * frame RunStage advances the outermost records: Locate turns elapsed time into a loop and a
 * progress, and Apply writes the value or sweeps a sequence, which advances its children through
 * the same two steps. User callbacks run in the middle of this and may create, kill or complete
 * tweens, so records keep their address, dead slots are recycled only by Compact at the end of the
 * stage, and a false result unwinds the whole sweep once the outermost tween is killed or asked to
 * complete.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Stands for no parent in a record, and for no child in a timeline entry, which then holds a
// callback.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
// Earlier than any start, so that a sequence's first sweep also passes entries placed at exactly
// 0.
constexpr float kBeforeStart = -std::numeric_limits<float>::infinity();

// Uniform over the sphere: height and angle are drawn evenly, and equal slices of height cover
// equal areas. The max guards the root against rounding below zero.
Vec3 RandomDirection() {
  const float z = Random::Range(-1.f, 1.f);
  const float a = Random::Range(0.f, 2.f * std::numbers::pi_v<float>);
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// `v` turned by up to `degrees` about a random axis across it.
Vec3 Stray(const Vec3& v, float degrees) {
  if (degrees <= 0.f) return v;
  Vec3 axis = glm::cross(v, RandomDirection());
  // The random direction was nearly parallel to `v`, so the cross product has no usable length; a
  // fixed axis that is not close to `v` takes its place.
  if (glm::length(axis) < 1e-4f) axis = glm::cross(v, std::abs(v.x) < 0.9f ? kRight : kUp);
  const float angle = glm::radians(Random::Range(0.f, std::min(degrees, 180.f)));
  return glm::angleAxis(angle, glm::normalize(axis)) * v;
}

// `q` applied `times` times.
Quat Power(Quat q, int times) {
  // `q` and `-q` are the same rotation. The one with a positive w has an angle of at most 180
  // degrees, so the short way round is what gets multiplied.
  if (q.w < 0.f) q = -q;
  const float angle = glm::angle(q);
  // Without a turn there is no meaningful axis to read.
  if (angle < 1e-6f) return Quat(1.f, 0.f, 0.f, 0.f);
  return glm::angleAxis(angle * static_cast<float>(times), glm::axis(q));
}
}  // namespace

enum class Tweens::Channel : std::uint8_t {
  Position, LocalPosition, Rotation, LocalRotation, LocalScale, Value,
  ShakePosition, ShakeRotation, ShakeScale,
  Sequence,
};

struct Tweens::Located {
  bool before = false;  // still in its delay
  bool end = false;     // at or past the end of its last loop
  int loop = 0;
  float progress = 0.f;  // through the loop, 0..1, before any yoyo reversal
};

struct Tweens::Record {
  struct Entry {
    float start = 0.f;
    std::uint32_t child = kNone;      // a tween, or
    std::function<void()> callback;  // a callback
  };

  // Raised by Kill and kept when the slot is recycled, so a handle to an earlier tween in this
  // slot no longer matches.
  std::uint32_t generation = 1;
  bool alive = false;
  bool started = false;            // has read its starting value (a sequence: takes no more entries)
  bool busy = false;               // an outermost tween being advanced or completed
  bool completing = false;
  bool completeRequested = false;  // Complete called from its own callbacks while busy
  bool atEnd = false;              // inside a sequence: last applied at its end
  Channel channel = Channel::Value;
  // The sequence that holds this record; kNone for an outermost one, the only kind RunStage
  // advances directly.
  std::uint32_t parent = kNone;
  // A plain pointer, so it may be followed only after TargetsAlive has passed for this record.
  Transform* transform = nullptr;
  std::shared_ptr<detail::Life> target;
  std::shared_ptr<detail::Life> link;
  Getter get;
  Setter set;
  // `from` is filled by Start, except for a value tween without a getter, which keeps the one it
  // was made with.
  Vec3 from{0.f}, to{0.f};
  Quat fromRotation{1.f, 0.f, 0.f, 0.f}, toRotation{1.f, 0.f, 0.f, 0.f};
  ShakeSettings shake;
  std::vector<Vec3> shakes;  // offsets of one loop's shakes; the loop ends at rest
  float duration = 0.f;
  float delay = 0.f;
  int loops = 1;
  LoopMode loopMode = LoopMode::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  // Counts the delay too. Only an outermost record uses it; a child gets its time from its
  // sequence.
  float elapsed = 0.f;
  int loop = -1;  // last applied loop
  std::function<void()> whenDone;
  std::function<void()> whenStepped;
  std::vector<Entry> entries;  // a sequence's timeline, by start
  // Start of the tween added last, where Join places the next one. Callbacks and pauses leave it
  // alone.
  float lastStart = 0.f;
  float time = kBeforeStart;   // a sequence's last applied time within its loop
  std::size_t resumeAt = 0;    // a sequence's interrupted forward sweep: the entries before this have run
};

Tweens::Tweens(World& world) : world_(world) {}
// Defined here because destroying the records needs the complete Record type.
Tweens::~Tweens() = default;

// --- creation ---

std::uint32_t Tweens::Allocate() {
  // A recycled slot was reset by Compact and carries its raised generation. Records are held by
  // pointer, so growing the list does not move a record that a caller further up is still using.
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::make_unique<Record>());
  }
  At(index).alive = true;
  active_.push_back(index);
  return index;
}

Tween Tweens::HandleOf(std::uint32_t index) { return Tween(this, index, At(index).generation); }

Tweens::Record* Tweens::Resolve(const Tween& tween) {
  if (!tween.owner_ || tween.index_ >= tween.owner_->records_.size()) return nullptr;
  Record& r = tween.owner_->At(tween.index_);
  // Both tests matter: a slot may be dead and waiting for Compact, or alive again under a later
  // generation.
  return r.alive && r.generation == tween.generation_ ? &r : nullptr;
}

Tween Tweens::MakeTransform(Channel channel, Transform& target, float duration) {
  const std::uint32_t index = Allocate();
  Record& r = At(index);
  r.channel = channel;
  r.transform = &target;
  // The shared life record outlasts the object, so TargetsAlive can still ask about a target that
  // is gone.
  r.target = target.Owner().Life();
  r.duration = duration;
  return HandleOf(index);
}

Tween Tweens::Move(Transform& target, const Vec3& to, float duration) {
  Tween t = MakeTransform(Channel::Position, target, duration);
  // The handle was made just now, so Resolve cannot return null here or in the other makers.
  Resolve(t)->to = to;
  return t;
}

Tween Tweens::MoveLocal(Transform& target, const Vec3& to, float duration) {
  Tween t = MakeTransform(Channel::LocalPosition, target, duration);
  Resolve(t)->to = to;
  return t;
}

Tween Tweens::Rotate(Transform& target, const Quat& to, float duration) {
  Tween t = MakeTransform(Channel::Rotation, target, duration);
  // Slerp and the inverse used for incremental loops both expect a unit quaternion.
  Resolve(t)->toRotation = glm::normalize(to);
  return t;
}

Tween Tweens::RotateLocal(Transform& target, const Quat& to, float duration) {
  Tween t = MakeTransform(Channel::LocalRotation, target, duration);
  Resolve(t)->toRotation = glm::normalize(to);
  return t;
}

Tween Tweens::Scale(Transform& target, const Vec3& to, float duration) {
  Tween t = MakeTransform(Channel::LocalScale, target, duration);
  Resolve(t)->to = to;
  return t;
}

Tween Tweens::MakeShake(Channel channel, Transform& target, float duration, const ShakeSettings& settings) {
  Tween t = MakeTransform(channel, target, duration);
  Resolve(t)->shake = settings;
  return t;
}

Tween Tweens::ShakePosition(Transform& target, float duration, const ShakeSettings& settings) {
  return MakeShake(Channel::ShakePosition, target, duration, settings);
}

Tween Tweens::ShakeRotation(Transform& target, float duration, const ShakeSettings& settings) {
  return MakeShake(Channel::ShakeRotation, target, duration, settings);
}

Tween Tweens::ShakeScale(Transform& target, float duration, const ShakeSettings& settings) {
  return MakeShake(Channel::ShakeScale, target, duration, settings);
}

Tween Tweens::MakeValue(const Object* target, Getter get, Setter set, const Vec3& from, const Vec3& to,
                        float duration) {
  const std::uint32_t index = Allocate();
  Record& r = At(index);
  r.channel = Channel::Value;
  if (target) r.target = target->Life();
  r.get = std::move(get);
  r.set = std::move(set);
  r.from = from;
  r.to = to;
  r.duration = duration;
  return HandleOf(index);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> set) {
  // Scalars travel in x through the Vec3 path, so a single pair of endpoints serves floats, ints
  // and vectors.
  return MakeValue(nullptr, nullptr, [set = std::move(set)](const Vec3& v) { set(v.x); }, Vec3(from, 0.f, 0.f),
                   Vec3(to, 0.f, 0.f), duration);
}

Tween Tweens::Int(int from, int to, float duration, std::function<void(int)> set) {
  // Rounds to the nearest whole number rather than cutting off: from 0 to 3, an eased progress of
  // 0.5 gives 1.5 and sets 2.
  return MakeValue(
      nullptr, nullptr, [set = std::move(set)](const Vec3& v) { set(static_cast<int>(std::lround(v.x))); },
      Vec3(static_cast<float>(from), 0.f, 0.f), Vec3(static_cast<float>(to), 0.f, 0.f), duration);
}

Tween Tweens::Vector(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> set) {
  return MakeValue(nullptr, nullptr, std::move(set), from, to, duration);
}

Sequence Tweens::MakeSequence() {
  const std::uint32_t index = Allocate();
  Record& r = At(index);
  r.channel = Channel::Sequence;
  // The ease of a sequence bends its whole timeline, so the usual default would play the children
  // at a changing speed.
  r.ease = Ease::Linear;
  return Sequence(this, index, r.generation);
}

// --- the frame ---

void Tweens::RunStage(Stage stage) {
  if (stage != Stage::Tweens) return;
  const Time& time = world_.GetTime();
  const std::size_t n = active_.size();  // tweens made by callbacks start next frame
  // Goes by position, not iterator, because callbacks may append to the list. Nothing is removed
  // from it until Compact, so positions hold.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = active_[i];
    Record& r = At(index);
    if (!r.alive || r.parent != kNone) continue;
    if (!TargetsAlive(r)) {
      Kill(index);
      continue;
    }
    r.elapsed += r.unscaled ? time.unscaledDeltaTime : time.deltaTime;
    const Located at = Locate(r, r.elapsed);
    // Nothing is applied during the delay, which is why the starting value is read only once it
    // ends.
    if (at.before) continue;
    // While this is set, Complete called from a callback only leaves a request, which is served
    // below once Apply has unwound.
    r.busy = true;
    Apply(index, at.loop, at.progress, index);
    r.busy = false;
    // A callback may have killed the tween; it must then neither complete nor finish.
    if (!r.alive) continue;
    if (r.completeRequested) {
      r.completeRequested = false;
      CompleteRoot(index);
    } else if (at.end) {
      Finish(index);
    }
  }
  Compact();
}

// With a delay of 0.5, a duration of 2 and 3 loops, time 5 gives local 4.5, so loop 2 at progress
// 0.25; the end comes at 6.5. A time exactly between two loops counts as the start of the later
// one.
Tweens::Located Tweens::Locate(const Record& r, float time) const {
  Located at;
  const float local = time - r.delay;
  if (local < 0.f) {
    at.before = true;
    return at;
  }
  // A duration of zero ends at once even when endless, which also keeps the divisions below from
  // dividing by zero.
  if (r.duration <= 0.f || (r.loops > 0 && local >= static_cast<float>(r.loops) * r.duration)) {
    at.end = true;
    at.loop = std::max(r.loops, 1) - 1;
    at.progress = 1.f;
    return at;
  }
  at.loop = static_cast<int>(std::floor(local / r.duration));
  at.progress = std::min((local - static_cast<float>(at.loop) * r.duration) / r.duration, 1.f);
  return at;
}

// The room a tween takes on a timeline; an endless one counts as a single pass. A delay of 0.5 and
// 2 loops of 1 second make 2.5.
float Tweens::Span(const Record& r) const { return r.delay + static_cast<float>(std::max(r.loops, 1)) * r.duration; }

bool Tweens::TargetsAlive(const Record& r) const {
  // An object being destroyed is out of play already, though it is freed only at the end of the frame.
  const auto inPlay = [](const std::shared_ptr<detail::Life>& life) {
    return !life || (life->alive && !life->destroyRequested);
  };
  return inPlay(r.target) && inPlay(r.link);
}

// Asks about the outermost tween because Kill and Complete on a handle inside a sequence act on
// that one.
bool Tweens::Interrupted(std::uint32_t root) const {
  const Record& r = At(root);
  return !r.alive || r.completeRequested;
}

// Plays a child at `time` seconds from its own start. Its `elapsed` and `unscaled` are not
// consulted, so the sequence's clock rules. Returns false when the sweep must stop.
bool Tweens::Advance(std::uint32_t index, float time, bool forward, std::uint32_t root) {
  Record& r = At(index);
  if (!TargetsAlive(r)) return true;  // a part whose target is gone is skipped, callbacks and all; the rest plays
  const Located at = Locate(r, time);
  if (at.before) {
    // Rewound to before its start: back to its first value; not yet reached: nothing.
    return forward || !r.started || Apply(index, 0, 0.f, root);
  }
  if (!Apply(index, at.loop, at.progress, root)) return false;
  // A child is done on the step that brings it to its end going forwards; arriving there in a
  // rewind stays silent.
  const bool reachedEnd = at.end && !r.atEnd;
  r.atEnd = at.end;
  if (reachedEnd && forward && r.whenDone) {
    r.whenDone();
    if (Interrupted(root)) return false;
  }
  return true;
}

// The one place where a tween takes effect. Callers must have checked TargetsAlive, since the
// transform is used without another look. Returns false when a callback killed or completed the
// outermost tween `root`.
bool Tweens::Apply(std::uint32_t index, int loop, float progress, std::uint32_t root) {
  Record& r = At(index);
  if (!r.started) Start(r);
  // Odd yoyo loops run backwards, so a yoyo of 2 loops ends at progress 1 of loop 1, which is 0:
  // back at its starting value.
  const float p = r.loopMode == LoopMode::Yoyo && loop % 2 == 1 ? 1.f - progress : progress;
  switch (r.channel) {
    case Channel::Sequence:
      if (!MoveSequence(index, loop, Evaluate(r.ease, p) * r.duration, root)) return false;
      break;
    case Channel::ShakePosition:
    case Channel::ShakeRotation:
    case Channel::ShakeScale:
      // Gets progress without the ease, which ApplyShake uses within each segment instead.
      ApplyShake(r, loop, p);
      break;
    default:
      ApplyValue(r, loop, Evaluate(r.ease, p));
      break;
  }
  // Set only after the channel was applied: ApplyShake and MoveSequence compare the new loop with
  // this one to notice a change.
  r.loop = loop;
  if (r.whenStepped) {
    r.whenStepped();
    if (Interrupted(root)) return false;
  }
  return true;
}

// Reads the starting value in the same space the channel writes. Shakes work in local space, so a
// moving parent does not disturb them.
void Tweens::Start(Record& r) {
  r.started = true;
  Transform* t = r.transform;
  switch (r.channel) {
    case Channel::Position: r.from = t->Position(); break;
    case Channel::LocalPosition:
    case Channel::ShakePosition: r.from = t->LocalPosition(); break;
    case Channel::Rotation: r.fromRotation = t->Rotation(); break;
    case Channel::LocalRotation:
    case Channel::ShakeRotation: r.fromRotation = t->LocalRotation(); break;
    case Channel::LocalScale:
    case Channel::ShakeScale: r.from = t->LocalScale(); break;
    case Channel::Value:
      if (r.get) r.from = r.get();
      break;
    case Channel::Sequence: break;
  }
}

void Tweens::ApplyValue(Record& r, int loop, float eased) {
  // Incremental loops add whole changes: from 0 to 10, loop 2 at an eased 0.5 gives 2.5 steps and
  // the value 25.
  const float steps = (r.loopMode == LoopMode::Incremental ? static_cast<float>(loop) : 0.f) + eased;
  if (r.channel == Channel::Rotation || r.channel == Channel::LocalRotation) {
    Quat from = r.fromRotation, to = r.toRotation;
    if (r.loopMode == LoopMode::Incremental && loop > 0) {
      // The change of one loop, repeated for the loops already done, turns both ends: a turn from
      // 0 to 90 degrees runs from 180 to 270 in loop 2.
      const Quat done = Power(to * glm::inverse(from), loop);
      from = done * from;
      to = done * to;
    }
    const Quat q = glm::normalize(glm::slerp(from, to, eased));
    if (r.channel == Channel::Rotation) {
      r.transform->SetRotation(q);
    } else {
      r.transform->SetLocalRotation(q);
    }
    return;
  }
  const Vec3 v = r.from + (r.to - r.from) * steps;
  switch (r.channel) {
    case Channel::Position: r.transform->SetPosition(v); break;
    case Channel::LocalPosition: r.transform->SetLocalPosition(v); break;
    case Channel::LocalScale: r.transform->SetLocalScale(v); break;
    default: r.set(v); break;
  }
}

void Tweens::DrawShakes(Record& r) {
  const ShakeSettings& s = r.shake;
  // At least one shake, however short the tween. A vibrato of 10 over 0.5 seconds gives 5.
  const int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.vibrato) * r.duration)));
  r.shakes.resize(static_cast<std::size_t>(n));
  Vec3 direction = RandomDirection();
  for (int i = 0; i < n; ++i) {
    // Each shake goes roughly opposite to the last, off by at most `randomness` degrees; 0 keeps
    // them all on one line.
    if (i > 0) direction = Stray(-direction, s.randomness);
    // Five shakes fade as 1, 0.8, 0.6, 0.4 and 0.2; the return to rest is a further segment in
    // ApplyShake.
    const float fade = s.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.f;
    r.shakes[static_cast<std::size_t>(i)] = direction * s.strength * fade;
  }
}

void Tweens::ApplyShake(Record& r, int loop, float progress) {
  // New shakes for each loop. The joint does not show, since every loop starts and ends at rest.
  if (loop != r.loop || r.shakes.empty()) DrawShakes(r);
  // Segments run from rest through each shake and back to rest.
  const int n = static_cast<int>(r.shakes.size());
  // Five shakes make 6 segments, so progress 0.5 gives s = 3: exactly at the third shake, about to
  // move to the fourth. At progress 1 the index is held at `n` and the fraction becomes 1, which
  // is rest.
  const float s = progress * static_cast<float>(n + 1);
  const int i = std::min(static_cast<int>(s), n);
  const Vec3 a = i == 0 ? Vec3(0.f) : r.shakes[static_cast<std::size_t>(i - 1)];
  const Vec3 b = i == n ? Vec3(0.f) : r.shakes[static_cast<std::size_t>(i)];
  const Vec3 offset = glm::mix(a, b, Evaluate(r.ease, s - static_cast<float>(i)));
  switch (r.channel) {
    case Channel::ShakePosition: r.transform->SetLocalPosition(r.from + offset); break;
    case Channel::ShakeRotation: r.transform->SetLocalRotation(r.fromRotation * EulerToQuat(offset)); break;
    default: r.transform->SetLocalScale(r.from + offset); break;
  }
}

// Brings a sequence to `time` within `loop`. A change of loop first plays out what was left of the
// previous one, so its last tweens reach their ends and its remaining callbacks run. Only Yoyo is
// told apart; Incremental replays like Restart.
bool Tweens::MoveSequence(std::uint32_t index, int loop, float time, std::uint32_t root) {
  Record& r = At(index);
  if (r.loop >= 0 && loop != r.loop) {
    // Finish the loop that was playing, in its direction; a restart then rewinds and plays its start again.
    const bool reversed = r.loopMode == LoopMode::Yoyo && r.loop % 2 == 1;
    if (!SweepSequence(index, reversed ? 0.f : r.duration, root)) return false;
    if (r.loopMode != LoopMode::Yoyo) {
      if (!SweepSequence(index, 0.f, root)) return false;
      // From exactly 0, the next sweep would not pass callbacks placed at 0; from before the start
      // it runs them again.
      r.time = kBeforeStart;
    }
  }
  return SweepSequence(index, time, root);
}

bool Tweens::SweepSequence(std::uint32_t index, float to, std::uint32_t root) {
  Record& r = At(index);
  const float from = r.time;
  if (to >= from) {
    // Forwards, in timeline order: every tween whose span the move touches, every callback it passes. The time
    // moves on once the sweep is done; a completion that interrupts it sweeps again from the same time, past the
    // callbacks that already ran.
    const std::size_t resume = std::exchange(r.resumeAt, 0);
    for (std::size_t i = 0; i < r.entries.size(); ++i) {
      const Record::Entry& e = r.entries[i];
      if (e.child == kNone) {
        // The start is excluded and the end included, so a callback on the border of two sweeps
        // runs in the first one only.
        if (i >= resume && from < e.start && e.start <= to) {
          r.resumeAt = i + 1;
          e.callback();
          if (Interrupted(root)) return false;
        }
      } else if (to >= e.start && from < e.start + Span(At(e.child))) {
        // A child starting at 1 with a span of 2 is still touched by a move from 2.9 to 3.2, and
        // Locate holds it at its end. The next move starts past 3 and leaves it alone.
        if (!Advance(e.child, to - e.start, true, root)) return false;
      }
    }
    r.resumeAt = 0;
    r.time = to;
  } else {
    r.time = to;
    // Backwards, in reverse order, so the earliest tween of a property leaves its value last.
    for (std::size_t i = r.entries.size(); i-- > 0;) {
      const Record::Entry& e = r.entries[i];
      if (e.child == kNone) continue;
      // The mirrored test: a child is rewound if the move began after its start and ends before
      // its end.
      if (from > e.start && to < e.start + Span(At(e.child))) {
        if (!Advance(e.child, to - e.start, false, root)) return false;
      }
    }
  }
  return true;
}

// --- ends and structure ---

std::uint32_t Tweens::RootOf(std::uint32_t index) const {
  while (At(index).parent != kNone) index = At(index).parent;
  return index;
}

// Expects an outermost index. A tween still waiting reads its starting value in Apply and jumps
// straight to the end, skipping the delay.
void Tweens::CompleteRoot(std::uint32_t index) {
  Record& r = At(index);
  if (!r.alive) return;
  if (r.busy) {
    // While the completion itself is running, a further Complete from its callbacks is dropped, so
    // the request cannot be left behind.
    if (!r.completing) r.completeRequested = true;
    return;
  }
  if (!TargetsAlive(r)) {
    Kill(index);
    return;
  }
  // The last loop when their number is fixed, so an incremental tween of 3 loops lands three
  // changes from its start; the current loop when endless.
  const int loop = r.loops > 0 ? r.loops - 1 : std::max(r.loop, 0);
  r.busy = r.completing = true;
  Apply(index, loop, 1.f, index);
  r.busy = r.completing = false;
  // One of the callbacks run by Apply may have killed it, and a killed tween must not report
  // completion.
  if (r.alive) Finish(index);
}

void Tweens::Finish(std::uint32_t index) {
  // Taken out and called after Kill, so that the callback finds the tween already inactive and can
  // start a new one in its place.
  std::function<void()> done = std::move(At(index).whenDone);
  Kill(index);
  if (done) done();
}

// Only marks records as dead, children included. Their callbacks and entries stay until Compact,
// because one of them may be the function that is calling this. The first test keeps a slot from
// entering `dead_` twice.
void Tweens::Kill(std::uint32_t index) {
  Record& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  ++r.generation;
  dead_.push_back(index);
  if (r.parent == kNone) activeDirty_ = true;
  for (const Record::Entry& e : r.entries)
    if (e.child != kNone) Kill(e.child);
}

int Tweens::KillAllOf(const Object& object, bool complete) {
  const detail::Life* life = object.Life().get();
  int count = 0;
  // The length is fixed first, because completion callbacks may add tweens; those are not
  // searched.
  const std::size_t n = active_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t index = active_[i];
    const Record& r = At(index);
    // Only outermost tweens are matched. A sequence has no target of its own, so it is found
    // through the object it was tied to.
    if (!r.alive || r.parent != kNone || (r.target.get() != life && r.link.get() != life)) continue;
    ++count;
    if (complete) {
      CompleteRoot(index);
    } else {
      Kill(index);
    }
  }
  return count;
}

std::size_t Tweens::Running() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [this](std::uint32_t i) {
    return At(i).alive && At(i).parent == kNone;
  }));
}

// Silently leaves the tween as it was when it cannot be taken. As `c` must have no parent, the
// only way it could contain this sequence is by being its root, so that one comparison rules out
// cycles.
void Tweens::AddToSequence(std::uint32_t sequence, const Tween& tween, float at, bool join) {
  Record& s = At(sequence);
  Record* c = Resolve(tween);
  // A sequence takes entries until it starts; a tween joins one sequence, never one inside itself, and not from
  // its own callbacks (it is being advanced, and may end, as a tween on its own).
  if (s.started || !c || tween.owner_ != this || c->parent != kNone || c->busy || RootOf(sequence) == tween.index_)
    return;
  // An endless child has no finite span to place the following entries after.
  if (c->loops < 0) c->loops = 1;
  c->parent = sequence;
  // The child leaves the list of outermost tweens at the next Compact; until then its parent makes
  // RunStage skip it.
  activeDirty_ = true;
  const float start = join ? s.lastStart : at;
  s.lastStart = start;
  // Inserts after entries with the same start, so ties keep the order in which they were added.
  auto pos = std::upper_bound(s.entries.begin(), s.entries.end(), start,
                              [](float t, const Record::Entry& e) { return t < e.start; });
  s.entries.insert(pos, Record::Entry{start, tween.index_, {}});
  // After a tween of 1 second, appending one with a delay of 0.5 and 2 loops of 1 second gives 1 +
  // 2.5 = 3.5.
  s.duration = std::max(s.duration, start + Span(*c));
}

void Tweens::AddCallback(std::uint32_t sequence, float at, std::function<void()> callback) {
  Record& s = At(sequence);
  // Entries must not shift once the sequence has started: a sweep holds references into them and
  // `resumeAt` counts them.
  if (s.started) return;
  auto pos = std::upper_bound(s.entries.begin(), s.entries.end(), at,
                              [](float t, const Record::Entry& e) { return t < e.start; });
  s.entries.insert(pos, Record::Entry{at, kNone, std::move(callback)});
  s.duration = std::max(s.duration, at);
}

// Must not run while a tween is being advanced. Cleaning the active list in the same pass that
// frees the slots keeps a reused slot from being listed twice.
void Tweens::Compact() {
  if (activeDirty_) {
    activeDirty_ = false;
    std::erase_if(active_, [this](std::uint32_t i) { return !At(i).alive || At(i).parent != kNone; });
  }
  for (std::uint32_t index : dead_) {
    Record& r = At(index);
    Record fresh;
    fresh.generation = r.generation;
    // Hands the two vectors on to the next user of the slot, so that their memory is reused once
    // they are emptied.
    fresh.shakes.swap(r.shakes);
    fresh.entries.swap(r.entries);
    fresh.shakes.clear();
    fresh.entries.clear();
    r = std::move(fresh);
    free_.push_back(index);
  }
  dead_.clear();
}

// --- handles ---

bool Tween::IsActive() const { return Tweens::Resolve(*this) != nullptr; }

Tween& Tween::Eased(Ease ease) {
  if (auto* r = Tweens::Resolve(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::Delayed(float seconds) {
  if (auto* r = Tweens::Resolve(*this)) r->delay = std::max(seconds, 0.f);
  return *this;
}

Tween& Tween::Repeated(int loops, LoopMode mode) {
  if (auto* r = Tweens::Resolve(*this)) {
    // Zero becomes a single pass, and anything below -1 means endless.
    r->loops = loops == 0 ? 1 : std::max(loops, -1);
    r->loopMode = mode;
  }
  return *this;
}

Tween& Tween::RealTime(bool unscaled) {
  if (auto* r = Tweens::Resolve(*this)) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::WhenDone(std::function<void()> callback) {
  if (auto* r = Tweens::Resolve(*this)) r->whenDone = std::move(callback);
  return *this;
}

Tween& Tween::WhenStepped(std::function<void()> callback) {
  if (auto* r = Tweens::Resolve(*this)) r->whenStepped = std::move(callback);
  return *this;
}

Tween& Tween::TiedTo(const Object& owner) {
  if (auto* r = Tweens::Resolve(*this)) r->link = owner.Life();
  return *this;
}

void Tween::Complete() {
  if (Tweens::Resolve(*this)) owner_->CompleteRoot(owner_->RootOf(index_));
}

void Tween::Kill() {
  // Killing just the child would leave its sequence with an entry for a slot that may be reused,
  // so the whole tree goes.
  if (Tweens::Resolve(*this)) owner_->Kill(owner_->RootOf(index_));
}

float Tween::Duration() const {
  auto* r = Tweens::Resolve(*this);
  return r ? r->duration : 0.f;
}

Sequence& Sequence::Append(Tween tween) {
  // The current duration is the end of the timeline, pauses and callbacks included.
  if (auto* r = Tweens::Resolve(*this)) owner_->AddToSequence(index_, tween, r->duration, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (Tweens::Resolve(*this)) owner_->AddToSequence(index_, tween, 0.f, true);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (Tweens::Resolve(*this)) owner_->AddToSequence(index_, tween, std::max(seconds, 0.f), false);
  return *this;
}

Sequence& Sequence::AppendCall(std::function<void()> callback) {
  if (auto* r = Tweens::Resolve(*this)) owner_->AddCallback(index_, r->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCall(float seconds, std::function<void()> callback) {
  if (Tweens::Resolve(*this)) owner_->AddCallback(index_, std::max(seconds, 0.f), std::move(callback));
  return *this;
}

Sequence& Sequence::AppendPause(float seconds) {
  // Only the length grows: the next Append starts after the gap, and a pause at the end delays
  // completion.
  if (auto* r = Tweens::Resolve(*this); r && !r->started) r->duration += std::max(seconds, 0.f);
  return *this;
}

}  // namespace engine
