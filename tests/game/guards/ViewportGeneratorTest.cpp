// The vision cone: its fan of triangles, where it ends against walls and bodies (not trigger volumes), and whom it
// reports: the shipped lead when his drawn figure overlaps the drawn fan, not behind a shut gate's leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Colliders.h"
#include "src/objects/AutomaticDoor.h"
#include "tests/game/guards/GuardFixture.h"

namespace guardtest {
namespace {

using ViewportGeneratorTest = GuardFixture;

// Depth along the cone's forward axis (local +Z) of every vertex but the apexes.
std::vector<float> RayDepths(const engine::Mesh& mesh) {
  std::vector<float> depths;
  // Vertices come in threes with the apex first, so indices 0, 3, 6 and so on are skipped;
  // ConeSegments checks that layout. The depths are local, so they hold whichever way the guard is
  // turned. An empty mesh gives an empty list, and a loop over that checks nothing.
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
    if (i % 3 != 0) depths.push_back(mesh.vertices[i].z);
  return depths;
}

// The fields are pasted into the ViewportGenerator's JSON; an empty string leaves its defaults in
// force.
struct CountCase {
  const char* name;
  const char* fields;
  std::size_t triangles;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ConeSegments : public GuardFixture, public ::testing::WithParamInterface<CountCase> {};

// The number of segments is the angle times the rays per degree, rounded to a whole number. The
// whole layout of the mesh follows from it: three indices, three vertices and three normals for
// each segment.
TEST_P(ConeSegments, OneTriangleOfThreeOwnVerticesPerSegmentWithHalvesRoundedToEven) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {GetParam().fields, "", false}));
  Frames(1);
  const engine::Mesh& mesh = ConeMesh("Guard");
  const std::size_t n = GetParam().triangles;
  ASSERT_EQ(mesh.triangles.size(), 3 * n);
  ASSERT_EQ(mesh.vertices.size(), 3 * n);
  ASSERT_EQ(mesh.normals.size(), 3 * n);
  // No vertex is shared between triangles, so the index list simply counts up.
  for (std::uint32_t i = 0; i < mesh.triangles.size(); ++i) EXPECT_EQ(mesh.triangles[i], i);
  for (std::size_t k = 0; k < n; ++k) {
    EXPECT_EQ(mesh.vertices[3 * k], Vec3(0.f)) << "apex of triangle " << k;
    // The guard looks along +Z, so the smaller x is on its left. A swapped pair would reverse the
    // winding of the triangle.
    EXPECT_LT(mesh.vertices[3 * k + 1].x, mesh.vertices[3 * k + 2].x) << "left point, then right point";
  }
  for (const Vec3& normal : mesh.normals) EXPECT_NEAR(normal.y, 1.f, 1e-5f) << "the fan faces up";
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A product of 0.1 * 3 = 0.3 rounds
// to 0, and a zero or negative product also gives an empty mesh.
INSTANTIATE_TEST_SUITE_P(
    Openings, ConeSegments,
    ::testing::Values(CountCase{"Default", "", 30}, CountCase{"TwoAndAHalfRoundsDown", R"("angle": 2.5, "raysNumberPerAngle": 1)", 2},
                      CountCase{"ThreeAndAHalfRoundsUp", R"("angle": 3.5, "raysNumberPerAngle": 1)", 4},
                      CountCase{"ProductBelowAHalfIsEmpty", R"("angle": 0.1, "raysNumberPerAngle": 3)", 0},
                      CountCase{"NoRaysPerDegreeIsEmpty", R"("raysNumberPerAngle": 0)", 0},
                      CountCase{"NegativeAngleIsEmpty", R"("angle": -10)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The far edge is a straight line and not an arc: every ray ends at the same depth, so the outer
// rays are longer than the middle one.
TEST_F(ViewportGeneratorTest, InAnEmptyRoomTheFarEdgeIsTheStraightChordAtDepthLength) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("angle": 60, "length": 4)", "", false}));
  Frames(1);
  const engine::Mesh& mesh = ConeMesh("Guard");
  for (float depth : RayDepths(mesh)) EXPECT_NEAR(depth, 4.f, 1e-4f);
  // The outermost ray leaves at half the angle, 30 degrees, and reaches depth 4 after 4 / cos 30 =
  // 4.62. It ends in the first triangle's left point, vertex 1, or in the last vertex of the mesh.
  const float edge = 4.f / std::cos(30.f * 3.14159265f / 180.f);
  EXPECT_NEAR(glm::length(mesh.vertices[1]), edge, 1e-3f) << "the outermost point lies beyond `length`";
  EXPECT_NEAR(glm::length(mesh.vertices.back()), edge, 1e-3f);
}

TEST_F(ViewportGeneratorTest, AWallAcrossTheConeCutsEveryRayAtTheWall) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}) + "," + Wall("Across", -3.f, 1.2f, 3.f, 1.5f));
  Frames(1);
  const engine::Mesh& mesh = ConeMesh("Guard");
  // The default 30 segments with three vertices each. It also makes sure that the loop below has
  // depths to check.
  ASSERT_EQ(mesh.vertices.size(), 90u);
  for (float depth : RayDepths(mesh)) EXPECT_NEAR(depth, 1.2f, 1e-4f);
}

