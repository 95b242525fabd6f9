// A line drawn from the lead over the floor becomes markers that the lead walks point by point, seen through the
// pointer under a camera looking straight down, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "src/characters/HandWritePath.h"
#include "tests/game/characters/InmateFixture.h"

namespace chartest {
namespace {

using Client::Scripts::HandWritePath;
using engine::Vec2;

const Vec3 kLeadStart{-3.f, 0.f, -6.f};
const Vec3 kOffFloor{8.f, 0.f, 0.f};  // beyond the east wall, where no floor lies

struct Marker {
  Vec3 position;
  Vec3 forward;
};

class PathFixture : public InmateFixture {
 protected:
  // The drawn-path control (its markers are "Mark" and "FinishMark"), then a level with a lead, a free prisoner
  // and `walls`, under a camera 30 units up looking straight down (screen right is +X, screen up +Z); play started.
  void Load(bool handWrite = true, const std::string& walls = "") {
    extraFiles["templates/mark.json"] = R"({"name": "Mark"})";
    extraFiles["templates/finish.json"] = R"({"name": "FinishMark"})";
    extraFiles["scenes/path.json"] = R"({"name": "Path", "components": [{"type": "HandWritePath",
        "_pathPoint": "templates/mark.json", "_finishPoint": "templates/finish.json"}]})";
    UseContent(extraFiles);
    auto path = LoadTemplate("scenes/path.json");
    ASSERT_TRUE(path);
    engine::Instantiate(world, *path);
    auto& l = MakeListener("Walks");
    HandWritePath::OnPathComplete.Sub(&l, [this](const std::vector<Vec3>& points) { walked.push_back(points); });
    LoadLevel(Inmate("Lead", kLeadStart, R"("IsLead": true)") + "," +
                  Inmate("Second", {4.f, 0.f, 8.f}, R"("IsFree": true)") + (walls.empty() ? "" : "," + walls),
              Vec3(0.f),
              std::string(R"("_leadPlayer": "@Lead:BasePlayer", "_isHandWriteMoving": )") +
                  (handWrite ? "true" : "false"));
    engine::Transform& camera = world.Find("MainCamera")->GetTransform();
    camera.SetPosition({0.f, 30.f, 0.f});
    camera.SetEuler({90.f, 0.f, 0.f});
    GameManager::IsGameStarted.Value(true);
    Frames(1);
  }

  Vec2 Screen(const Vec3& world) const {
    return Vec2(this->world.Find("MainCamera")->GetComponent<engine::MainCamera>()->ScreenFromWorld(world));
  }
  // The finger goes down, moves or comes up over `at` (a floor point), each followed by one frame.
  void Touch(const Vec3& at) {
    Pointer().Press(Screen(at));
    Frames(1);
  }
  void Drag(const Vec3& to) {
    Pointer().MoveTo(Screen(to));
    Frames(1);
  }
  void Lift() {
    Pointer().Release();
    Frames(1);
  }
  // Moves the finger to `at` and lifts it there in the same frame.
  void LiftAt(const Vec3& at) {
    Pointer().MoveTo(Screen(at));
    Lift();
  }
  // Presses 0.5 from the lead and drags through `stops`, each reached in one frame.
  void Draw(const std::vector<Vec3>& stops) {
    Touch(Lead() + Vec3(0.5f, 0.f, 0.f));
    for (const Vec3& stop : stops) Drag(stop);
  }

  Vec3 Lead() { return InLevel("Lead").GetTransform().Position(); }
  std::vector<Marker> Markers(const std::string& name) const {
    std::vector<Marker> out;
    for (auto& root : world.Roots())
      if (root->Name() == name) out.push_back({root->GetTransform().Position(), root->GetTransform().Forward()});
    return out;
  }
  std::size_t Count(const std::string& name) const { return Markers(name).size(); }
  bool Halted(const std::string& name) { return !Agent(name).HasPath() && Agent(name).IsStopped(); }
  bool WalkDone() { return !walked.empty(); }

  std::vector<std::vector<Vec3>> walked;  // the point lists of completed walks
};

// A drawn point matches the floor point under the finger within 0.25 across the floor: the floor is found on the
// line from the camera to just below the finger's point, a little short of it.
bool Near(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)) < 0.25f; }
// `m` faces from `from` to where it stands.
void ExpectFacingFrom(const Marker& m, const Vec3& from) {
  const Vec3 expected = glm::normalize(m.position - from);
  EXPECT_NEAR(glm::dot(m.forward, expected), 1.f, 1e-4f);
}

struct GateCase {
  const char* name;
  bool handWrite;
  bool started;
  bool canMove;
  bool gameOver;
  bool afterDeath;
};

