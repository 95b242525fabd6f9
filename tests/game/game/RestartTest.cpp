// A restart replaces the level by a fresh copy in the middle of a frame; the old copy is freed only at the end of
// it, and until then nothing of it may take part in play: its lead, dead or alive, standing where the new copy's
// prisoners appear, frees none of them.
#include <fmt/format.h>

#include "engine/navigation/NavAgent.h"
#include "src/characters/BaseFollower.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "tests/game/game/ShippedGame.h"

namespace {

using Client::Scripts::BaseFollower;
using Client::Scripts::BasePlayer;
using Client::Scripts::Level;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using engine::Vec3;

constexpr float kFrame = 1.f / 60.f;
const Vec3 kSpawn{0.f, 0.f, -6.f};
const Vec3 kCage{4.f, 0.f, -6.f};

// A floor with the shipped prisoners: the lead at kSpawn and a caged prisoner at kCage, with the cameras a
// level needs.
std::string CellBlock() {
  const auto at = [](const Vec3& v) { return fmt::format("[{}, {}, {}]", v.x, v.y, v.z); };
  return R"({"name": "CellBlock", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_playerFollowerCamera": "@Camera1:FollowCamera", "_playerFollowerCamera2": "@Camera2:FollowCamera",
      "_finishCamera": "@FinishCamera:FollowCamera", "_timeToPlay": 600, "_showFinishOnStart": false}],
    "children": [
      {"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [30, 0.1, 30],
       "components": [{"type": "BoxCollider"}]},
      {"template": "templates/prisoner.json", "name": "Lead", "position": )" + at(kSpawn) +
         R"(, "set": {"BasePlayer": {"IsLead": true}}},
      {"template": "templates/prisoner.json", "name": "Caged", "position": )" + at(kCage) + R"(},
      {"template": "templates/exit_truck.json", "name": "Exit", "position": [10, 0, 10]},
      )" + gametest::LevelCameras() + R"(
    ]})";
}

struct RestartCase {
  const char* name;
  bool leadDies;   // the old lead dies where he stands before the restart
  Vec3 leadStands;  // where the old lead stands at the restart
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RestartOverTheOldLead : public gametest::ShippedGameFixture, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // The shipped game with the cell block as level 1, started with a tap, its lead free to move.
  void Play() {
    StartShippedGame({{"levels/first_steps.json", CellBlock()}});
    if (HasFatalFailure()) return;
    Frames(3);
    GameManager::IsGameStarted.Value(true);
    Frames(2);
    auto& l = MakeListener("Journal");
    BaseFollower::OnPlayerFree.Sub(&l, [this](BasePlayer* p) { freed.push_back(p->Owner().Name()); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  static BasePlayer& Prisoner(const std::string& name) {
    return *Level::LevelTransform()->Owner().FindChild(name)->GetComponent<BasePlayer>();
  }

  gametest::Journal freed;
};

TEST_P(RestartOverTheOldLead, FreesNobodyOfTheFreshCopy) {
  Play();
  BasePlayer& old = Prisoner("Lead");
  ASSERT_TRUE(old.Owner().GetComponent<engine::NavAgent>()->PlaceAt(GetParam().leadStands));
  Frames(2);
  if (GetParam().leadDies) old.Death();
  Frames(30);
  freed.clear();

  LevelManager::RestartLevelRequest.Pub();
  Frames(3);
  EXPECT_NE(&Prisoner("Lead"), &old);
  EXPECT_EQ(freed, gametest::Journal{}) << "the old lead is out of play from the restart on";
  EXPECT_FALSE(Prisoner("Caged").IsFree);
  EXPECT_TRUE(Prisoner("Lead").IsLead);
}

INSTANTIATE_TEST_SUITE_P(Restart, RestartOverTheOldLead,
                         ::testing::Values(RestartCase{"AliveOnTheSpawn", false, kSpawn},
                                           RestartCase{"DeadOnTheSpawn", true, kSpawn},
                                           RestartCase{"AliveInTheCage", false, kCage},
                                           RestartCase{"DeadInTheCage", true, kCage}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
