// Trigger begin and end hooks: which pairs report, when, and to whom.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/Scene.h"

namespace physicstest {
namespace {

using engine::SceneObject;

// One row of the table: the script drives a fresh scene and expected is the journal it must leave.
// Each step writes a bar, then the hooks it caused, with + for begin and - for end. A pair reports
// once from each side, so "| | Zone+Mover Mover+Zone" means a silent first step and a begin in the
// second.
struct TriggerCase {
  const char* name;
  std::function<void(Scene&)> script;
  const char* expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

// A trigger zone at the origin and a mover 5 m away on +X.
SceneObject& Zone(Scene& s) {
  SceneObject& zone = s.Object("Zone", Vec3(0.f));
  // The size is the full edge length, so the zone spans -1 to 1 on each axis. It gets no body
  // here, which makes it a static collider.
  s.Box(zone, true, Vec3(2.f));
  return zone;
}
// Also puts y and z to zero, so cases with an object off the X axis set the position themselves.
void MoveTo(SceneObject& o, float x) { o.GetTransform().SetPosition(Vec3(x, 0.f, 0.f)); }
// Leaves only the trigger hooks in the journal.
void TriggerHooksOnly(Scene& s) {
  // Step bars hold neither sign and go too, so the result no longer tells in which step a hook
  // came. Object names must not contain + or -, or their other entries would stay.
  std::erase_if(s.journal, [](const std::string& t) { return t.find_first_of("+-") == std::string::npos; });
}

const TriggerCase kCases[] = {
    {"KinematicBodyEntersStaysAndLeaves",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(5.f, 0.f, 0.f));
       s.Body(mover, true);
       s.Box(mover);
       s.Step();
       MoveTo(mover, 0.5f);
       // The second of these steps must add only its bar: staying inside reports nothing.
       s.Step(2);
       MoveTo(mover, 5.f);
       s.Step();
     },
     "| | Zone+Mover Mover+Zone | | Zone-Mover Mover-Zone"},
    {"StaticPairStaysSilent",
     [](Scene& s) {
       Zone(s);
       SceneObject& wall = s.Object("Wall", Vec3(5.f, 0.f, 0.f));
       s.Box(wall);
       s.Step();
       // The wall really enters the zone and leaves it again, but neither side has a body, so the
       // journal holds three bare bars.
       MoveTo(wall, 0.f);
       s.Step();
       MoveTo(wall, 5.f);
       s.Step();
     },
     "| | |"},
    {"TriggerOnKinematicBodyMeetsStaticWall",
     [](Scene& s) {
       // The roles are swapped: the trigger travels on the body and the plain collider stands
       // still. The wall is still named first.
       SceneObject& wall = s.Object("Wall", Vec3(0.f));
       s.Box(wall);
       SceneObject& mover = s.Object("Mover", Vec3(5.f, 0.f, 0.f));
       s.Body(mover, true);
       s.Box(mover, true);
       s.Step();
       MoveTo(mover, 0.5f);
       s.Step();
     },
     "| | Wall+Mover Mover+Wall"},
    {"DynamicBodyFallsThroughTrigger",
     [](Scene& s) {
       Zone(s);
       SceneObject& ball = s.Object("Ball", Vec3(0.f, 1.6f, 0.f));
       s.Body(ball, false);
       ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
       s.Step(40);
       // At -1.5 the top of the ball is at -1.25, below the zone's underside at -1, so the end
       // hooks are due. A failed assertion leaves only this lambda, and the journal is compared
       // all the same.
       ASSERT_LT(ball.GetTransform().Position().y, -1.5f);
       // The steps in which the ball enters and leaves depend on the fall, so the bars are dropped
       // and only the order of hooks counts.
       TriggerHooksOnly(s);
     },
     "Zone+Ball Ball+Zone Zone-Ball Ball-Zone"},
    {"DisabledTriggerIsSilentAndBeginsWhenEnabledAgain",
     [](Scene& s) {
       auto& zone = *Zone(s).GetComponent<engine::BoxCollider>();
       // Switched off before the first step, so the overlap that exists from the start must stay
       // unreported until the zone is enabled.
       zone.SetEnabled(false);
       SceneObject& mover = s.Object("Mover", Vec3(0.f));
       s.Body(mover, true);
       s.Box(mover);
       s.Step();
       zone.SetEnabled(true);
       s.Step();
       zone.SetEnabled(false);  // leaving by being switched off reports nothing
       s.Step();
     },
     "| | Zone+Mover Mover+Zone |"},
    {"DeactivatedBodyLeavesSilently",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(0.f));
       s.Body(mover, true);
       s.Box(mover);
       s.Step();
       mover.SetActive(false);
       s.Step();
       // Coming back in the same place reports a new begin, so the pair must have been forgotten
       // while the body was inactive, though no end was reported.
       mover.SetActive(true);
       s.Step();
     },
     "| Zone+Mover Mover+Zone | | Zone+Mover Mover+Zone"},
    {"DestroyedBodyTakesNoPartInTheRestOfItsFrame",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(5.f, 0.f, 0.f));
       s.Body(mover, true);
       s.Box(mover);
       s.Step();
       MoveTo(mover, 0.5f);  // into the zone, and gone at the end of the frame whose step would see it there
       s.world.Destroy(mover);
       s.Step();
     },
     "| |"},
    {"TwoTriggersOneOnABody",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(0.5f, 0.f, 0.f));
       s.Body(mover, true);
       // Both colliders are triggers, yet the pair gives one begin for each side, not one set for
       // each trigger.
       s.Box(mover, true);
       s.Step();
     },
     "| Zone+Mover Mover+Zone"},
    {"BodyNeverMeetsItsOwnTrigger",
     [](Scene& s) {
       SceneObject& mover = s.Object("Mover", Vec3(0.f));
       s.Body(mover, true);
       s.Box(mover);
       // The sensor encloses the mover's box but is its child without a body of its own, so both
       // colliders belong to one body and make no pair.
       s.Box(s.Object("Sensor", Vec3(0.f), &mover), true, Vec3(3.f));
       s.Step();
     },
     "|"},
    {"ChildColliderReportsForItsOwnObject",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(5.f, 0.f, 0.f));
       s.Body(mover, true);
       // The arm sits 2 m from its body along Z. Moving the body to z = -2 brings the arm to the
       // origin, and the hooks name the arm, not the object with the body.
       s.Box(s.Object("Arm", Vec3(5.f, 0.f, 2.f), &mover));
       s.Step();
       mover.GetTransform().SetPosition(Vec3(0.f, 0.f, -2.f));
       s.Step();
     },
     "| | Zone+Arm Arm+Zone"},
    {"OnlyTheOverlappingPartOfABodyReports",
     [](Scene& s) {
       Zone(s);
       SceneObject& cart = s.Object("Cart", Vec3(0.f, 5.f, 0.f));
       s.Body(cart, true);
       s.Box(s.Object("Left", Vec3(-3.f, 5.f, 0.f), &cart));
       s.Box(s.Object("Right", Vec3(3.f, 5.f, 0.f), &cart));
       s.Step();
       // Left is 3 m to one side of the cart and Right 3 m to the other, so this puts Left at x =
       // -6 and Right at 0, inside the zone.
       cart.GetTransform().SetPosition(Vec3(-3.f, 0.f, 0.f));
       s.Step();
     },
     "| | Zone+Right Right+Zone"},
    {"TriggerOnABodyMeetsMeshFloor",
     [](Scene& s) {
       SceneObject& floor = s.Object("Floor", Vec3(0.f));
       // Two triangles form a flat 10 m square at y = 0, a surface without thickness.
       floor.AddComponent<engine::MeshCollider>().SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                                          {0, 1, 2, 0, 2, 3});
       SceneObject& mover = s.Object("Mover", Vec3(0.f, 2.f, 0.f));
       s.Body(mover, true);
       s.Box(mover, true);
       s.Step();
       // The mover's box now spans y from -0.2 to 0.8 and so cuts the surface; at y = 2 it was
       // clear of it.
       mover.GetTransform().SetPosition(Vec3(0.f, 0.3f, 0.f));
       s.Step();
     },
     "| | Floor+Mover Mover+Floor"},
    {"QueryOnlyVolumesMeetNothing",
     [](Scene& s) {
       Zone(s);
       SceneObject& mover = s.Object("Mover", Vec3(5.f, 0.f, 0.f));
       s.Body(mover, true);
       s.Box(s.Object("Sight", Vec3(5.f, 0.f, 0.f), &mover)).SetQueryOnly(true);
       // The slab's top is at -0.5, so a solid one would stop the ball with its centre near -0.25,
       // well above the -1 checked below.
       s.Box(s.Object("Slab", Vec3(10.f, -1.f, 0.f)), false, Vec3(4.f, 1.f, 4.f)).SetQueryOnly(true);
       SceneObject& ball = s.Object("Ball", Vec3(10.f, 0.f, 0.f));
       s.Body(ball, false);
       ball.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
       s.Step();
       MoveTo(mover, 0.5f);
       s.Step(40);
       ASSERT_LT(ball.GetTransform().Position().y, -1.f) << "the ball falls through the slab";
       // Only the bars are removed, so any other entry, not just a trigger hook, fails the
       // comparison with the empty string.
       std::erase(s.journal, std::string("|"));
     },
     ""},
    {"BodyAsleepInsideStaysInside",
     [](Scene& s) {
       s.Box(s.Object("Floor", Vec3(0.f, -0.5f, 0.f)), false, Vec3(10.f, 1.f, 10.f));
       Zone(s);
       SceneObject& crate = s.Object("Crate", Vec3(0.f, 0.5f, 0.f));
       s.Body(crate, false);
       // The crate drops from 0.5 to rest with its centre near 0.25, inside the zone all the way.
       // Falling asleep there must neither end the overlap nor begin it again.
       s.Box(crate, false, Vec3(0.5f));
       s.Step(250);  // five seconds: long enough to fall asleep
       TriggerHooksOnly(s);
     },
     "Zone+Crate Crate+Zone"},
};

class TriggerEvents : public testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerEvents, Journal) {
  Scene scene;
  GetParam().script(scene);
  // The whole journal is compared as one string, so an extra hook, a repeated one or a changed
  // order fails the case.
  EXPECT_EQ(scene.Log(), GetParam().expected);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TriggerEvents, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