class PathGate : public PathFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(PathGate, NothingRespondsToThePointerUnlessDrawingIsEnabledPermittedAndPlayIsOn) {
  const GateCase& c = GetParam();
  Load(c.handWrite);
  if (c.afterDeath) Player("Second").Death();
  GameManager::IsGameStarted.Value(c.started);
  GameManager::CanMovePlayer.Value(c.canMove);
  GameManager::IsGameOver = c.gameOver;
  Draw({Lead() + Vec3(0.f, 0.f, 1.6f), Lead() + Vec3(0.f, 0.f, 3.2f)});
  Lift();
  const bool drawn = Count("Mark") + Count("FinishMark") > 0;
  const bool responds = c.handWrite && c.started && c.canMove && !c.gameOver && !c.afterDeath;
  EXPECT_EQ(drawn, responds);
  EXPECT_EQ(Agent("Lead").HasPath(), responds);
}

INSTANTIATE_TEST_SUITE_P(Flags, PathGate,
                         ::testing::Values(GateCase{"Playing", true, true, true, false, false},
                                           GateCase{"DragLevel", false, true, true, false, false},
                                           GateCase{"NotStarted", true, false, true, false, false},
                                           GateCase{"MovementForbidden", true, true, false, false, false},
                                           GateCase{"GameOver", true, true, true, true, false},
                                           GateCase{"AfterAnyDeath", true, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PressCase {
  float distance;            // from the lead, along +Z
  std::size_t points;        // in the walked list, the lift at the press point included
  bool draws;
};

class PathPress : public PathFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PathPress, APressBeginsADrawingOnlyNearTheLeadAndClearsThePreviousMarkersEitherWay) {
  Load();
  // A drawing left on screen while movement was forbidden, to be cleared by the next press.
  Draw({Lead() + Vec3(1.6f, 0.f, 0.f), Lead() + Vec3(3.2f, 0.f, 0.f)});
  GameManager::CanMovePlayer.Value(false);
  Lift();
  GameManager::CanMovePlayer.Value(true);
  ASSERT_EQ(Count("Mark"), 3u);

  const Vec3 press = Lead() + Vec3(0.f, 0.f, GetParam().distance);
  const Vec3 lead = Lead();
  Touch(press);
  const std::vector<Marker> marks = Markers("Mark");
  ASSERT_EQ(marks.size(), GetParam().draws ? 1u : 0u) << "one marker per distinct point";
  if (GetParam().draws) {
    EXPECT_TRUE(Near(marks[0].position, press));
    ExpectFacingFrom(marks[0], lead);  // away from the lead
  }
  LiftAt(press);
  if (!GetParam().draws) {
    EXPECT_EQ(Count("FinishMark"), 0u);
    EXPECT_FALSE(Agent("Lead").HasPath());
    return;
  }
  ASSERT_TRUE(FramesUntil([&] { return WalkDone(); }, 120));
  ASSERT_EQ(walked[0].size(), GetParam().points);
  for (const Vec3& p : walked[0]) EXPECT_EQ(p, walked[0][0]);
}

INSTANTIATE_TEST_SUITE_P(Distances, PathPress,
                         ::testing::Values(PressCase{0.5f, 2, true}, PressCase{1.5f, 3, true},
                                           PressCase{2.5f, 0, false}));

struct SpacingCase {
  float move;  // from the last point, along +X
  std::size_t marks;
};

class PathSpacing : public PathFixture, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PathSpacing, TheFingerAddsAPointOnlyBeyondAUnitFromTheLastFacingAlongTheStroke) {
  Load();
  const Vec3 start = Lead();
  Touch(start + Vec3(0.f, 0.f, 0.5f));  // within a unit: the lead's position stays the last point
  Drag(start + Vec3(GetParam().move, 0.f, 0.f));
  const std::vector<Marker> marks = Markers("Mark");
  ASSERT_EQ(marks.size(), GetParam().marks);
  if (marks.size() == 2) {
    const Marker& added = Near(marks[0].position, start + Vec3(GetParam().move, 0.f, 0.f)) ? marks[0] : marks[1];
    ExpectFacingFrom(added, start);
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, PathSpacing, ::testing::Values(SpacingCase{0.9f, 1}, SpacingCase{1.1f, 2}));

TEST_F(PathFixture, TheTwentiethPointEndsTheDrawingWithTheFinishMarkerWhileTheFingerIsStillDown) {
  Load();
  const Vec3 start = Lead();
  // Up 9 steps of 1.1, across 2 and down 8: 19 points after the press point.
  std::vector<Vec3> stops;
  for (int i = 1; i <= 9; ++i) stops.push_back(start + Vec3(0.f, 0.f, 1.1f * static_cast<float>(i)));
  for (int i = 1; i <= 2; ++i) stops.push_back(start + Vec3(1.1f * static_cast<float>(i), 0.f, 9.9f));
  for (int i = 1; i <= 8; ++i) stops.push_back(start + Vec3(2.2f, 0.f, 9.9f - 1.1f * static_cast<float>(i)));
  Draw(stops);
  EXPECT_EQ(Count("FinishMark"), 1u);
  EXPECT_TRUE(Near(Markers("FinishMark")[0].position, stops.back()));
  EXPECT_EQ(Count("Mark"), 18u) << "the 20th point's marker gave way, and the first went as the lead set out";
  EXPECT_TRUE(Agent("Lead").HasPath());

  Drag(start + Vec3(2.f, 0.f, 10.f));
  Lift();
  EXPECT_EQ(Count("FinishMark"), 1u) << "neither the moving finger nor the lift changes the walk";
  ASSERT_TRUE(FramesUntil([&] { return WalkDone(); }, 600));
  ASSERT_EQ(walked[0].size(), 21u);
  EXPECT_EQ(walked[0][19], walked[0][20]);
  EXPECT_LT(glm::distance(Lead(), stops.back()), 0.8f);
  Frames(60);
  EXPECT_EQ(walked.size(), 1u);
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u);
}

TEST_F(PathFixture, ALiftOffTheFloorWalksTheDrawnPointsAndTheLastKeepsItsOrdinaryMarker) {
  Load();
  const Vec3 start = Lead();
  const std::vector<Vec3> stops{start + Vec3(0.f, 0.f, 1.2f), start + Vec3(0.f, 0.f, 2.4f),
                                start + Vec3(0.f, 0.f, 3.6f)};
  Draw(stops);
  LiftAt(kOffFloor);
  EXPECT_EQ(Count("FinishMark"), 0u);
  const std::vector<Marker> marks = Markers("Mark");
  EXPECT_EQ(marks.size(), 3u) << "the first went as the lead set out";
  bool lastShown = false;
  for (const Marker& m : marks) lastShown = lastShown || Near(m.position, stops.back());
  EXPECT_TRUE(lastShown);
  ASSERT_TRUE(FramesUntil([&] { return WalkDone(); }, 300));
  EXPECT_EQ(walked[0].size(), 4u);
  EXPECT_TRUE(Near(walked[0].back(), stops.back()));
}

TEST_F(PathFixture, AFingerLeavingTheFloorDiscardsTheDrawingAndHaltsTheLead) {
  // A pillar beside the origin leaves a mesh point near it that is not the zero vector.
  Load(true, Wall("Pillar", -1.f, 0.3f, 1.f, 0.6f));
  const auto nearOrigin = world.Get<engine::Navigation>().NearestPoint(Vec3(0.f), 0.2f);
  ASSERT_TRUE(nearOrigin && *nearOrigin != Vec3(0.f)) << "a lost point looked up as the origin would find this";
  Draw({Lead() + Vec3(1.2f, 0.f, 0.f), Lead() + Vec3(2.4f, 0.f, 0.f)});
  Drag(kOffFloor);
  EXPECT_EQ(Count("Mark"), 0u);
  EXPECT_TRUE(Halted("Lead"));
  Drag(Lead() + Vec3(3.6f, 0.f, 0.f));
  Lift();
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u) << "the finger back on the floor draws nothing until a press";
  EXPECT_FALSE(Agent("Lead").HasPath());
}