// Turned by 90 degrees, the cone meets a wall whose near face is at x = 1.5. The depth is still
// read from local z, which shows that the rays are cast in the guard's frame and the mesh is
// stored in it too.
TEST_F(ViewportGeneratorTest, TheConeTurnsWithItsGuard) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 90.f) + "," + Wall("East", 1.5f, -3.f, 1.8f, 3.f));
  Frames(1);
  for (float depth : RayDepths(ConeMesh("Guard"))) EXPECT_NEAR(depth, 1.5f, 1e-4f) << "it looks along +X";
}

// A post near the left edge of a 90-degree cone, farther from the apex than `length` but short of the chord.
TEST_F(ViewportGeneratorTest, AnObstacleBeyondLengthButShortOfTheChordCutsTheEdgeRays) {
  // The left edge ray runs at 45 degrees and meets the post's near face at (-1.7, 1.7), 2.40 from
  // the apex. The chord cuts that ray only at 2.83, so a ray cast no farther than the length of 2
  // would miss the post.
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("angle": 90, "length": 2, "raysNumberPerAngle": 1)", "", false}) +
            "," + Wall("Post", -2.2f, 1.7f, -1.6f, 2.5f));
  Frames(1);
  const engine::Mesh& mesh = ConeMesh("Guard");
  const Vec3 leftEdge = mesh.vertices[1];
  ASSERT_GT(glm::length(Vec3(-1.7f, 0.f, 1.7f)), 2.f) << "the post stands beyond `length` from the apex";
  EXPECT_NEAR(leftEdge.x, -1.7f, 1e-3f) << "the edge ray ends on the post's near face";
  EXPECT_NEAR(leftEdge.z, 1.7f, 1e-3f);
  EXPECT_NEAR(mesh.vertices.back().z, 2.f, 1e-4f) << "the right edge is clear";
}

TEST_F(ViewportGeneratorTest, ALeadBeyondLengthButInsideTheDrawnConeIsSeen) {
  // At depth 2.8 the 90-degree cone reaches 2.8 to either side, so x = -2.5 is inside it and short
  // of the chord at 3. His centre is 3.75 from the apex; even with 0.6 taken off for his body he
  // is farther away than the length.
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("angle": 90, "length": 3)", "", false}) + "," +
            Inmate("Lead", {-2.5f, 0.f, 2.8f}, R"("IsLead": true)"));
  Frames(1);
  ASSERT_GT(glm::length(Vec3(-2.5f, 0.f, 2.8f)) - 0.6f, 3.f) << "all of him lies beyond `length`";
  EXPECT_FALSE(detections.empty());
  EXPECT_EQ(ConeLook("Guard"), "materials/cone_detected.json");
}

// Being seen and stopping rays are separate answers: a prisoner who is of no interest to the guard
// can still cut the drawn cone short.
struct SightCase {
  const char* name;
  const char* player;  // BasePlayer fields
  bool behindWall;
  bool seen;
  bool stopsRays;      // his body cuts some rays short
};
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class ConeSight : public GuardFixture, public ::testing::WithParamInterface<SightCase> {};

