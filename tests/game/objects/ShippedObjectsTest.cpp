// The shipped levels 4, 5 and 10 played from the start scene with their input scripts, read from the trace of the
// run and, for what announces nothing (doors, bars, pins), from the scene at each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/destruction/Breakable.h"
#include "engine/input/InputScript.h"
#include "engine/input/Pointer.h"
#include "engine/physics/FixedJoint.h"
#include "engine/platform/DataFolder.h"
#include "src/game/Level.h"
#include "src/game/StartScene.h"
#include "src/objects/AutomaticDoor.h"
#include "src/objects/FreePrisoners.h"
#include "src/services/AudioManager.h"
#include "tests/game/objects/ObjectFixture.h"

namespace objecttest {
namespace {

using Client::Scripts::AutomaticDoor;
using Client::Scripts::Level;
using Client::Scripts::Managers::SoundType;
using Json = nlohmann::json;

// The payload of a request for that sound.
Json Sound(SoundType type) { return Json::array({static_cast<int>(type)}); }
// FramesOf compares channel names exactly, so this has to match the name written in the trace
// character for character.
constexpr const char* kSoundChannel = "AudioManager.OnSoundRequested";

// One entry of the finished run. Channel publications and log lines share this one list in the
// order of the trace file, so both can be searched and compared by frame with the same helpers.
struct Record {
  std::int64_t frame;
  std::string channel;  // or "log"
  Json payload;         // the log line for "log"
};

// A test calls Play once and then queries. Events come from `trace`, which Play fills after its
// last frame; the world stays as that frame left it, so final states such as a door's position are
// read from the scene itself.
class ShippedObjects : public gametest::GameFixture {
 protected:
  // The place (from 1) of a level template in the start scene's level list; 0 when it is not there.
  static int PlaceOf(const std::string& level) {
    // Reads the same start scene that Play builds, so the place follows the shipped list and no
    // test has to hold a level number.
    std::ifstream in(std::string(CELLBREAK_CONTENT_DIR) + "/scenes/start.json");
    const Json start = Json::parse(in);
    // `start` is const, so operator[] needs "children" to be there; value() covers the objects
    // without components and the components without a type.
    for (const Json& object : start["children"])
      for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == "LevelManager") {
          const auto& levels = component["prefabsLevels"];
          const auto it = std::find(levels.begin(), levels.end(), level);
          // The save counts levels from 1: an entry at index 2 gives 3. That leaves 0 free to mean
          // "not listed", which Play's first assertion rejects.
          return it == levels.end() ? 0 : static_cast<int>(it - levels.begin()) + 1;
        }
    return 0;
  }
  // Plays the shipped level levels/`name`.json from the start scene on a 540 x 960 screen with scripts/`name`.txt
  // for `frames` frames, calling `probe` after each frame once the level is there, and reads the trace.
  void Play(const std::string& name, int frames, const std::function<void(std::int64_t)>& probe = {}) {
    // A failed ASSERT in here returns from Play only. The calling test goes on, with an empty
    // trace if the run did not get as far as reading it.
    const int level = PlaceOf("levels/" + name + ".json");
    ASSERT_GT(level, 0) << name << " is not in the level list";
    const auto saves = folder / "data" / "Saves";
    std::filesystem::create_directories(saves);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the start scene is built. For a level in third place it holds {"level": 3, "money":
    // 0}.
    std::ofstream(saves / "PlayerData.json") << R"({"level": )" << level << R"(, "money": 0})";
    world.Get<engine::DataFolder>().SetPath(folder / "data");
    world.Get<engine::Pointer>().SetScreenSize({540.f, 960.f});
    // The content root turns to the shipped files, while saves and trace stay under the fixture's
    // own folder. All of this is set before BuildStartScene, which builds from that content.
    world.Get<engine::Content>().SetRoot(CELLBREAK_CONTENT_DIR);
    engine::InputScript script;
    std::ifstream in(std::string(CELLBREAK_OBJECTS_SCRIPTS) + "/" + name + ".txt");
    const engine::Status parsed = script.Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(parsed) << parsed.ToString();
    const std::string tracePath = (folder / "trace.jsonl").string();
    // Opened before the scene is built, so that what is published during the building and in the
    // first frames is in the trace too.
    ASSERT_TRUE(engine::Trace::Open(tracePath));
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(Client::Scripts::BuildStartScene(world, errors) && errors.empty());
    for (std::int64_t frame = 1; frame <= frames; ++frame) {
      // Input for frame n goes in before the world runs frame n, and the probe comes after it.
      // Frame numbers noted by a probe can therefore be compared directly with those in the trace.
      script.ApplyBefore(frame, world);
      world.Frame(chartest::kFrame);
      // The level's transform is null until the level has been loaded. InLevel dereferences it, so
      // this test is what lets the probes look up objects without a check of their own.
      if (probe && Level::LevelTransform()) probe(frame);
    }
    // Closed before the file is read back, so the last lines are complete on disk.
    EXPECT_TRUE(engine::Trace::Close());
    std::ifstream lines(tracePath);
    for (std::string line; std::getline(lines, line);) {
      // Each line is a JSON object of its own. Lines with neither a channel nor a log text are
      // skipped.
      const Json r = Json::parse(line);
      if (r.contains("channel")) trace.push_back({r["frame"], r["channel"], r["payload"]});
      if (r.contains("log")) trace.push_back({r["frame"], "log", r["log"]});
    }
  }
  // The payload must be equal as a whole. A braced {"Inmate1"} is a JSON array of one string, and
  // a channel without arguments is matched by an empty array. The result keeps trace order and
  // holds one entry per publication, so two in the same frame give that frame twice.
  std::vector<std::int64_t> FramesOf(const std::string& channel, const Json& payload) const {
    std::vector<std::int64_t> frames;
    for (auto& r : trace)
      if (r.channel == channel && r.payload == payload) frames.push_back(r.frame);
    return frames;
  }
  // The one frame of that publication; fails the test unless there is exactly one.
  std::int64_t Once(const std::string& channel, const Json& payload) const {
    // A function that returns a value cannot use ASSERT, so the check is an EXPECT and a result is
    // still needed: -1 when there is no such publication, the first frame when there are several.
    const auto frames = FramesOf(channel, payload);
    EXPECT_EQ(frames.size(), 1u) << channel << " " << payload.dump();
    return frames.empty() ? -1 : frames.front();
  }
  // The path is taken from the current level's root. Both the level and the object must exist,
  // since neither pointer is tested.
  engine::SceneObject& InLevel(const std::string& path) { return *Level::LevelTransform()->Owner().FindChild(path); }
  // A prisoner of the level wherever he hangs.
  BasePlayer& Prisoner(const std::string& name) {
    // Searched in the level's player list and not by path, because a prisoner caught by the
    // crusher is hung under one of its jaws. Entries of the list can be null and are skipped.
    for (auto& p : Level::Players)
      if (p && p->Owner().Name() == name) return *p;
    throw std::runtime_error("no prisoner " + name);
  }
  std::string LeadName() const { return Level::Player() ? Level::Player()->Owner().Name() : ""; }

  // Still empty while a probe runs, as Play reads the file only after the last frame.
  std::vector<Record> trace;
};

TEST_F(ShippedObjects, GateAndCrateTheWestCellOpensAsTheLeadWalksUpToItsBarsAndItsInmatesJoinHim) {
  float barsStart = 0.f;
  Play("gate_and_crate", 330, [&](std::int64_t frame) {
    // The bars' resting height, taken well before the cell opens; the lift is measured against it
    // after the run.
    if (frame == 3) barsStart = InLevel("CellWest/Bars").GetTransform().Position().y;
  });
  const std::int64_t opened = Once("BaseFollower.OnPlayerFree", {"Inmate1"});
  EXPECT_EQ(Once("BaseFollower.OnPlayerFree", {"Inmate2"}), opened) << "the whole cell at once";
  EXPECT_GT(opened, 181);
  EXPECT_TRUE(InLevel("CellWest").GetComponent<Client::Scripts::FreePrisoners>()->IsActivated());
  EXPECT_GT(InLevel("CellWest/Bars").GetTransform().Position().y, barsStart + 2.f) << "the bars have lifted";
  EXPECT_TRUE(FramesOf("BaseFollower.OnPlayerFree", {"Prisoner3"}).empty()) << "nobody touched him";
  // Comparing with a list of one frame checks two things together: the sound was asked for once
  // only, and in the very frame of the release.
  EXPECT_EQ(FramesOf(kSoundChannel, Sound(SoundType::BarsMove)), std::vector<std::int64_t>{opened});
  EXPECT_EQ(FramesOf(kSoundChannel, Sound(SoundType::Freed)), std::vector<std::int64_t>{opened}) << "one for the cell";
}

// On a door's object: the frame of the latest leave of a collider of a living lead, whoever leads.
class LeaveLog : public engine::Component {
  ENGINE_COMPONENT(LeaveLog)
 public:
  void OnTriggerEnd(engine::Collider& other) override {
    // Looking up through the parents lets a body part's collider count for its prisoner. Anything
    // that does not belong to a prisoner gives null and is ignored.
    const BasePlayer* p = other.Owner().GetComponentInParent<BasePlayer>();
    // His body thrown about by a trap leaves nothing.
    if (p && !p->IsDead && p->IsLead) last = GetWorld().GetTime().frameCount;
  }
  // Overwritten by each later leave, so a reader that needs the value of a certain moment has to
  // copy it then; -1 until the first leave.
  std::int64_t last = -1;
};

// The lead walks through and dies on the spikes beyond it; Inmate1, close behind him in the gate's volume, takes
// over there and holds it open until he too has left it. At the finish it opens for those still behind it.
TEST_F(ShippedObjects, GateAndCrateTheGateOpensForTheLeadAndClosesASecondAfterTheLastLeadHasLeftIt) {
  // -1 means "not seen yet". The probe fills each of these once, at the first opening and the
  // first closing, so the reopening at the finish does not disturb them.
  std::int64_t opened = -1, closed = -1, lastLeave = -1;
  float leadZAtOpen = 0.f, leadZAtClose = 0.f, leafAfterClose = 0.f;
  std::string openedFor, closedAfter;
  LeaveLog* leaves = nullptr;
  Play("gate_and_crate", 800, [&](std::int64_t frame) {
    // The gate exists only once the level is loaded, so the log is added at the first probe. It
    // sits on the gate's own object to receive the same trigger leaves as the door.
    if (!leaves) leaves = &InLevel("Gate").AddComponent<LeaveLog>();
    const bool open = InLevel("Gate").GetComponent<AutomaticDoor>()->IsOpened();
    const float z = Level::Player() ? Level::Player()->GetTransform().Position().z : 0.f;
    if (open && opened < 0) {
      opened = frame;
      leadZAtOpen = z;
      openedFor = LeadName();
    }
    if (!open && opened >= 0 && closed < 0) {
      closed = frame;
      leadZAtClose = z;
      // Copied at the moment of closing, because prisoners who pass the gate later would move
      // `last` on.
      lastLeave = leaves->last;
      closedAfter = LeadName();
    }
    // Forty frames, two thirds of a second, give the leaves time to slide back before their
    // position is read.
    if (closed > 0 && frame == closed + 40) leafAfterClose = InLevel("Gate/LeafWest").GetTransform().LocalPosition().x;
  });
  ASSERT_GT(opened, 0);
  EXPECT_EQ(openedFor, "Lead");
  EXPECT_LT(leadZAtOpen, -1.f) << "before he reaches the leaves";
  ASSERT_GT(closed, opened);
  EXPECT_EQ(closedAfter, "Inmate1");
  // The order matters: had he become lead after his last leave, that leave would not be a lead's
  // and could not have started the door's second.
  EXPECT_LT(Once("BaseFollower.Lead", {"Inmate1"}), lastLeave) << "he took over inside the volume";
  EXPECT_GT(leadZAtClose, 1.6f) << "he is out of the gate's volume, which ends at z = 1";
  // Sixty frames make a second. With a last leave in frame 500 the door may close in frames 559 to
  // 561.
  EXPECT_NEAR(static_cast<double>(closed - lastLeave), 60.0, 1.0) << "a second after his last leave";
  EXPECT_NEAR(leafAfterClose, -0.75f, 0.01f) << "the leaves are back";
  const auto moves = FramesOf(kSoundChannel, Sound(SoundType::DoorMove));
  EXPECT_EQ(std::count(moves.begin(), moves.end(), opened), 1) << "it sounds as it opens";
  EXPECT_EQ(std::count(moves.begin(), moves.end(), closed), 1) << "and as it closes";
  // Stays at -1 when nobody finishes, which the next assertion then catches.
  std::int64_t finished = -1;
  for (auto& r : trace)
    if (r.channel == "GameManager.OnFinish") finished = r.frame;
  ASSERT_GT(finished, closed);
  EXPECT_EQ(std::count(moves.begin(), moves.end(), finished), 1) << "at the finish it opens for those behind it";
  EXPECT_TRUE(InLevel("Gate").GetComponent<AutomaticDoor>()->IsOpened()) << "and stays open";
}

TEST_F(ShippedObjects, GateAndCrateTheSpikesKillTheLeadAndTheFirstInmateHeFreedLeadsOn) {
  Play("gate_and_crate", 620);
  const std::int64_t fired = Once("BaseTrap.OnTrapActivated", {"Spikes"});
  // The second item of the payload is null for this death, whereas the deaths by the crusher and
  // the trapdoor carry the trap's name there.
  const std::int64_t died = Once("GameManager.OnPlayerDead", Json::array({"Lead", nullptr}));
  // At 60 frames a second 0.1 s is 6 frames, so 5 to 7 pass.
  EXPECT_NEAR(died - fired, 6, 1) << "the blow 0.1 s after the firing";
  EXPECT_EQ(FramesOf(kSoundChannel, Sound(SoundType::TrapBlow)), std::vector<std::int64_t>{died}) << "heard as it lands";
  const std::int64_t next = Once("BaseFollower.Lead", {"Inmate1"});
  EXPECT_GT(next, died);
  // Announced once, in the frame in which the next lead takes over and not in the frame of the
  // death, which the line above has shown to be earlier.
  EXPECT_EQ(FramesOf("BaseFollower.OnLeadKilled", Json::array()), std::vector<std::int64_t>{next});
  EXPECT_EQ(InLevel("Spikes/Plate").GetComponent<engine::MeshRenderer>()->Materials()[0].path,
            "materials/trap_activated.json");
}

TEST_F(ShippedObjects, GateAndCrateTheNewLeadRunsIntoTheCrateWhichBreaksOnceWithItsLogLine) {
  Play("gate_and_crate", 800);
  // A log line is kept as a plain JSON string, so it is looked up by its bare text and not by an
  // array.
  const std::int64_t broke = Once("log", "Crate destroyed");
  EXPECT_EQ(Once(kSoundChannel, Sound(SoundType::CrateBreak)), broke);
  // The crate breaks after the takeover, so it was not the first lead who ran into it.
  EXPECT_GT(broke, Once("BaseFollower.Lead", {"Inmate1"}));
  EXPECT_TRUE(InLevel("Crate").GetComponent<engine::Breakable>()->IsDemolished());
}

TEST_F(ShippedObjects, TrapDoorsTheSpikesBeforeTheCellOpenItForALeadWhoBroughtAFriend) {
  Play("trap_doors", 340);
  const std::int64_t buddy = Once("BaseFollower.OnPlayerFree", {"Buddy"});
  const std::int64_t fired = Once("BaseTrap.OnTrapActivated", {"CellSpikes"});
  // Buddy has to be free before the spikes fire: together with the lead he makes the two free,
  // living prisoners a trap cell asks for.
  EXPECT_GT(fired, buddy);
  // Both releases fall in the frame of the firing, before the blow lands some 6 frames later. The
  // lead is thus still alive when the cell counts.
  EXPECT_EQ(Once("BaseFollower.OnPlayerFree", {"Inmate1"}), fired);
  EXPECT_EQ(Once("BaseFollower.OnPlayerFree", {"Inmate2"}), fired);
  EXPECT_NEAR(Once("GameManager.OnPlayerDead", Json::array({"Lead", nullptr})) - fired, 6, 1);
  EXPECT_GT(Once("BaseFollower.Lead", {"Buddy"}), fired);
  EXPECT_GT(InLevel("TrapCell/Bars").GetTransform().LocalPosition().y, 1.5f) << "lifted by the spikes";
}

TEST_F(ShippedObjects, ThreeCellsTheSpikesBeforeTheTrapCellLeaveItsBarsDownForALeadAlone) {
  float highest = 0.f;
  // The maximum over the whole run also catches bars that rise and come down again, which a look
  // at the last frame would miss.
  Play("three_cells", 420, [&](std::int64_t) { highest = std::max(highest, InLevel("TrapCell/Bars").GetTransform().Position().y); });
  const std::int64_t fired = Once("BaseTrap.OnTrapActivated", {"CellSpikes"});
  EXPECT_EQ(Once("GameManager.OnPlayerDead", Json::array({"Lead", nullptr})) - fired, 5) << "the blow lands on him";
  // The counterpart of the trap_doors run: the spikes fire here as well, but with the lead alone
  // there is only one free, living prisoner, one short of what the cell needs.
  EXPECT_TRUE(FramesOf("BaseFollower.OnPlayerFree", {"Inmate1"}).empty()) << "the cell stays shut";
  EXPECT_FALSE(InLevel("TrapCell").GetComponent<Client::Scripts::FreePrisoners>()->IsActivated());
  EXPECT_LT(highest, 1e-3f) << "and so do its bars";
  EXPECT_TRUE(FramesOf(kSoundChannel, Sound(SoundType::BarsMove)).empty());
}

TEST_F(ShippedObjects, TrapDoorsTheCrusherCatchesBuddyBetweenItsJawsAndPinsHimUntilItOpens) {
  std::int64_t pinnedAt = -1, releasedAt = -1;
  bool hung = false;
  Play("trap_doors", 700, [&](std::int64_t frame) {
    // The jaw has this joint only while it pins somebody, so its first appearance and its later
    // absence mark the catch and the release.
    const auto* joint = InLevel("Crusher/JawEast").GetComponent<engine::FixedJoint>();
    if (joint && pinnedAt < 0) {
      pinnedAt = frame;
      // His parent must be a direct child of the crusher, whichever jaw it is. Read in the frame
      // of the catch, since he does not hang there for good.
      hung = Prisoner("Buddy").Owner().Parent()->Parent() == &InLevel("Crusher");
      EXPECT_EQ(joint->ConnectedBody(), Prisoner("Buddy").RigidbodyPelvic.Get());
    }
    if (!joint && pinnedAt >= 0 && releasedAt < 0) releasedAt = frame;
  });
  const std::int64_t fired = Once("BaseTrap.OnTrapActivated", {"Crusher"});
  const std::int64_t died = Once("GameManager.OnPlayerDead", Json::array({"Buddy", "Crusher"}));
  EXPECT_LT(died - fired, 36) << "the last jaw finished him before the trap's own kill 0.6 s after the firing";
  // The probe and the trace count the same frames, so equality means he is pinned in the very
  // frame in which his death is announced.
  EXPECT_EQ(pinnedAt, died);
  EXPECT_TRUE(hung) << "he hangs on a jaw";
  // 1.6 s are 96 frames; 94 to 98 pass.
  EXPECT_NEAR(static_cast<double>(releasedAt - fired), 1.6 * 60, 2.0) << "the jaws let go as the trap opens";
  EXPECT_GT(Once("BaseFollower.Lead", {"Inmate1"}), died);
}

TEST_F(ShippedObjects, TrapDoorsTheTrapdoorTakesInmate1AndHisBodyCarriesInmate2Across) {
  bool everHeld = false;
  Play("trap_doors", 1300, [&](std::int64_t) {
    // Walks the list instead of calling Prisoner, which throws when he is not found. The flag
    // stays set once raised, so being held for a single frame is enough to fail the test.
    for (auto& p : Level::Players)
      if (p && p->Owner().Name() == "Inmate2") everHeld = everHeld || p->IsDead || p->IsOnTrap;
  });
  const std::int64_t died = Once("GameManager.OnPlayerDead", Json::array({"Inmate1", "TrapDoor"}));
  EXPECT_GT(Once("BaseFollower.Lead", {"Inmate2"}), died);
  EXPECT_FALSE(everHeld) << "the body on the trapdoor keeps it from taking Inmate2";
  std::int64_t finished = -1;
  // The first item of the payload is the name of the lead who finished. Without a match `finished`
  // stays at -1 and the check below fails.
  for (auto& r : trace)
    if (r.channel == "GameManager.OnFinish" && r.payload[0] == "Inmate2") finished = r.frame;
  EXPECT_GT(finished, died) << "Inmate2 crosses the trapdoor and reaches the exit";
}

}  // namespace
}  // namespace objecttest
