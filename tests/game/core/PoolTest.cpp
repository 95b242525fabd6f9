/*
 * Takes copies from a template, returns them and takes them again, checking after each step the
 * copies themselves, the queue of idle ones or the list of active ones. The fixture sets up three
 * templates: one with a counting probe, one with a timed effect and one with no component. Tests
 * advance the world by hand, because destruction, the later warmup copies and timed returns come
 * about only as frames pass. The last test leaves the pool aside and measures the list shuffle.
 */
#include "src/core/BaseEffect.h"
#include "src/core/InvokeHandler.h"
#include "src/core/ListExtensions.h"
#include "src/core/Pool.h"
#include "tests/game/core/GameFixture.h"

using Client::Scripts::BaseEffect;
using Client::Scripts::BaseEntity;
using gametest::GameFixture;

namespace {

// A poolable entity that counts how often the pool prepared it.
class PoolProbe : public BaseEntity {
  ENGINE_COMPONENT(PoolProbe)

 public:
  void PrepareAfterPool() override { ++prepared; }
  int prepared = 0;
};
ENGINE_REGISTER_COMPONENT(PoolProbe);

class PoolTest : public GameFixture {
 protected:
  PoolTest() {
    world.CreateObject("Scheduler").AddComponent<InvokeHandler>();
    // The probe template is inactive, so an active copy shows that the pool switched it on. The
    // plain template has no component that Get could hand back.
    UseContent({{"probe.json", R"({"name": "Probe", "active": false, "components": [{"type": "PoolProbe"}]})"},
                {"effect.json", R"({"name": "Spark", "components": [{"type": "BaseEffect", "_killIn": 2}]})"},
                {"plain.json", R"({"name": "Plain"})"}});
    probe = LoadTemplate("probe.json");
    effect = LoadTemplate("effect.json");
    plain = LoadTemplate("plain.json");
  }
  void Frames(int n) {
    // Half-second steps add up exactly in floating point, so four frames put the clock at 2 and a
    // timed return due then falls on that very frame.
    for (int i = 0; i < n; ++i) world.Frame(0.5f);
  }
  Pool::TemplatePtr probe, effect, plain;
};

TEST_F(PoolTest, AReturnedCopyIsHandedOutAgainAtTheNewPosition) {
  PoolProbe* first = Pool::Get<PoolProbe>({1.f, 0.f, 0.f}, probe);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Owner().IsActiveSelf());
  EXPECT_EQ(first->Original(), probe);
  EXPECT_EQ(first->prepared, 1);
  EXPECT_EQ(first->GetTransform().Position(), engine::Vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(Pool::ActiveObjects().size(), 1u);

  first->MoveToPool();
  EXPECT_FALSE(first->Owner().IsActiveSelf());
  EXPECT_EQ(Pool::QueuedCount(probe), 1u);
  EXPECT_TRUE(Pool::ActiveObjects().empty());

  PoolProbe* again = Pool::Get<PoolProbe>({0.f, 0.f, 5.f}, probe);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->Owner().IsActiveSelf());
  // Preparation runs on every hand-out, new or reused: once for the first Get, once more here.
  EXPECT_EQ(again->prepared, 2);
  EXPECT_EQ(again->GetTransform().Position(), engine::Vec3(0.f, 0.f, 5.f));
  EXPECT_EQ(Pool::QueuedCount(probe), 0u);
}

TEST_F(PoolTest, AQueuedCopyThatIsGoneOrActiveAgainIsDroppedForANewOne) {
  PoolProbe* gone = Pool::Get<PoolProbe>({}, probe);
  PoolProbe* stolen = Pool::Get<PoolProbe>({}, probe);
  gone->MoveToPool();
  stolen->MoveToPool();
  world.Destroy(gone->Owner());
  // Activated behind the pool's back while its entry is still queued; handing it out now would
  // give one object two users.
  stolen->Owner().SetActive(true);
  // A frame of zero length completes the destruction without moving the clock.
  world.Frame(0.f);
  // The two calls together use up both stale entries. Neither result is compared with `gone`,
  // whose address a new copy may have taken.
  PoolProbe* a = Pool::Get<PoolProbe>({}, probe);
  PoolProbe* b = Pool::Get<PoolProbe>({}, probe);
  EXPECT_NE(a, stolen);
  EXPECT_NE(b, stolen);
  EXPECT_NE(a, b);
  EXPECT_EQ(Pool::QueuedCount(probe), 0u);
}

