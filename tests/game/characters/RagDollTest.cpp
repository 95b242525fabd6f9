// The shipped prisoner's ragdoll: it goes limp from the pose last shown without a jump, the limbs' volumes only
// take part while limp (the upright figure only while animated), and a blow throws the body, which flails and comes
// to rest on the floor, never through it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "src/characters/RagDoll.h"
#include "tests/game/characters/CharacterFixture.h"

namespace chartest {
namespace {

using Client::Scripts::RagDoll;

// Paths below the Model object. The pelvis must stay first, because the count of limb volumes
// skips index 0.
constexpr std::array<const char*, 7> kBones = {
    "Pelvis", "Pelvis/Torso", "Pelvis/Torso/Head", "Pelvis/Torso/ArmL", "Pelvis/Torso/ArmR", "Pelvis/LegL",
    "Pelvis/LegR"};

// Returns the whole file as text; a file that cannot be opened gives an empty string and no error
// here.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs on the real content instead of a hand-made prisoner, so a change to the shipped templates
// can change these results.
class RagDollTest : public CharacterFixture {
 protected:
  // The shipped prisoner and everything it is made of, on the fixture's floor.
  void Load() {
    const std::filesystem::path shipped = CELLBREAK_CONTENT_DIR;
    for (const char* t : {"templates/prisoner.json", "templates/figure_prisoner.json"}) extraFiles[t] = Read(shipped / t);
    // Copies every shipped material, so the test need not know which ones the templates refer to.
    for (const auto& m : std::filesystem::directory_iterator(shipped / "materials"))
      extraFiles["materials/" + m.path().filename().string()] = Read(m.path());
    LoadLevel(R"({"template": "templates/prisoner.json", "name": "Inmate", "position": [0, 0, -4]})");
  }
  engine::Transform& Bone(const char* path) { return InLevel(std::string("Inmate/Model/") + path).GetTransform(); }
  RagDoll& Doll() { return *InLevel("Inmate").GetComponent<RagDoll>(); }
  std::array<Vec3, kBones.size()> BonePositions() {
    std::array<Vec3, kBones.size()> at{};
    for (std::size_t i = 0; i < kBones.size(); ++i) at[i] = Bone(kBones[i]).Position();
    return at;
  }
  // Starts at 1 to leave out the pelvis, so a fully limp body counts 6. Each limb must have a
  // collider, as the result is dereferenced unchecked.
  int EnabledLimbVolumes() {
    int n = 0;
    for (std::size_t i = 1; i < kBones.size(); ++i)
      n += InLevel(std::string("Inmate/Model/") + kBones[i]).GetComponent<engine::Collider>()->IsEnabled() ? 1 : 0;
    return n;
  }
};

// Covers the moment of switching: which volumes are enabled before and after, and how far each
// bone moves across it.
TEST_F(RagDollTest, GoesLimpFromThePoseShownWithoutAJump) {
  Load();
  // The goal is 10 units from his start at z = -4, so he is still walking when the pose is taken.
  Player("Inmate").SetDestination({0.f, 0.f, 6.f});
  Frames(40);  // mid-stride
  EXPECT_EQ(EnabledLimbVolumes(), 0) << "a living figure meets the world with its own volumes";
  const engine::Collider& figure = *InLevel("Inmate/Figure").GetComponent<engine::Collider>();
  EXPECT_TRUE(figure.IsEnabled()) << "rays see his upright figure";
  // Taken before the switch, so a jump made by the switch itself is caught as well as one made by
  // the first simulated frame.
  const auto before = BonePositions();
  Doll().SetAsRagDoll(true);
  EXPECT_EQ(EnabledLimbVolumes(), 6);
  EXPECT_FALSE(figure.IsEnabled()) << "and his limbs once he falls, not a figure standing where he was";
  Frames(1);
  const auto after = BonePositions();
  for (std::size_t i = 0; i < kBones.size(); ++i)
    EXPECT_LT(glm::distance(before[i], after[i]), 0.08f) << kBones[i];
}

TEST_F(RagDollTest, ABlowThrowsTheBodyWhichComesToRestOnTheFloor) {
  Load();
  Frames(5);
  Player("Inmate").Kill();
  // Starting values that the first sample replaces: a joint is expected above 0 and below 10.
  float highest = 0.f, lowest = 10.f;
  // Every frame is sampled, since a joint that dipped through the floor and came back would not
  // show in the final pose.
  for (int frame = 0; frame < 300; ++frame) {
    Frames(1);
    for (const Vec3& p : BonePositions()) {
      highest = std::max(highest, p.y);
      lowest = std::min(lowest, p.y);
    }
  }
  EXPECT_GT(highest, 2.f) << "thrown into the air";
  EXPECT_GT(lowest, -0.08f) << "a landing sinks a joint in by less than a limb's thickness, never through";
  const Vec3 pelvis = Bone("Pelvis").Position();
  EXPECT_LT(pelvis.y, 0.4f) << "lying on the floor";
  // The final pose is held to a tighter floor limit than the flight: 0.01 below the floor at rest,
  // against 0.08 during a landing.
  for (const char* bone : kBones) {
    const auto* body = InLevel(std::string("Inmate/Model/") + bone).GetComponent<engine::RigidBody>();
    EXPECT_LT(glm::length(body->Velocity()), 0.2f) << bone << " at rest";
    EXPECT_GT(Bone(bone).Position().y, -0.01f) << bone << " on the floor";
    EXPECT_LT(glm::distance(Bone(bone).Position(), pelvis), 1.2f) << bone << " still joined";
  }
}

}  // namespace
}  // namespace chartest
