// --watch: the level being played restarts from disk when a file its load read changes, and a version that does
// not load leaves the last good level playing, with its errors named.
#include <fmt/format.h>

#include <fstream>

#include "app/LevelWatch.h"
#include "engine/core/Log.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "tests/game/game/ShippedGame.h"

namespace {

using cellbreak::LevelWatch;
using Client::Scripts::Level;
using Client::Scripts::Managers::LevelManager;

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLevel = "levels/first_steps.json";
constexpr const char* kPost = "templates/watch_post.json";
constexpr const char* kPaint = "materials/watch_paint.json";

// A floor, the lead at (leadX, 0, -6), a post of kPost painted with kPaint, an exit and the cameras a level needs.
std::string Yard(float leadX, const std::string& post = kPost) {
  // The rest of a camera object after its name: the comma, the components and the closing brace.
  // It is passed as an argument and not parsed as a format, so its braces stay single, while those
  // in the text below are doubled.
  const std::string camera =
      R"(, "components": [{"type": "FollowCamera", "fieldOfView": 38, "followOffset": [0, 24, -13]}]},)";
  // The bare {} are filled in order: leadX, the post's template, then the camera text twice.
  // Camera2 puts "active": false before its camera text, so the level starts with Camera1 alone
  // among its three cameras.
  return fmt::format(R"({{"name": "Yard", "components": [{{"type": "Level", "_leadPlayer": "@Lead:BasePlayer",
      "_playerFollowerCamera": "@Camera1:FollowCamera", "_playerFollowerCamera2": "@Camera2:FollowCamera",
      "_finishCamera": "@FinishCamera:FollowCamera", "_timeToPlay": 600}}],
    "children": [
      {{"name": "Floor", "layer": "Floor", "position": [0, -0.05, 0], "scale": [30, 0.1, 30],
       "components": [{{"type": "BoxCollider"}}]}},
      {{"template": "templates/prisoner.json", "name": "Lead", "position": [{}, 0, -6],
       "set": {{"BasePlayer": {{"IsLead": true}}}}}},
      {{"template": "{}", "name": "Post", "position": [-4, 0, 4]}},
      {{"template": "templates/exit_truck.json", "name": "Exit", "position": [10, 0, 10]}},
      {{"name": "Camera1"{}{{"name": "Camera2", "active": false{}
      {{"name": "FinishCamera", "active": false, "components": [{{"type": "FollowCamera", "fieldOfView": 32}}]}}
    ]}})",
                     leadX, post, camera, camera);
}
// The height becomes the y scale, which the tests read back as LocalScale().y. The material is
// named only here, so a level reaches kPaint only through this template.
std::string Post(float height) {
  return fmt::format(R"({{"name": "WatchPost", "layer": "Wall", "scale": [1, {}, 1], "components": [
      {{"type": "BoxCollider"}}, {{"type": "MeshRenderer", "mesh": "box", "materials": ["{}"]}}]}})",
                     height, kPaint);
}
std::string Paint(float red) { return fmt::format(R"({{"color": [{}, 0.2, 0.2, 1]}})", red); }

class Watch : public gametest::ShippedGameFixture {
 protected:
  void SetUp() override {
    StartShippedGame({{kLevel, Yard(0.f)}, {kPost, Post(2.f)}, {kPaint, Paint(0.5f)}});
    // A failed ASSERT inside StartShippedGame returns only from that function, so without this
    // check the set-up would go on with a game that did not start.
    if (HasFatalFailure()) return;
    watch.emplace(world);
    auto& l = MakeListener("Journal");
    LevelManager::OnLevelLoaded.Sub(&l, [this] { ++loads; });
    // A whole polling interval is played here, so each later Polls call starts at the same place
    // in the interval.
    Polls(1);
    loads = 0;  // the start scene's own load of the level
  }
  // Plays `n` times the frames between two looks at the files.
  void Polls(int n) {
    for (std::int64_t i = 0; i < n * LevelWatch::kPollEvery; ++i) {
      world.Frame(kFrame);
      watch->AfterFrame();
    }
  }
  void Write(const std::string& file, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next poll can read it.
    std::ofstream(folder / "content" / file, std::ios::trunc) << text;
  }
  static engine::SceneObject& Played(const std::string& child) {
    // Looked up afresh on each call, because a restart replaces the level's objects and a
    // reference kept from before it would be stale. The child must exist, as the result is
    // dereferenced unchecked.
    return *Level::LevelTransform()->Owner().FindChild(child);
  }

  // Empty until SetUp has started the game, since the watch is built on a running world.
  std::optional<LevelWatch> watch;
  int loads = 0;  // levels loaded since the game started
};

struct Edit {
  const char* name;
  const char* file;
  std::string text;
  bool restarts;
};
// Found by GoogleTest through the argument's type, so a failing case is reported by its name.
void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

class WatchEdit : public Watch, public ::testing::WithParamInterface<Edit> {};

