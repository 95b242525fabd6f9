// The trap of a hit object: on it or its nearest ancestor with one, the first of that object's own, whatever is
// enabled or active, until the end of the frame of its destruction, and wherever the object has been moved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "src/characters/Crossing.h"
#include "src/objects/BaseTrap.h"

namespace objecttest {
namespace {

using Client::Scripts::BaseTrap;
namespace Crossing = Client::Scripts::Crossing;

// Gives the figure's objects a component that is no trap, which a lookup has to pass over.
class Marker : public engine::Component {};

// A figure Body > Arm > Hand under the trap Plate, beside a second trap Pit. `change` rearranges it and names the
// trap that Hand must now answer.
struct TrapTree {
  // Members are built in the order they are declared: the world has to come first, and a parent
  // before its children.
  engine::World world;
  engine::SceneObject& plate = world.CreateObject("Plate");
  engine::SceneObject& body = world.CreateObject("Body", &plate);
  engine::SceneObject& arm = world.CreateObject("Arm", &body);
  engine::SceneObject& hand = world.CreateObject("Hand", &arm);
  engine::SceneObject& pit = world.CreateObject("Pit");
  BaseTrap& plateTrap = plate.AddComponent<BaseTrap>();
  BaseTrap& pitTrap = pit.AddComponent<BaseTrap>();
  TrapTree() {
    for (engine::SceneObject* o : {&body, &arm, &hand}) o->AddComponent<Marker>();
    // A frame of no length, so that the changes below meet a tree that has already been through
    // one.
    world.Frame(0.f);
  }
};

struct LookupCase {
  const char* name;
  // Returns the expected trap, or null for none. The test runs no frame afterwards, so a case that
  // needs the end of a frame runs it itself.
  std::function<BaseTrap*(TrapTree&)> change;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class TrapLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TrapLookup, AnswersAsTheWalkUpTheComponentsDoes) {
  TrapTree t;
  BaseTrap* expected = GetParam().change(t);
  // The case's own answer is checked first; the loop then compares the lookup with the engine's
  // walk for the whole tree, so objects the change should have left alone are covered too.
  EXPECT_EQ(Crossing::TrapOf(t.hand), expected);
  for (engine::SceneObject* o : {&t.plate, &t.body, &t.arm, &t.hand, &t.pit})
    EXPECT_EQ(Crossing::TrapOf(*o), o->GetComponentInParent<BaseTrap>()) << o->Name();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrapLookup,
    ::testing::Values(
        LookupCase{"AsBuilt", [](TrapTree& t) { return &t.plateTrap; }},
        LookupCase{"TheNearestAncestorWins", [](TrapTree& t) { return &t.arm.AddComponent<BaseTrap>(); }},
        LookupCase{"TheFirstOfAnObjectsOwnWins",
                   [](TrapTree& t) {
                     // Plate already carries plateTrap from the construction of the tree, so this
                     // one comes second and must not be answered.
                     t.plate.AddComponent<BaseTrap>();
                     return &t.plateTrap;
                   }},
        LookupCase{"DisabledAndInactiveStillCount",
                   [](TrapTree& t) {
                     t.plateTrap.SetEnabled(false);
                     t.plate.SetActive(false);
                     return &t.plateTrap;
                   }},
        LookupCase{"MovedUnderAnotherTrap",
                   [](TrapTree& t) {
                     // Hand moves along with Arm, while Body stays under Plate: the loop expects
                     // both traps within one figure.
                     t.arm.SetParent(&t.pit);
                     return &t.pitTrap;
                   }},
        LookupCase{"MovedToTheTop",
                   [](TrapTree& t) -> BaseTrap* {
                     // Nothing above Body carries a trap any more, so Body, Arm and Hand must all
                     // answer null.
                     t.body.SetParent(nullptr);
                     return nullptr;
                   }},
        LookupCase{"ADestroyedTrapAnswersUntilTheFrameEnds",
                   [](TrapTree& t) {
                     // Destruction takes effect at the end of a frame, and none is run here, so
                     // the trap still answers.
                     t.world.Destroy(t.plateTrap);
                     return &t.plateTrap;
                   }},
        LookupCase{"ADestroyedTrapIsGoneAfterTheFrame",
                   [](TrapTree& t) {
                     // Added while plateTrap still comes first; it moves up once the frame has
                     // removed that one. From then on the plateTrap reference is dangling and must
                     // not be used.
                     BaseTrap& later = t.plate.AddComponent<BaseTrap>();
                     t.world.Destroy(t.plateTrap);
                     t.world.Frame(0.f);
                     return &later;
                   }},
        LookupCase{"AnObjectDestroyedWithItsTrapLeavesNoTrace",
                   [](TrapTree& t) {
                     t.arm.SetParent(&t.pit);
                     // Shelf is a sibling of Arm, not an ancestor of Hand, so its trap must affect
                     // Hand neither before nor after it goes.
                     engine::SceneObject& shelf = t.world.CreateObject("Shelf", &t.pit);
                     shelf.AddComponent<BaseTrap>();
                     t.world.Destroy(shelf);
                     t.world.Frame(0.f);
                     return &t.pitTrap;
                   }},
        LookupCase{"ATrapNotYetAddedCountsOnceAdded",
                   [](TrapTree& t) {
                     auto loose = std::make_unique<BaseTrap>();
                     // A trap that belongs to no object must not count yet, and this early lookup
                     // must not fix the answer for the one after the adding.
                     EXPECT_EQ(Crossing::TrapOf(t.hand), &t.plateTrap);
                     // Hand now carries a trap of its own, which is nearer than Plate's. The cast
                     // restores the type, as adding a ready-made component returns a more general
                     // reference.
                     return &static_cast<BaseTrap&>(t.hand.AddComponent(std::move(loose)));
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace objecttest