// The prisoner steps into the cone between two frames; the cone looks in the next.
TEST_P(ConeSight, OnlyALivingLeadNoTrapHoldsIsSeenAndOnlyWhenNothingHidesHim) {
  const SightCase& c = GetParam();
  // The prisoner starts behind the guard and out of the cone, so the two frames before the move
  // must report nothing. The screen's near face is at depth 2, between the guard and the spot he
  // is moved to.
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("angle": 40, "length": 5)", "", false}) + "," +
            Inmate("Who", {4.f, 0.f, -8.f}, c.player) + (c.behindWall ? "," + Wall("Screen", -2.f, 2.f, 2.f, 2.3f) : ""));
  Frames(2);
  ASSERT_TRUE(detections.empty());
  Place("Who", {0.f, 0.f, 3.5f});
  // One frame only: the cone has to find him at his new position at once, without a frame of
  // delay.
  Frames(1);
  if (c.seen) {
    ASSERT_FALSE(detections.empty()) << "seen in the frame he entered";
    EXPECT_EQ(detections.front(), "Guard sees Who");
  } else {
    EXPECT_TRUE(detections.empty());
  }
  EXPECT_EQ(ConeLook("Guard"), c.seen ? "materials/cone_detected.json" : "materials/cone.json");
  const std::vector<float> depths = RayDepths(ConeMesh("Guard"));
  // An open cone ends at depth 5 and his body stands at 3.5, so a nearest depth below 4 means that
  // the body stopped a ray. With the screen in place the nearest depth is the wall's 2.
  const float nearest = *std::min_element(depths.begin(), depths.end());
  if (c.behindWall) {
    EXPECT_NEAR(nearest, 2.f, 5e-3f);
  } else {
    EXPECT_EQ(nearest < 4.f, c.stopsRays);
  }
}

// Each case after the first changes one thing about the lead or his role. A living body cuts the
// rays whatever its role, while a dead one lets them pass.
INSTANTIATE_TEST_SUITE_P(
    Roles, ConeSight,
    ::testing::Values(SightCase{"Lead", R"("IsLead": true)", false, true, true},
                      SightCase{"Follower", R"("IsFree": true)", false, false, true},
                      SightCase{"CagedPrisoner", "", false, false, true},
                      SightCase{"LeadOnATrap", R"("IsLead": true, "IsOnTrap": true)", false, false, true},
                      SightCase{"DeadLead", R"("IsLead": true, "IsDead": true)", false, false, false},
                      SightCase{"LeadBehindAWall", R"("IsLead": true)", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewportGeneratorTest, TriggerVolumesOnATargetLayerLetTheRaysThrough) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("angle": 40, "length": 5)", "", false}) + "," +
            Inmate("Lead", {0.f, 0.f, 3.5f}, R"("IsLead": true)") + "," +
            R"({"name": "Sensor", "position": [0, 1, 1.5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [6, 2, 1]}]})");
  Frames(1);
  EXPECT_FALSE(detections.empty()) << "seen across the volume";
  const std::vector<float> depths = RayDepths(ConeMesh("Guard"));
  // The volume fills depths 1 to 2 and the lead stands at 3.5. A limit of 2.5 lies between them,
  // so rays may end at his body but not at the volume.
  EXPECT_GT(*std::min_element(depths.begin(), depths.end()), 2.5f) << "no ray ends at the volume";
}

TEST_F(ViewportGeneratorTest, APrisonerOnALayerThatIsNotAnEnemyLayerStopsRaysButIsNotSeen) {
  // The fixture has already written an _enemyLayers field, and this one comes after it in the same
  // object. The test counts on the later one taking effect; with the first he would be reported.
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {R"("_enemyLayers": ["Trap"])", "", false}) + "," +
            Inmate("Lead", {0.f, 0.f, 1.6f}, R"("IsLead": true)"));
  Frames(1);
  EXPECT_TRUE(detections.empty());
  const std::vector<float> depths = RayDepths(ConeMesh("Guard"));
  // The body is centred at 1.6, so a ray that stops at its surface ends a little nearer than that.
  EXPECT_LT(*std::min_element(depths.begin(), depths.end()), 1.6f);
}