TEST_F(PathFixture, EachMarkerVanishesAsTheLeadSetsOutTowardsItsPointAndPressesWaitForTheWalksEnd) {
  Load();
  const Vec3 start = Lead();
  std::vector<Vec3> stops;
  for (int i = 1; i <= 4; ++i) stops.push_back(start + Vec3(1.2f * static_cast<float>(i), 0.f, 0.f));
  Draw(stops);
  Lift();
  const std::vector<Vec3> points{start + Vec3(0.5f, 0.f, 0.f), stops[0], stops[1], stops[2], stops[3]};
  bool pressed = false;
  while (!WalkDone() && world.GetTime().frameCount < 600) {
    // The point the lead heads for is the first whose marker is gone; every later one still shows its own.
    std::size_t target = points.size();
    for (std::size_t i = 0; i < points.size(); ++i)
      if (Near(Agent("Lead").Destination(), points[i])) target = i;
    ASSERT_LT(target, points.size());
    std::vector<Marker> shown = Markers("Mark");
    for (const Marker& m : Markers("FinishMark")) shown.push_back(m);
    ASSERT_EQ(shown.size(), points.size() - 1 - target);
    for (const Marker& m : shown) {
      bool later = false;
      for (std::size_t i = target + 1; i < points.size(); ++i) later = later || Near(m.position, points[i]);
      EXPECT_TRUE(later);
    }
    if (target == 2 && !pressed) {
      pressed = true;
      Touch(Lead());  // ignored while the walk runs
      Lift();
    } else {
      Frames(1);
    }
  }
  ASSERT_TRUE(WalkDone());
  EXPECT_TRUE(pressed);
  EXPECT_EQ(walked[0].size(), points.size() + 1) << "the lift over the last point adds it again";
  EXPECT_LT(glm::distance(Lead(), stops.back()), 0.8f);
}

