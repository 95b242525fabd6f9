// Pulses reach the phone's feedback service through a library loaded at run time; tests load a stand-in
// (FakeFeedback.cpp) that notes each call.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PhoneFeedback.h"

using namespace engine;

namespace {

// The stand-in's own controls, from the same loaded copy that PhoneFeedback::Open finds.
class PhoneFeedbackTest : public testing::Test {
 protected:
  void SetUp() override {
    // The loader hands out one copy per library name, so this handle and the one inside
    // PhoneFeedback::Open share the same globals. Holding it through the test keeps that copy
    // loaded, and its journal readable, after the motor has gone.
    library_ = dlopen(FAKE_FEEDBACK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    // Globals last as long as the library stays loaded, so calls noted by an earlier test in the
    // same process would otherwise show up here.
    Call("fake_feedback_reset");
  }
  // The name must be that of an exported function with no arguments and no result: the lookup is
  // not checked before the call.
  void Call(const char* control) { reinterpret_cast<void (*)()>(dlsym(library_, control))(); }
  std::string Journal() { return reinterpret_cast<const char* (*)()>(dlsym(library_, "fake_feedback_journal"))(); }

  void* library_ = nullptr;
};

TEST_F(PhoneFeedbackTest, EachPulseAsksForItsEventInTheQuietProfileWithoutWaiting) {
  World world;
  Haptics haptics(world);
  auto feedback = PhoneFeedback::Open("org.example.Game", FAKE_FEEDBACK_LIBRARY);
  ASSERT_TRUE(feedback) << feedback.GetStatus().ToString();
  // Haptics owns the motor from here until the end of the test, which is why the journal below has
  // no "uninit".
  haptics.SetMotor(std::move(*feedback));
  haptics.PulseMedium();
  haptics.TickLight();
  // The whole text is compared, so an extra or reordered call fails too. Medium maps to
  // button-pressed and Light to button-released.
  EXPECT_EQ(Journal(),
            "init org.example.Game\n"
            "take waiting events\n"
            "button-pressed profile quiet\nbutton-pressed triggered\nbutton-pressed released\n"
            "take waiting events\n"
            "button-released profile quiet\nbutton-released triggered\nbutton-released released\n");
  ASSERT_EQ(haptics.Pulses().size(), 2u) << "a felt pulse is recorded as well";
  EXPECT_EQ(haptics.Pulses()[0].strength, HapticStrength::Medium);
  EXPECT_EQ(haptics.Pulses()[1].strength, HapticStrength::Light);
}

TEST_F(PhoneFeedbackTest, LeavesTheServiceWhenTheMotorGoes) {
  {
    // The scope ends the motor's life before the journal is read.
    auto feedback = PhoneFeedback::Open("org.example.Game", FAKE_FEEDBACK_LIBRARY);
    ASSERT_TRUE(feedback);
  }
  EXPECT_EQ(Journal(), "init org.example.Game\nuninit\n");
}

TEST_F(PhoneFeedbackTest, FailsWithTheReasonWhereThereIsNoServiceOrNoLibrary) {
  // This has to come before Open, which is where the service is first called.
  Call("fake_feedback_refuse");
  auto refused = PhoneFeedback::Open("org.example.Game", FAKE_FEEDBACK_LIBRARY);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.GetStatus().What(), "no feedback service");
  EXPECT_EQ(refused.GetStatus().Why(), "no session bus");

  auto missing = PhoneFeedback::Open("org.example.Game", "libno-such-feedback.so.0");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.GetStatus().What(), "no feedback library");

  // A library that loads but has none of the feedback functions.
  auto lacking = PhoneFeedback::Open("org.example.Game", "libdl.so.2");
  ASSERT_FALSE(lacking);
  // The reason is the name of the function that could not be found.
  EXPECT_EQ(lacking.GetStatus().Why(), "lfb_init");
}

}  // namespace