// The renderer acts as the switch for the whole cone: while it is disabled the mesh is not rebuilt
// and nobody is reported, even with the lead standing right in front.
TEST_F(ViewportGeneratorTest, ADisabledRendererNeitherRebuildsNorSees) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {"", "", false}) + "," +
            Inmate("Lead", {4.f, 0.f, -8.f}, R"("IsLead": true)"));
  Frames(1);
  auto& filter = *InLevel("Guard/Cone").GetComponent<engine::MeshFilter>();
  InLevel("Guard/Cone").GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  // Read after the first frame has built the mesh; an unchanged version three frames later shows
  // that the mesh was not written again.
  const std::uint64_t version = filter.Version();
  Place("Lead", {0.f, 0.f, 1.5f});
  Frames(3);
  EXPECT_EQ(filter.Version(), version);
  EXPECT_TRUE(detections.empty());
  EXPECT_EQ(ConeLook("Guard"), "materials/cone.json");
}

// The cone switches to the detected look by itself but never back. Going back is left to a call of
// SetMaterial(false), so a short loss of sight does not change the look.
TEST_F(ViewportGeneratorTest, TheDetectedLookStaysAfterTheLeadLeavesUntilTheGuardResetsIt) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}, 0.f, {"", "", false}) + "," +
            Inmate("Lead", {0.f, 0.f, 1.5f}, R"("IsLead": true)"));
  Frames(1);
  ASSERT_EQ(ConeLook("Guard"), "materials/cone_detected.json");
  Place("Lead", {4.f, 0.f, -8.f});
  Frames(2);
  EXPECT_EQ(ConeLook("Guard"), "materials/cone_detected.json");
  Cone("Guard").SetMaterial(false);
  EXPECT_EQ(ConeLook("Guard"), "materials/cone.json");
}

// The mesh is rebuilt again and again, so its buffers have to be reused. The addresses are taken
// after two frames, when the storage has its full size, and the fixed wall keeps the scene the
// same; a changed address would mean a new allocation.
TEST_F(ViewportGeneratorTest, RebuildingKeepsTheMeshStorageInPlace) {
  LoadLevel(Guard("Guard", {0.f, 0.f, 0.f}) + "," + Wall("Across", -3.f, 1.2f, 3.f, 1.5f));
  Frames(2);
  const engine::Mesh& mesh = ConeMesh("Guard");
  const Vec3* vertices = mesh.vertices.data();
  const std::uint32_t* triangles = mesh.triangles.data();
  Frames(5);
  EXPECT_EQ(mesh.vertices.data(), vertices);
  EXPECT_EQ(mesh.triangles.data(), triangles);
}

