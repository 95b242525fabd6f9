// The beat between a loss and the lose screen in the shipped game: it says at once what ended the level, in a
// sound and a banner, while the camera closes in, and the screen that follows it restarts on one tap.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/FollowCamera.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Label.h"
#include "src/characters/BasePlayer.h"
#include "src/game/GameManager.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/guards/BaseSecurity.h"
#include "src/services/AudioManager.h"
#include "src/ui/LoseOverlay.h"
#include "tests/game/game/ShippedGame.h"

namespace {

using Client::Scripts::BasePlayer;
using Client::Scripts::BaseSecurity;
using Client::Scripts::Level;
using Client::Scripts::Managers::AudioManager;
using Client::Scripts::Managers::GameManager;
using Client::Scripts::Managers::LevelManager;
using Client::Scripts::Managers::SoundType;
using Client::Scripts::UI::LoseOverlay;

constexpr float kFrame = 1.f / 60.f;
constexpr int kTimeToPlay = 12;
constexpr float kFollowFov = 38.f;
// The lose screen's restart button, in screen pixels.
const engine::Vec2 kRestartButton{540.f, 730.f};

// A floor with the shipped lead and the cameras a level needs, on a short clock.
std::string Yard() {
  return R"({"name": "Yard", "components": [{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_playerFollowerCamera": "@Camera1:FollowCamera", "_playerFollowerCamera2": "@Camera2:FollowCamera",
      "_finishCamera": "@FinishCamera:FollowCamera", "_timeToPlay": )" +
         std::to_string(kTimeToPlay) + R"(, "_showFinishOnStart": false}],
    "children": [
      {"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [30, 0.1, 30],
       "components": [{"type": "BoxCollider"}]},
      {"template": "templates/prisoner.json", "name": "Lead", "position": [0, 0, -6], "set": {"BasePlayer": {"IsLead": true}}},
      {"template": "templates/exit_truck.json", "name": "Exit", "position": [10, 0, 10]},
      )" + gametest::LevelCameras() + R"(
    ]})";
}

struct BeatCase {
  const char* name;
  void (*end)(BasePlayer& lead);  // what ends the lead; null: the clock runs out on him
  const char* title;
  SoundType sound;
  friend void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.name; }
};

class LossBeat : public gametest::ShippedGameFixture, public ::testing::WithParamInterface<BeatCase> {
 protected:
  // The shipped game with the yard as level 1, started with a tap; the loss and every sound are noted by frame.
  void SetUp() override {
    StartShippedGame({{"levels/first_steps.json", Yard()}});
    if (HasFatalFailure()) return;
    auto& l = MakeListener("Journal");
    LoseOverlay::OnLose.Sub(&l, [this] { lost = Frame(); });
    LevelManager::RestartLevelRequest.Sub(&l, [this] { ++restarts; });
    AudioManager::OnSoundRequested.Sub(&l, [this](SoundType type) { sounds.emplace_back(Frame(), type); });
    Frames(3);
    GameManager::IsGameStarted.Value(true);
    Frames(2);
    restarts = 0;  // the start-up's request
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  std::int64_t Frame() const { return world.GetTime().frameCount; }
  engine::SceneObject& Canvas(const std::string& path) { return *world.Find("Canvas")->FindChild(path); }
  bool Shown(const std::string& path) { return Canvas(path).IsActiveSelf(); }
  engine::FollowCamera& Camera() {
    return *Level::LevelTransform()->Owner().FindChild("Camera1")->GetComponent<engine::FollowCamera>();
  }
  // Whether `type` was requested in `frame`.
  bool SoundAt(std::int64_t frame, SoundType type) const {
    return std::find(sounds.begin(), sounds.end(), std::pair{frame, type}) != sounds.end();
  }
  void Lose() {
    auto& lead = *Level::Player();
    if (GetParam().end) GetParam().end(lead);
    for (int i = 0; i < (kTimeToPlay + 5) * 60 && lost < 0; ++i) Frames(1);
  }

  std::int64_t lost = -1;
  int restarts = 0;
  std::vector<std::pair<std::int64_t, SoundType>> sounds;
};

TEST_P(LossBeat, SaysTheCauseAtOnceAndShowsTheScreenWellBeforeThreeSeconds) {
  Lose();
  ASSERT_GE(lost, 0);
  EXPECT_TRUE(SoundAt(lost, GetParam().sound)) << "in the frame of the loss";
  EXPECT_TRUE(Shown("LossBanner"));
  EXPECT_EQ(Canvas("LossBanner").GetComponent<engine::Label>()->Text(), GetParam().title);
  const float fov = Camera().FieldOfView();
  Frames(60);
  EXPECT_LT(Camera().FieldOfView(), 0.85f * fov) << "the camera closes in on the lead through the beat";
  EXPECT_FALSE(Shown("LoseOverlay"));
  Frames(13);
  EXPECT_TRUE(Shown("LoseOverlay")) << "1.2 s after the loss, by the next frame";
  EXPECT_FALSE(Shown("LossBanner")) << "the screen takes over from the banner";
  EXPECT_EQ(Canvas("LoseOverlay/Panel/Title").GetComponent<engine::Label>()->Text(), GetParam().title);
}

TEST_P(LossBeat, OneTapOnTheScreenRestartsAFreshLevelWithoutTheBanner) {
  Lose();
  Frames(73 + 15);  // the beat, and the screen's own entrance
  auto& pointer = world.Get<engine::Pointer>();
  pointer.Press(kRestartButton);
  Frames(1);
  pointer.Release();
  Frames(2);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(Shown("LossBanner"));
  EXPECT_NEAR(Camera().FieldOfView(), kFollowFov, 1e-3f) << "the fresh copy's camera";
}

INSTANTIATE_TEST_SUITE_P(
    LoseScreen, LossBeat,
    ::testing::Values(BeatCase{"Caught", [](BasePlayer& lead) { BaseSecurity::OnPlayerCatched.Pub(&lead); },
                               "CAUGHT!", SoundType::LoseSting},
                      BeatCase{"Died", [](BasePlayer& lead) { lead.Kill(); }, "GAME OVER", SoundType::LoseSting},
                      BeatCase{"TimeUp", nullptr, "TIME'S UP", SoundType::TimeUp}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