TEST_P(WatchEdit, RestartsForTheFilesItsLevelRead) {
  Write(GetParam().file, GetParam().text);
  Polls(1);
  // The count is exact: a changed file that was read gives one restart, not one for each frame or
  // file.
  EXPECT_EQ(loads, GetParam().restarts ? 1 : 0);
  EXPECT_EQ(watch->Errors(), "");
}

// The material is two steps from the level, which places kPost, which in turn names kPaint. The
// last two cases write well-formed content that the level being played does not read, so they must
// neither restart it nor leave an error.
INSTANTIATE_TEST_SUITE_P(
    Files, WatchEdit,
    ::testing::Values(Edit{"TheLevel", kLevel, Yard(3.f), true}, Edit{"ATemplateItPlaces", kPost, Post(3.f), true},
                      Edit{"AMaterialOfThatTemplate", kPaint, Paint(0.9f), true},
                      Edit{"ATemplateItDoesNotPlace", "templates/guard_watch_unused.json", Post(1.f), false},
                      Edit{"AnotherLevel", "levels/first_guard.json", Yard(5.f), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both files change before the same poll, so they must give a single load that shows both edits:
// the lead moves from 0 to 3 and the post grows from 2 to 3.5.
TEST_F(Watch, TheRestartedLevelIsTheEditedOne) {
  Write(kLevel, Yard(3.f));
  Write(kPost, Post(3.5f));
  Polls(1);
  ASSERT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(Played("Lead").GetTransform().Position().x, 3.f);
  EXPECT_FLOAT_EQ(Played("Post").GetTransform().LocalScale().y, 3.5f);
}

TEST_F(Watch, ABrokenEditKeepsTheLastGoodLevelUntilAGoodOneLoads) {
  engine::LogCapture log;
  // The first 40 characters end right after the colon of the first component's "type":, so the
  // text cannot be parsed as JSON.
  Write(kLevel, Yard(3.f).substr(0, 40));
  Polls(1);
  EXPECT_EQ(loads, 0) << "the level on screen plays on";
  EXPECT_FLOAT_EQ(Played("Lead").GetTransform().Position().x, 0.f);
  EXPECT_NE(watch->Errors().find(kLevel), std::string::npos) << watch->Errors();
  EXPECT_TRUE(log.Contains(std::string("watch: ") + kLevel)) << "the errors are logged";

  // The file on disk is still cut short here, so the restart can succeed only from the version
  // that was kept.
  LevelManager::RestartLevelRequest.Pub();
  Polls(1);
  EXPECT_FLOAT_EQ(Played("Lead").GetTransform().Position().x, 0.f) << "a restart replays the last good version";
  EXPECT_NE(watch->Errors(), "") << "nothing changed since, so the errors stay";

  // Cleared so that the count below covers only the load caused by the next edit, not the restart
  // requested above.
  loads = 0;
  Write(kLevel, Yard(2.f));
  Polls(1);
  EXPECT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(Played("Lead").GetTransform().Position().x, 2.f);
  EXPECT_EQ(watch->Errors(), "");
}

TEST_F(Watch, AFileTheLevelNamesIsWatchedBeforeItExists) {
  // The level itself is well formed but names a template that does not exist yet, so the load
  // fails on that file.
  Write(kLevel, Yard(1.f, "templates/watch_tower.json"));
  Polls(1);
  EXPECT_EQ(loads, 0);
  EXPECT_NE(watch->Errors().find("watch_tower.json"), std::string::npos) << watch->Errors();

  // Only the missing template is written and the level file stays as it was. The restart therefore
  // shows that a file whose read failed is watched too.
  Write("templates/watch_tower.json", Post(4.f));
  Polls(1);
  EXPECT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(Played("Post").GetTransform().LocalScale().y, 4.f);
  EXPECT_EQ(watch->Errors(), "");
}

TEST_F(Watch, FollowsTheLevelBeingPlayed) {
  // Levels are numbered from 1, so 2 asks for levels/first_guard.json.
  LevelManager::LoadLevelRequest.Pub(2);
  Polls(1);
  loads = 0;
  Write(kLevel, Yard(3.f));
  Polls(1);
  EXPECT_EQ(loads, 0) << "level 1 is no longer played";
  // The same yard is written over the second level, so the lead's x of 5 can come only from this
  // file.
  Write("levels/first_guard.json", Yard(5.f));
  Polls(1);
  ASSERT_EQ(loads, 1);
  EXPECT_FLOAT_EQ(Played("Lead").GetTransform().Position().x, 5.f);
}

TEST_F(Watch, ALevelWithoutItsLevelComponentIsRefused) {
  // Unlike the cut-off text above, this is valid JSON with a name and children; what it lacks is
  // the Level component.
  Write(kLevel, R"({"name": "Yard", "children": []})");
  Polls(1);
  EXPECT_EQ(loads, 0);
  EXPECT_NE(watch->Errors().find("a level needs a Level"), std::string::npos) << watch->Errors();
}

}  // namespace