// The shipped guard, prisoner and door, as content makes them; the guard looks along +Z with his 40-degree cone,
// 6 long.
class ShippedSight : public gametest::GameFixture {
 protected:
  // The flag is set by a detection from any guard and never falls back by itself, so a test that
  // expects silence after an earlier sighting has to clear it.
  ShippedSight() {
    world.Get<engine::Content>().SetRoot(CELLBREAK_CONTENT_DIR);
    auto& l = MakeListener("SightJournal");
    BaseSecurity::OnEnemyDetected.Sub(&l, [this](BaseSecurity*, BasePlayer*) { seen = true; });
  }
  // Places a template with the identity rotation (w comes first), which is what makes a guard look
  // along +Z. Nothing is built until the template has been loaded from the shipped content.
  engine::SceneObject& Place(const std::string& path, const Vec3& at) {
    auto t = LoadTemplate(path);
    return engine::Instantiate(world, *t, at, engine::Quat(1.f, 0.f, 0.f, 0.f));
  }
  // The role is set on the instance before the next frame runs, so the cone's first look already
  // finds a lead.
  void Lead(const Vec3& at) { Place("templates/prisoner.json", at).GetComponent<BasePlayer>()->IsLead = true; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  bool seen = false;
};

struct EdgeCase {
  const char* name;
  float beyondEdge;  // how far the lead stands to the right of the fan's right edge at depth 4 (negative: inside)
  bool seen;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class ConeEdge : public ShippedSight, public ::testing::WithParamInterface<EdgeCase> {};

// His drawn figure is about half a metre across: he is seen when it overlaps the painted fan, and only then.
TEST_P(ConeEdge, TheLeadIsSeenExactlyWhenHisFigureOverlapsTheDrawnFan) {
  // Half of the 40-degree opening gives the right edge at depth 4: 4 * tan 20 = 1.46. The offset
  // is added to that, so AcrossTheEdge puts his centre at x = 1.61, outside the fan, with part of
  // his figure still inside.
  const float edge = 4.f * std::tan(20.f * 3.14159265f / 180.f);
  Place("templates/guard.json", Vec3(0.f));
  Lead({edge + GetParam().beyondEdge, 0.f, 4.f});
  Frames(2);
  EXPECT_EQ(seen, GetParam().seen);
}

// With about 0.25 from his centre to his side, an offset of 0.15 still overlaps the fan and one of
// 0.4 does not. The two cases enclose the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Offsets, ConeEdge,
                         ::testing::Values(EdgeCase{"Inside", -0.3f, true}, EdgeCase{"AcrossTheEdge", 0.15f, true},
                                           EdgeCase{"JustClearOfIt", 0.4f, false},
                                           EdgeCase{"WellClearOfIt", 0.7f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BodyCase {
  const char* name;
  void (*end)(BasePlayer& body);
};
void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class DeadBodyInTheCone : public ShippedSight, public ::testing::WithParamInterface<BodyCase> {};

// A prisoner dies 2.5 in front of the guard, on the cone's axis, on a floor, and the lead stands 2 beyond him.
TEST_P(DeadBodyInTheCone, NeitherCutsTheConeNorHidesTheLeadBehindIt) {
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.SetLayer(8);
  // The box is 0.1 high and centred at -0.05, so its top lies at height 0, where the prisoners are
  // placed.
  floor.GetTransform().SetPosition({0.f, -0.05f, 0.f});
  floor.AddComponent<engine::BoxCollider>().SetSize({30.f, 0.1f, 30.f});
  engine::SceneObject& guard = Place("templates/guard.json", Vec3(0.f));
  auto& body = *Place("templates/prisoner.json", {0.f, 0.f, 2.5f}).GetComponent<BasePlayer>();
  body.IsLead = true;
  Frames(2);
  // For two frames he stood in the cone as a living lead. The flag is cleared before his death, so
  // that what it shows later comes from the frames after it.
  seen = false;
  body.IsLead = false;
  GetParam().end(body);
  Frames(60);  // the fall, or the limbs coming to rest
  ASSERT_TRUE(body.IsDead);
  const engine::Mesh& cone = guard.FindChild("Cone")->GetComponent<engine::MeshFilter>()->GetMesh();
  // A body that still stopped rays would cut some of them near depth 2.5 instead of the full 6.
  for (float depth : RayDepths(cone)) EXPECT_NEAR(depth, 6.f, 1e-3f) << "the cone drawn whole";
  EXPECT_FALSE(seen) << "the dead are not seen";
  Lead({0.f, 0.f, 4.5f});
  Frames(2);
  EXPECT_TRUE(seen) << "through the body";
}

// Two ways to die: a catch announced on the guards' channel, and a trap's kill called on the
// prisoner himself. They leave the body in different states, and neither may block the view.
INSTANTIATE_TEST_SUITE_P(
    Deaths, DeadBodyInTheCone,
    ::testing::Values(BodyCase{"Caught", [](BasePlayer& p) { BaseSecurity::OnPlayerCatched.Pub(&p); }},
                      BodyCase{"Limp", [](BasePlayer& p) { p.TrapKill(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A gate across the cone, 4 in front of the guard, and the lead just beyond its leaves.
TEST_F(ShippedSight, AnOpenGateHidesNothingAndItsShutLeavesHideTheLead) {
  // The gate stands at the origin, 4 in front of the guard, and the lead 0.6 behind it. At 4.6 he
  // is well within the cone's length of 6, so only the leaves can hide him.
  auto& door = *Place("templates/automatic_door.json", {0.f, 0.f, 0.f}).GetComponent<Client::Scripts::AutomaticDoor>();
  Place("templates/guard.json", {0.f, 0.f, -4.f});
  Lead({0.f, 0.f, 0.6f});
  Frames(2);
  EXPECT_FALSE(seen) << "behind the shut leaves";
  door.ForceOpen();
  // The leaves need time to move aside. The flag was still false when the gate was told to open,
  // so a sighting recorded here happened after that.
  Frames(45);
  EXPECT_TRUE(seen) << "in the open doorway, through the gate's sensing volume";
}

}  // namespace
}  // namespace guardtest
