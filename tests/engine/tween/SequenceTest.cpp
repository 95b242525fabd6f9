/*
 * Plays sequences of tweens in frames of 1/16 s and compares what their parts have written at
 * chosen times. A tween handed to Append, Join or Insert becomes a part, driven by the sequence's
 * one timeline together with its calls and pauses. Most variables start at -1, outside the ramps'
 * range, so a part that has not played yet can be told from one at its start. The callbacks write
 * to locals of the test by reference, so those must outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/engine/tween/TweenWorld.h"

using namespace engine;
using tweentest::kFrame;
using tweentest::TweenWorld;

namespace {

class TweenSequences : public TweenWorld {
 protected:
  // A linear 0 → 1 float written into `out`.
  Tween Ramp(float& out, float duration) {
    // Linear, so the value equals the share of the duration that has passed and the tests can
    // state it directly.
    return tweens.Float(0.f, 1.f, duration, [&out](float v) { out = v; }).Eased(Ease::Linear);
  }
};

TEST_F(TweenSequences, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
  float a = -1.f, b = -1.f, c = -1.f, d = -1.f;
  int completions = 0;
  Sequence s = tweens.MakeSequence();
  // Join starts b together with a, Append starts c where the timeline ends so far, and Insert
  // takes an absolute time. That puts a at 0 to 1 s, b at 0 to 0.5, c at 1 to 2 and d at 0.5 to
  // 2.5, which makes d the part that sets the duration.
  s.Append(Ramp(a, 1.f)).Join(Ramp(b, 0.5f)).Append(Ramp(c, 1.f)).Insert(0.5f, Ramp(d, 2.f));
  s.WhenDone([&] { ++completions; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(tweens.Running(), 1u);  // the parts play only as parts

  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(c, -1.f);
  EXPECT_EQ(d, -1.f);

  Run(1.25f);  // 1.5 s
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 1.f);
  // At 1.5 s c is half-way through its second, and d has played (1.5 - 0.5) / 2 = 0.5 of its
  // length.
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_FLOAT_EQ(d, 0.5f);

  Run(1.f);  // 2.5 s
  EXPECT_FLOAT_EQ(c, 1.f);
  EXPECT_FLOAT_EQ(d, 1.f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequences, EachPartReadsItsStartWhenTheTimelineReachesIt) {
  // Offsets one after the other and back, as a camera move that returns where it began.
  const Vec3 o{1.f, 10.f, -8.f}, first{2.f, 16.f, 10.f}, second{-6.f, 14.f, 3.f};
  transform.SetPosition(o);
  Sequence s = tweens.MakeSequence();
  // All three moves are made while the object stands at o. Had they read their start then, the
  // second would set out from o and not from first, and the third would go from o to o.
  s.Append(tweens.Move(transform, first, 1.f).Eased(Ease::Linear))
      .Append(tweens.Move(transform, second, 1.f).Eased(Ease::Linear))
      .Append(tweens.Move(transform, o, 0.75f).Eased(Ease::Linear));
  // Half a second into the second leg, hence the midpoint of first and second. The next run
  // reaches 2.75 s, the sum of the three durations.
  Run(1.5f);
  const Vec3 mid = (first + second) * 0.5f;
  EXPECT_NEAR(glm::length(transform.Position() - mid), 0.f, 1e-4f);
  Run(1.25f);
  EXPECT_NEAR(glm::length(transform.Position() - o), 0.f, 1e-4f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, CallbacksRunWhenTheTimelinePassesThem) {
  std::vector<std::pair<std::string, double>> calls;
  // The time noted is the world's clock in the frame that runs the call. Frames of 1/16 s add up
  // without rounding, which is why the times below can be compared exactly.
  auto note = [&](const char* what) { return [&calls, what, this] { calls.emplace_back(what, world.GetTime().time); }; };
  float x = 0.f;
  Sequence s = tweens.MakeSequence();
  s.AppendCall(note("start"))
      .Append(Ramp(x, 0.5f))
      .AppendCall(note("after"))
      .AppendPause(0.25f)
      .InsertCall(0.25f, note("quarter"));
  s.WhenDone(note("done"));
  Run(1.f);
  // A call at time 0 waits for the first frame and so is noted at 1/16 = 0.0625. The calls come in
  // timeline order, not in the order they were added, and the pause moves the end from 0.5 to
  // 0.75.
  const std::vector<std::pair<std::string, double>> expected = {
      {"start", 0.0625}, {"quarter", 0.25}, {"after", 0.5}, {"done", 0.75}};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenSequences, AYoyoSequenceZoomsInAndBackThenCompletesOnce) {
  float fov = 60.f;
  int completions = 0;
  Sequence s = tweens.MakeSequence();
  s.Append(tweens.Float(60.f, 54.f, 0.25f, [&](float v) { fov = v; }).Eased(Ease::InOutSine));
  s.Repeated(2, LoopMode::Yoyo).WhenDone([&] { ++completions; });
  Run(0.25f);
  EXPECT_FLOAT_EQ(fov, 54.f);
  Run(0.125f);
  // Half-way back at 0.375 s: InOutSine gives 0.5 there, so the value is midway between 54 and 60.
  EXPECT_NEAR(fov, 57.f, 1e-4f);
  Run(0.125f);
  EXPECT_FLOAT_EQ(fov, 60.f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequences, CompleteRunsWhatIsLeftOnceAndKillRunsNothing) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    float a = -1.f, b = -1.f;
    int passed = 0, completions = 0;
    Sequence s = tweens.MakeSequence();
    s.Append(Ramp(a, 1.f)).AppendCall([&] { ++passed; }).Append(Ramp(b, 1.f));
    s.WhenDone([&] { ++completions; });
    Run(0.5f);
    if (complete) {
      s.Complete();
    } else {
      s.Kill();
    }
    // The sequence has already ended, so neither call may run a callback again or move a value.
    s.Complete();
    s.Kill();
    Run(2.f);
    EXPECT_FALSE(s.IsActive());
    // Completing takes both ramps to their ends and passes the call between them. Killing at 0.5 s
    // leaves a half-way and b untouched.
    EXPECT_FLOAT_EQ(a, complete ? 1.f : 0.5f);
    EXPECT_FLOAT_EQ(b, complete ? 1.f : -1.f);
    EXPECT_EQ(passed, complete ? 1 : 0);
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweenSequences, APartCompletingTheSequenceFromItsOwnCallbackStillPassesTheCallsDueThatFrame) {
  float a = -1.f, b = -1.f;
  int passed = 0, completions = 0;
  Tween part = Ramp(a, 1.f);
  // Completing a part completes the sequence it belongs to, here while that sequence is in the
  // middle of a step. That is why b is at 1 after only one of the two seconds.
  part.WhenDone([&part] { part.Complete(); });
  Sequence s = tweens.MakeSequence();
  s.Append(part).AppendCall([&] { ++passed; }).Append(Ramp(b, 1.f));
  s.WhenDone([&] { ++completions; });
  Run(1.f);  // the part ends, and the call after it is due, in the last of these frames
  EXPECT_FALSE(s.IsActive());
  EXPECT_FLOAT_EQ(a, 1.f);
  EXPECT_FLOAT_EQ(b, 1.f);
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSequences, ATweenAppendedFromItsOwnCallbackStaysOutAndLeavesLaterTweensAlone) {
  float a = -1.f, b = -1.f;
  Sequence s;
  // As long as a single frame, so the step that tries to append the tween is also its last.
  Tween part = Ramp(a, kFrame);  // steps and ends in one frame
  part.WhenStepped([&] {
    s = tweens.MakeSequence();
    s.Append(part);
  });
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(a, 1.f);
  // Made once part has ended. If the refused append had left something behind in the sequence, it
  // could show up as a disturbed run of this tween.
  Tween later = Ramp(b, 1.f);
  Run(0.5f);
  EXPECT_TRUE(later.IsActive());
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenSequences, RestartLoopsRewindEveryPartBeforePlayingAgain) {
  Sequence s = tweens.MakeSequence();
  s.Append(tweens.Move(transform, {1.f, 0.f, 0.f}, 0.5f).Eased(Ease::Linear))
      .Append(tweens.Move(transform, {1.f, 1.f, 0.f}, 0.5f).Eased(Ease::Linear));
  s.Repeated(2, LoopMode::Restart);
  Run(1.25f);  // a quarter into the second loop
  // The first loop left the object at (1, 1). For y to be 0 here, the second move must have been
  // undone as well, although its turn in this loop has not come yet.
  EXPECT_NEAR(transform.Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(transform.Position().y, 0.f, 1e-5f);
  Run(1.f);
  EXPECT_EQ(transform.Position(), Vec3(1.f, 1.f, 0.f));
}

TEST_F(TweenSequences, APartWhoseTargetIsGoneIsSkippedAndTheRestPlays) {
  SceneObject& other = world.CreateObject("other");
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completed" : "played out");
    other.GetTransform().SetPosition(Vec3(0.f));
    SceneObject& doomed = world.CreateObject("doomed");
    int completions = 0, lostCallbacks = 0;
    Sequence s = tweens.MakeSequence();
    // The two moves of the doomed object cover 0 to 0.5 s and 0 to 1 s, so the last move plays
    // from 1 to 1.5 s. It keeps that place after the others are gone.
    s.Append(tweens.Move(doomed.GetTransform(), {1.f, 0.f, 0.f}, 0.5f).WhenDone([&] { ++lostCallbacks; }))
        .Join(tweens.Move(doomed.GetTransform(), {0.f, 1.f, 0.f}, 1.f).WhenStepped([&] { ++lostCallbacks; }))
        .Append(tweens.Move(other.GetTransform(), {2.f, 0.f, 0.f}, 0.5f));
    s.WhenDone([&] { ++completions; });
    Run(0.25f);
    // The stepped callback ran rightly while the target was alive; only calls from here on count
    // as lost.
    lostCallbacks = 0;
    world.Destroy(doomed);
    world.Frame(kFrame);  // out of play at once, though it exists to the end of this frame
    Run(0.125f);
    if (complete) s.Complete();
    Run(1.5f);
    EXPECT_EQ(other.GetTransform().Position(), Vec3(2.f, 0.f, 0.f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(lostCallbacks, 0);  // the parts of a gone target die without their callbacks
  }
}

TEST_F(TweenSequences, StoppingAPartStopsTheWholeSequence) {
  float a = -1.f;
  Tween part = Ramp(a, 1.f);
  Sequence s = tweens.MakeSequence();
  s.Append(part);
  Run(0.25f);
  // The handle still reaches the tween inside the sequence, and stopping it ends the whole
  // timeline rather than leaving a gap.
  part.Kill();
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(part.IsActive());
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);
}

}  // namespace
