/*
 * Checks that breaking a rule of the core API stops a debug build with a telling message, while
 * the calls meant for asking stay silent in a similar state. Each broken call runs in a child
 * process, so the stop ends only that process and the loop goes on to the next case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Status.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

#ifdef NDEBUG
constexpr bool kChecked = false;
#else
constexpr bool kChecked = true;
#endif

struct Broken {
  const char* name;
  std::function<void()> run;
  // Matched as a regular expression against the child's error output, so a part of the report is
  // enough.
  const char* message;  // what the failure report says
};

TEST(Preconditions, ABrokenPreconditionStopsADebugBuildWithItsReason) {
  if (!kChecked) GTEST_SKIP() << "assertions are compiled out of this build";
  // This style starts the test program anew for each death test instead of only forking it, which
  // avoids trouble with threads that are already running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Broken cases[] = {
      {"dead reference", [] {
         World world;
         SceneObject& o = world.CreateObject("gone");
         Ref<SceneObject> ref(&o);
         world.Destroy(o);
         world.Frame(0.f);
         static_cast<void>(ref->Name());
       }, "target is none or gone"},
      {"empty reference", [] { static_cast<void>(*Ref<SceneObject>()); }, "target is none or gone"},
      {"parent cycle", [] {
         World world;
         SceneObject& a = world.CreateObject("a");
         SceneObject& b = world.CreateObject("b", &a);
         a.SetParent(&b);
       }, "own ancestor"},
      {"parent in another world", [] {
         World one, two;
         one.CreateObject("a").SetParent(&two.CreateObject("b"));
       }, "another world"},
      {"destroy another world's object", [] {
         World one, two;
         two.Destroy(one.CreateObject("a"));
       }, "another world"},
      {"no world", [] { static_cast<void>(World::Current()); }, "no world"},
      {"value of a failed result",
       [] { static_cast<void>(Result<int>(Status::Failure("no")).Value()); }, "failed result"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.run(), c.message) << c.name;
}

TEST(Preconditions, ATestedReferenceAndTheNewestWorldQueryStaySilent) {
  // Holds only if no earlier test in the process left a world alive.
  EXPECT_EQ(World::Newest(), nullptr);
  World world;
  SceneObject& o = world.CreateObject("o");
  Ref<SceneObject> ref(&o);
  world.Destroy(o);
  world.Frame(0.f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(World::Current(), &world);
}

}  // namespace