TEST_F(PoolTest, AFullQueueDestroysTheReturnedCopy) {
  std::vector<PoolProbe*> copies;
  // The `<=` makes one copy more than the queue can hold, so the last return finds it full.
  for (std::size_t i = 0; i <= Pool::maxPoolAmount; ++i) copies.push_back(Pool::Get<PoolProbe>({}, probe));
  for (PoolProbe* p : copies) p->MoveToPool();
  EXPECT_EQ(Pool::QueuedCount(probe), Pool::maxPoolAmount);
  EXPECT_TRUE(Pool::ActiveObjects().empty());
  // Destruction waits for the end of the frame, so the copy can still be reached here; the
  // reference then tells when it is gone.
  engine::Ref<engine::SceneObject> last(&copies.back()->Owner());
  world.Frame(0.f);
  EXPECT_FALSE(last);
}

TEST_F(PoolTest, WarmupQueuesOneCopyAtOnceAndOneMorePerFrame) {
  Pool::Warmup(probe, 3);
  EXPECT_EQ(Pool::QueuedCount(probe), 1u);
  Frames(1);
  EXPECT_EQ(Pool::QueuedCount(probe), 2u);
  // Four more frames add just one copy, since the requested three include the one made at once.
  Frames(4);
  EXPECT_EQ(Pool::QueuedCount(probe), 3u);
  EXPECT_TRUE(Pool::ActiveObjects().empty());
  Pool::Warmup(nullptr, 3);
  EXPECT_EQ(world.Roots().size(), 5u) << "the scheduler, the pool's own object and three copies";
}

TEST_F(PoolTest, TakeAllReturnsEveryHandedOutPoolableCopy) {
  Pool::Get<BaseEffect>({}, effect);
  Pool::Get<BaseEffect>({}, effect);
  // The result is null, yet the object was created and stays listed as active; having nothing to
  // return, it is also what TakeAll leaves behind.
  EXPECT_EQ(Pool::Get<PoolProbe>({}, plain), nullptr);
  Pool::TakeAll();
  EXPECT_EQ(Pool::QueuedCount(effect), 2u);
  ASSERT_EQ(Pool::ActiveObjects().size(), 1u);
  EXPECT_EQ(Pool::ActiveObjects().front()->Name(), "Plain");
}

TEST_F(PoolTest, ClearPoolDestroysOnlyQueuedCopies) {
  PoolProbe* out = Pool::Get<PoolProbe>({}, probe);
  PoolProbe* in = Pool::Get<PoolProbe>({}, probe);
  in->MoveToPool();
  // After the frame `in` dangles, so the checks go through references that turn empty with their
  // object.
  engine::Ref<PoolProbe> outRef(out), inRef(in);
  Pool::ClearPool();
  world.Frame(0.f);
  EXPECT_FALSE(inRef);
  ASSERT_TRUE(outRef);
  EXPECT_TRUE(out->Owner().IsActiveSelf());
  EXPECT_EQ(Pool::ActiveObjects().size(), 1u);
  EXPECT_EQ(Pool::QueuedCount(probe), 0u);
}

TEST_F(PoolTest, AnEffectReturnsItselfAfterItsTimeAndAnEarlyReturnDropsThePendingOne) {
  BaseEffect* spark = Pool::Get<BaseEffect>({}, effect);
  Frames(3);  // clock 1.5
  EXPECT_TRUE(spark->Owner().IsActiveSelf());
  Frames(1);  // clock 2
  EXPECT_FALSE(spark->Owner().IsActiveSelf());
  EXPECT_EQ(Pool::QueuedCount(effect), 1u);

  EXPECT_EQ(Pool::Get<BaseEffect>({}, effect), spark);  // due back at 4
  Frames(1);
  spark->MoveToPool();                                   // early, at 2.5
  EXPECT_EQ(Pool::Get<BaseEffect>({}, effect), spark);  // due back at 4.5
  // The return scheduled by the second hand-out would have fired here, at 4. The effect is still
  // active, so returning it at 2.5 cancelled that call.
  Frames(3);                                             // clock 4
  EXPECT_TRUE(spark->Owner().IsActiveSelf());
  Frames(1);                                             // clock 4.5
  EXPECT_FALSE(spark->Owner().IsActiveSelf());
}

TEST(PoolShuffle, OneElementStaysAndTwoSwapAboutHalfTheTime) {
  using Client::Scripts::Helpers::Extensions::ListExtensions;
  engine::StaticReset::RunAll();
  std::vector<int> one{7};
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> two{1, 2};
    ListExtensions::Shuffle(two);
    if (two.front() == 2) ++swapped;
  }
  // A fair shuffle swaps about 1000 times in 2000 with a standard deviation near 22, so these
  // bounds lie more than four deviations away.
  EXPECT_GT(swapped, 900);
  EXPECT_LT(swapped, 1100);
}

}  // namespace