TEST_F(PathFixture, ALiftOverAnEarlierPointOfTheStrokeLeavesNoMarkerBehind) {
  Load();
  const Vec3 press = Lead() + Vec3(0.f, 0.f, 1.5f);
  Touch(press);
  Drag(press + Vec3(1.2f, 0.f, 0.f));
  LiftAt(press);
  ASSERT_TRUE(FramesUntil([&] { return WalkDone(); }, 300));
  Frames(1);
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u);
}

struct DeathCase {
  const char* name;
  bool walking;
};

class PathDeath : public PathFixture, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(PathDeath, AnyDeathDestroysTheMarkersHaltsTheLeadAndForbidsDrawing) {
  Load();
  Draw({Lead() + Vec3(0.f, 0.f, 1.2f), Lead() + Vec3(0.f, 0.f, 2.4f), Lead() + Vec3(0.f, 0.f, 3.6f)});
  if (GetParam().walking) {
    Lift();
    Frames(10);
    ASSERT_TRUE(Agent("Lead").HasPath());
  }
  ASSERT_GT(Count("Mark"), 0u);
  Player("Second").Death();
  Frames(1);
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u);
  EXPECT_TRUE(Halted("Lead"));
  Lift();
  Draw({Lead() + Vec3(0.f, 0.f, 1.2f), Lead() + Vec3(0.f, 0.f, 2.4f)});
  Lift();
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u);
  Frames(60);
  EXPECT_TRUE(walked.empty());
}

INSTANTIATE_TEST_SUITE_P(Moments, PathDeath,
                         ::testing::Values(DeathCase{"WhileDrawing", false}, DeathCase{"WhileWalking", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathFixture, DrawingIsPermittedAgainOnceTheSuccessorIsAnnounced) {
  world.CreateObject("GameManager").AddComponent<GameManager>();
  Load();
  Player("Lead").Kill();
  Frames(1);
  ASSERT_EQ(Level::Player(), &Player("Lead")) << "the death is being shown";
  const Vec3 second = InLevel("Second").GetTransform().Position();
  Touch(second + Vec3(0.5f, 0.f, 0.f));
  Drag(second + Vec3(-1.2f, 0.f, 0.f));
  Lift();
  EXPECT_EQ(Count("Mark") + Count("FinishMark"), 0u);

  ASSERT_TRUE(FramesUntil([&] { return Level::Player() == &Player("Second"); }, 30));
  Touch(second + Vec3(0.5f, 0.f, 0.f));
  Drag(second + Vec3(-1.2f, 0.f, 0.f));
  EXPECT_EQ(Count("Mark"), 2u);
  Lift();
  ASSERT_TRUE(FramesUntil([&] { return WalkDone(); }, 300));
  EXPECT_LT(glm::distance(InLevel("Second").GetTransform().Position(), second + Vec3(-1.2f, 0.f, 0.f)), 0.8f);
}

TEST_F(PathFixture, TheFinishEndsAWalkSoThatTheRunToTheVehicleKeepsItsWay) {
  Load();
  const Vec3 start = Lead();
  Draw({start + Vec3(0.f, 0.f, 1.2f), start + Vec3(0.f, 0.f, 2.4f), start + Vec3(0.f, 0.f, 3.6f),
        start + Vec3(0.f, 0.f, 4.8f)});
  Lift();
  Frames(10);
  const Vec3 vehicle{3.f, 0.f, -8.f};
  GameManager::IsGameOver = true;
  Player("Lead").SetDestination(vehicle);
  ASSERT_TRUE(FramesUntil([&] { return glm::distance(Lead(), vehicle) < 0.5f; }, 300));
  Frames(60);
  EXPECT_LT(glm::distance(Lead(), vehicle), 0.5f) << "no drawn point takes him off his run";
  EXPECT_TRUE(walked.empty());
}

}  // namespace
}  // namespace chartest
