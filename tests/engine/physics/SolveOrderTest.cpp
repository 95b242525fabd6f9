// A pile of crates knocked over by a pusher comes to rest in the same poses, bit for bit, whatever else the world
// holds apart from it: bodies bouncing elsewhere, colliders that came and went, bodies without a volume passing
// through the pile. And in the same poses in every build of the same platform.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::SceneObject;

// The poses of the crates, in the order they were made.
using Poses = std::vector<std::pair<Vec3, engine::Quat>>;

struct Pile {
  Scene s;
  std::vector<SceneObject*> crates;
  SceneObject* pusher = nullptr;
  std::vector<SceneObject*> others;  // what else the world holds

  void Build() {
    s.Box(s.Object("Floor", Vec3(0.f, -0.5f, 0.f)), false, Vec3(20.f, 1.f, 20.f));
    for (int i = 0; i < 8; ++i) {
      SceneObject& crate = s.Object("Crate", Vec3(0.07f * static_cast<float>(i % 3), 0.5f + 1.01f * static_cast<float>(i),
                                                  0.05f * static_cast<float>(i % 2)));
      s.Body(crate, false, 2.f);
      s.Box(crate);
      crates.push_back(&crate);
    }
    pusher = &s.Object("Pusher", Vec3(-3.f, 1.f, 0.f));
    s.Body(*pusher, true);
    s.Box(*pusher, false, Vec3(0.5f, 2.f, 2.f));
  }
  // One step with the pusher a little further into the pile.
  void Step(int i) {
    pusher->GetTransform().SetPosition(Vec3(-3.f + 0.03f * static_cast<float>(i), 1.f, 0.f));
    s.Step();
  }
  Poses Rest() const {
    Poses poses;
    for (const SceneObject* c : crates) poses.emplace_back(c->GetTransform().Position(), c->GetTransform().Rotation());
    return poses;
  }
};

constexpr int kSteps = 150;

// What else happens in the world: `before` runs before the pile is built, `during` before each of its steps.
struct Company {
  const char* name;
  std::function<void(Pile&)> before;
  std::function<void(Pile&, int step)> during;
};
void PrintTo(const Company& c, std::ostream* os) { *os << c.name; }

// Balls bouncing on their own floor far from the pile, making and dropping contacts of their own.
void Bouncers(Pile& p) {
  p.s.Box(p.s.Object("FarFloor", Vec3(40.f, -0.5f, 0.f)), false, Vec3(10.f, 1.f, 10.f));
  for (int i = 0; i < 6; ++i) {
    SceneObject& ball = p.s.Object("Ball", Vec3(36.f + 1.5f * static_cast<float>(i), 0.6f + 0.4f * static_cast<float>(i), 0.f));
    p.s.Body(ball, false);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  }
}

const Company kCompany[] = {
    {"BallsBouncingElsewhere", Bouncers, nullptr},
    {"CollidersThatCameAndWent",
     [](Pile& p) {
       for (int i = 0; i < 30; ++i) p.others.push_back(&p.s.Object("Far", Vec3(-30.f, 0.5f, 2.f * static_cast<float>(i))));
       for (SceneObject* far : p.others) p.s.Box(*far);
     },
     [](Pile& p, int step) {
       if (step % 10 != 0) return;
       p.s.world.Destroy(*p.others[static_cast<std::size_t>(step / 10)]);
       p.s.Box(p.s.Object("Late", Vec3(30.f, 0.5f, static_cast<float>(step))));
     }},
    {"BodiesWithoutAVolumeThroughThePile", nullptr,
     [](Pile& p, int step) {
       if (step == 0)
         for (int i = 0; i < 12; ++i) p.others.push_back(&p.s.Object("Bone", Vec3(0.f)));
       if (step == 0)
         for (SceneObject* bone : p.others) p.s.Body(*bone, true);
       for (std::size_t i = 0; i < p.others.size(); ++i)
         p.others[i]->GetTransform().SetPosition(
             Vec3(std::sin(0.1f * static_cast<float>(step) + static_cast<float>(i)), 0.3f * static_cast<float>(i), 0.f));
     }},
};

Poses Play(const Company* company) {
  Pile p;
  if (company && company->before) company->before(p);
  p.Build();
  for (int i = 0; i < kSteps; ++i) {
    if (company && company->during) company->during(p, i);
    p.Step(i);
  }
  return p.Rest();
}

bool SameBits(const Poses& a, const Poses& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Poses::value_type)) == 0;
}

class SolveOrder : public testing::TestWithParam<Company> {};

TEST_P(SolveOrder, APileFallsTheSameWhateverElseTheWorldHolds) {
  const Poses alone = Play(nullptr);
  ASSERT_GT(alone.front().first.x, 0.5f) << "the pusher knocks the pile over";
  EXPECT_TRUE(SameBits(Play(&GetParam()), alone));
}

// FNV-1a over the poses' bytes.
std::uint64_t Digest(const Poses& poses) {
  std::uint64_t h = 14695981039346656037ull;
  const auto* bytes = reinterpret_cast<const unsigned char*>(poses.data());
  for (std::size_t i = 0; i < poses.size() * sizeof(Poses::value_type); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

// Debug and release builds, sanitizers or not, come to the very same poses: what the physics computes does not hang
// on the optimiser. The digest was taken on x86-64 and holds until the solve itself changes; another processor
// rounds differently in the last digits.
TEST(SolveOrders, APileComesToRestInTheSamePosesInEveryBuild) {
  const std::uint64_t digest = Digest(Play(nullptr));
#if defined(__x86_64__)
  EXPECT_EQ(digest, 12549153831013665800ull);
#else
  GTEST_SKIP() << "the digest was taken on x86-64; here it is " << digest;
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SolveOrder, testing::ValuesIn(kCompany),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
