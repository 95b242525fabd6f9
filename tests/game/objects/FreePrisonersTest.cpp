// Prisoner cells: a contact cell opens for the living lead walking in, a trap cell when its trap fires with at
// least two free, living prisoners about; locked prisoners stay caged, an always-active trap reopens its cell, and
// the bars lift with the opening alone.
#include <gtest/gtest.h>

#include <functional>

#include "src/objects/FreePrisoners.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::FreePrisoners;

// A cell far from the others holding Caged1, Locked and Caged2 behind bars that lift as its door; `trap` names
// its trap, if any.
std::string Cell(const std::string& trap = "") {
  return R"({"name": "Cell", "position": [0, 0, 8], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 3]},
      {"type": "FreePrisoners", "_targetLayers": ["Player"], "_door": "@Cell:AutomaticDoor",
       "_players": ["@Caged1:BasePlayer", "@Locked:BasePlayer", "@Caged2:BasePlayer"])" +
         (trap.empty() ? "" : R"(, "_trap": "@)" + trap + R"(:SpikeTrap")") + R"(},
      {"type": "AutomaticDoor", "enabled": false, "_targetLayers": ["Player"], "_parts": ["@Cell/Bars:AutomaticDoorPart"],
       "_shouldClose": false}],
    "children": [
      {"name": "Bars", "components": [{"type": "AutomaticDoorPart", "ActivePart": "@Cell/Bars", "ActivePos": "@Cell/BarsUp"}]},
      {"name": "BarsUp", "position": [0, 2, 0]}]})";
}

class CellFixture : public ObjectFixture {
 public:
  // The lead, a free follower and a caged outsider, the three caged prisoners, two traps that only hold.
  void Load(const std::string& cell, const std::string& plate = "") {
    LoadLevel(Inmate("Lead", {-4.f, 0.f, -8.f}, R"("IsLead": true)") + "," +
              Inmate("Follower", {0.f, 0.f, -8.f}, R"("IsFree": true)") + "," + Inmate("Outsider", {4.f, 0.f, -8.f}) +
              "," + Inmate("Caged1", {-5.f, 0.f, 4.f}) + "," + Inmate("Locked", {0.f, 0.f, 4.f}, R"("_isLocked": true)") +
              "," + Inmate("Caged2", {5.f, 0.f, 4.f}) + "," +
              SpikeTrapJson("Plate", {-4.f, 0.f, -2.f}, R"("_killType": "None")" + plate) + "," +
              SpikeTrapJson("Other", {4.f, 0.f, -2.f}, R"("_killType": "None")") + "," + cell);
    Frames(1);
    journal.clear();
  }
  void Enter(const char* who) { InLevel("Cell").GetComponent<FreePrisoners>()->OnTriggerBegin(Body(who)); }
  float BarsHeight() { return InLevel("Cell/Bars").GetTransform().LocalPosition().y; }
  void Fire(const char* trap) { Spikes(trap).OnTriggerBegin(Body("Lead")); }
  // Only the releases and their sound.
  gametest::Journal Freed() const {
    gametest::Journal out;
    for (auto& e : journal)
      if (e.starts_with("free") || e == "sound Freed") out.push_back(e);
    return out;
  }
};

struct CellCase {
  const char* name;
  const char* trap;   // the cell's trap, or "" for a contact cell
  const char* plate;  // more fields of the trap Plate
  std::function<void(CellFixture&)> script;
  gametest::Journal freed;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CellOpening : public CellFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellOpening, ReleasesItsUnlockedPrisonersWhenItsRuleHolds) {
  const CellCase& c = GetParam();
  Load(Cell(c.trap), c.plate);
  c.script(*this);
  EXPECT_EQ(Freed(), c.freed);
  EXPECT_FALSE(Player("Locked").IsFree);
  EXPECT_FALSE(Player("Outsider").IsFree);
  Seconds(1.1f);
  EXPECT_NEAR(BarsHeight(), c.freed.empty() ? 0.f : 2.f, 1e-3f) << "the bars lift when, and only when, it opens";
}

const gametest::Journal kReleased{"free Caged1", "free Caged2", "sound Freed"};  // one sound for the cell

INSTANTIATE_TEST_SUITE_P(
    Rules, CellOpening,
    ::testing::Values(
        CellCase{"ContactCellIgnoresAFollower", "", "", [](auto& t) { t.Enter("Follower"); }, {}},
        CellCase{"ContactCellOpensOnceForTheLead", "", "",
                 [](auto& t) {
                   t.Enter("Lead");
                   t.Enter("Lead");
                 },
                 kReleased},
        CellCase{"ContactCellIgnoresADeadLead", "", "",
                 [](auto& t) {
                   t.Player("Lead").IsDead = true;
                   t.Enter("Lead");
                 },
                 {}},
        CellCase{"ContactCellIgnoresTraps", "", "", [](auto& t) { t.Fire("Plate"); }, {}},
        CellCase{"TrapCellIgnoresTheLeadWalkingIn", "Plate", "", [](auto& t) { t.Enter("Lead"); }, {}},
        CellCase{"TrapCellStaysShutWhenTheFollowerIsDead", "Plate", "",
                 [](auto& t) {
                   t.Player("Follower").IsDead = true;
                   t.Fire("Plate");
                 },
                 {}},
        CellCase{"TrapCellOpensWithTheLeadAndOneFollower", "Plate", "", [](auto& t) { t.Fire("Plate"); }, kReleased},
        CellCase{"TrapCellIgnoresAnotherTrap", "Plate", "", [](auto& t) { t.Fire("Other"); }, {}},
        CellCase{"AlwaysActiveTrapReopensItsCell", "Plate", R"(, "_isAlwaysActive": true)",
                 [](auto& t) {
                   t.Fire("Plate");
                   t.Spikes("Plate").OnTriggerEnd(t.Body("Lead"));
                   t.Fire("Plate");
                 },
                 {"free Caged1", "free Caged2", "sound Freed", "free Caged1", "free Caged2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellFixture, ATrapCellMissedByTheLeadAloneStaysShutForGood) {
  LoadLevel(Inmate("Lead", {-4.f, 0.f, -8.f}, R"("IsLead": true)") + "," + Inmate("Caged1", {-5.f, 0.f, 4.f}) + "," +
            Inmate("Locked", {0.f, 0.f, 4.f}) + "," + Inmate("Caged2", {5.f, 0.f, 4.f}) + "," +
            SpikeTrapJson("Plate", {-4.f, 0.f, -2.f}, R"("_killType": "None")") + "," + Cell("Plate"));
  Frames(1);
  journal.clear();
  Player("Lead").SetDestination({-4.f, 0.f, 0.f});
  ASSERT_TRUE(FramesUntil([&] { return Player("Lead").IsOnTrap; }, 240));
  EXPECT_EQ(journal, gametest::Journal{"fired Plate"});
  Player("Lead").SetDestination({0.f, 0.f, 8.f});
  Seconds(4.f);
  EXPECT_FALSE(Player("Caged1").IsFree);
  EXPECT_FALSE(Player("Caged2").IsFree);
}

}  // namespace
}  // namespace objecttest
