/*
 * Follows JSON templates from the files through loading to live objects, and checks fields,
 * references, creation hooks, nested overrides and placement. Loading yields a Template, and
 * Instantiate then builds a separate set of objects from it on each call. References are written
 * as paths in the JSON and must come out as pointers into the right copy. The test component Probe
 * carries the fields and keeps a journal of its hooks, which the tests on creation order compare.
 */
#include "engine/core/Layers.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/TestComponents.h"

using namespace engine;
using namespace contenttest;

namespace {

using Journal = std::vector<std::string>;

class ContentInstantiate : public ContentFixture {
 protected:
  // The journal is static and outlives a test, so it is emptied before each one.
  ContentInstantiate() { Probe::Journal.clear(); }
};

// Throws with the object's name instead of passing on a null, so a missing component fails the
// test at once.
Probe& ProbeOf(const SceneObject& o) {
  Probe* p = o.GetComponent<Probe>();
  if (!p) throw std::runtime_error("no Probe on " + o.Name());
  return *p;
}

TEST_F(ContentInstantiate, EveryFieldKindReachesTheCopy) {
  // A reference is "@" plus a path from the template's root: "@" alone is the root itself,
  // "@Arm/Hand" an object, and "@Arm/Hand:Probe" a component on that object.
  const Template& t = Load({{"layers.json", R"({"Default": 0, "Wall": 9, "Enemy": 12})"},
                            {"notes/hello.txt", "hello"},
                            {"small.json", R"({"name": "Small"})"},
                            {"probe.json", R"({
    "name": "Root", "tag": "Boss", "layer": "Enemy",
    "components": [{"type": "Probe", "flag": true, "count": -7, "speed": 2.5, "precise": 0.125, "label": "hi",
                    "offset": [1, 2, 3], "turn": [0, 90, 0], "mood": "Angry", "mask": ["Wall", "Enemy"],
                    "target": "@Arm/Hand", "peer": "@Arm/Hand:Probe", "spawn": "small.json",
                    "note": "notes/hello.txt", "numbers": [4, 5, 6], "targets": ["@", null, "@Arm"]}],
    "children": [{"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Probe"}]}]}]})"}},
                           "probe.json");
  SceneObject& root = Instantiate(world_, t);
  Probe& p = ProbeOf(root);
  SceneObject* hand = root.FindChild("Arm/Hand");
  ASSERT_NE(hand, nullptr);

  EXPECT_EQ(root.Tag(), "Boss");
  EXPECT_EQ(root.Layer(), 12);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, -7);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_DOUBLE_EQ(p.precise, 0.125);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.offset, Vec3(1, 2, 3));
  EXPECT_EQ(p.turn.degrees, Vec3(0, 90, 0));
  EXPECT_EQ(p.mood, Mood::Angry);
  // Layer names in the JSON become the same bit mask that code gets from Layers::Mask.
  EXPECT_EQ(p.mask, Layers::Mask({"Wall", "Enemy"}));
  EXPECT_EQ(p.target.Get(), hand);
  EXPECT_EQ(p.peer.Get(), hand->GetComponent<Probe>());
  ASSERT_TRUE(p.spawn);
  // An asset field holds the loaded template, not an object made from it.
  EXPECT_EQ(p.spawn.Get()->Name(), "Small");
  ASSERT_TRUE(p.note);
  EXPECT_EQ(p.note.path, "notes/hello.txt");
  EXPECT_EQ(p.note.Get()->text, "hello");
  EXPECT_EQ(p.numbers, (std::vector<int>{4, 5, 6}));
  ASSERT_EQ(p.targets.size(), 3u);
  EXPECT_EQ(p.targets[0].Get(), &root);
  // A null in the list keeps its slot, so later entries do not move up.
  EXPECT_EQ(p.targets[1], nullptr);
  EXPECT_EQ(p.targets[2].Get(), root.FindChild("Arm"));
}

TEST_F(ContentInstantiate, ReferencesPointIntoTheirOwnCopy) {
  const Template& t = Load({{"pair.json", R"({"components": [{"type": "Probe", "target": "@B", "peer": "@B:Probe"}],
                                              "children": [{"name": "B", "components": [{"type": "Probe"}]}]})"}},
                           "pair.json");
  SceneObject& first = Instantiate(world_, t);
  SceneObject& second = Instantiate(world_, t);
  // With two copies alive, a reference kept per template instead of per copy would send one of
  // them to the other's B.
  for (SceneObject* copy : {&first, &second}) {
    SceneObject* b = copy->FindChild("B");
    EXPECT_EQ(ProbeOf(*copy).target.Get(), b);
    EXPECT_EQ(ProbeOf(*copy).peer.Get(), b->GetComponent<Probe>());
  }
}

TEST_F(ContentInstantiate, CreationHooksRunInsideTheCallWithFieldsInPlace) {
  const Template& t = Load({{"tree.json", R"({"name": "Root", "components": [{"type": "Probe", "target": "@Kid"}],
                                              "children": [{"name": "Kid", "components": [{"type": "Probe"}]}]})"}},
                           "tree.json");
  SceneObject& root = Instantiate(world_, t);
  // The parent comes before its child, and each object is enabled right after it is created.
  EXPECT_EQ(Probe::Journal, (Journal{"created Root", "enabled Root", "created Kid", "enabled Kid"}));
  // Root's hook runs before Kid's, yet its reference was already filled in: the whole tree and its
  // fields are in place before any hook runs.
  EXPECT_EQ(ProbeOf(root).targetAtCreation, root.FindChild("Kid"));
  world_.Frame(1.f / 60.f);
  // Entries starting with "first" need a frame; Instantiate alone does not bring them.
  EXPECT_EQ(Probe::Journal.back(), "first Kid");
}

TEST_F(ContentInstantiate, InactiveChildIsCreatedAtItsFirstActivation) {
  const Template& t = Load({{"tree.json", R"({"name": "Root", "components": [{"type": "Probe"}],
                                              "children": [{"name": "Off", "active": false,
                                                            "components": [{"type": "Probe"}]}]})"}},
                           "tree.json");
  SceneObject& root = Instantiate(world_, t);
  SceneObject* off = root.FindChild("Off");
  // Nothing is recorded for Off: an inactive object exists and can be found, but its components
  // have not been created yet.
  EXPECT_EQ(Probe::Journal, (Journal{"created Root", "enabled Root"}));
  EXPECT_FALSE(off->IsActiveSelf());
  world_.Frame(1.f / 60.f);
  // Emptied after the frame, so the comparison below sees only what the activation itself adds.
  Probe::Journal.clear();
  off->SetActive(true);
  EXPECT_EQ(Probe::Journal, (Journal{"created Off", "enabled Off"}));
}

TEST_F(ContentInstantiate, DisabledComponentIsCreatedButNotEnabled) {
  const Template& t = Load({{"off.json", R"({"name": "Root", "components": [{"type": "Probe", "enabled": false}]})"}},
                           "off.json");
  SceneObject& root = Instantiate(world_, t);
  // Disabling a component holds back only its enabled hook, whereas an inactive object holds back
  // creation as well.
  EXPECT_EQ(Probe::Journal, (Journal{"created Root"}));
  EXPECT_FALSE(ProbeOf(root).IsEnabled());
}

TEST_F(ContentInstantiate, NestedTemplateTakesOverridesAndKeepsItsOwnReferences) {
  // Two copies of guard.json sit in one level, and only the second has a "set" block. Its keys
  // address components: "Probe" is on the nested root, "Eyes/Lens:Marker" on an object further
  // down. Name, position and rotation are given beside the template path and replace the root's
  // own.
  const Template& t = Load(
      {{"templates/guard.json", R"({"name": "Guard", "position": [9, 9, 9],
          "components": [{"type": "Probe", "count": 1, "label": "guard", "target": "@Eyes"}, {"type": "Marker", "id": 3}],
          "children": [{"name": "Eyes", "children": [{"name": "Lens", "components": [{"type": "Marker", "id": 4}]}]}]})"},
       {"level.json", R"({"name": "Level", "components": [{"type": "Probe", "peer": "@Second:Probe"}],
          "children": [
            {"template": "templates/guard.json", "name": "First", "position": [1, 0, 0]},
            {"template": "templates/guard.json", "name": "Second", "rotation": [0, 90, 0],
             "set": {"Probe": {"count": 5, "target": "@First/Eyes"}, "Marker": {"enabled": false},
                     "Eyes/Lens:Marker": {"id": 7}}}]})"}},
      "level.json");
  SceneObject& level = Instantiate(world_, t);
  SceneObject* first = level.FindChild("First");
  SceneObject* second = level.FindChild("Second");
  ASSERT_TRUE(first && second);

  EXPECT_EQ(first->GetTransform().LocalPosition(), Vec3(1, 0, 0));
  // Second gives no position, so it keeps the [9, 9, 9] of guard.json, while First replaced it.
  EXPECT_EQ(second->GetTransform().LocalPosition(), Vec3(9, 9, 9));
  EXPECT_NEAR(second->GetTransform().LocalEuler().y, 90.f, 1e-3f);

  EXPECT_EQ(ProbeOf(*first).count, 1);
  // "@Eyes" was written in guard.json, so it is looked up inside the nested copy, not from the
  // level's root.
  EXPECT_EQ(ProbeOf(*first).target.Get(), first->FindChild("Eyes"));
  EXPECT_TRUE(first->GetComponent<Marker>()->IsEnabled());

  EXPECT_EQ(ProbeOf(*second).count, 5);
  EXPECT_EQ(ProbeOf(*second).label, "guard");  // fields not overridden keep the nested template's values
  EXPECT_EQ(ProbeOf(*second).target.Get(), first->FindChild("Eyes"));  // written relative to the level's root
  EXPECT_EQ(second->GetComponent<Marker>()->id, 3);
  EXPECT_FALSE(second->GetComponent<Marker>()->IsEnabled());
  // an override on an object inside the nested template reaches only that copy
  EXPECT_EQ(second->FindChild("Eyes")->FindChild("Lens")->GetComponent<Marker>()->id, 7);
  EXPECT_EQ(first->FindChild("Eyes")->FindChild("Lens")->GetComponent<Marker>()->id, 4);

  // The path uses the name given in the level, as both nested roots are called Guard in their own
  // file.
  EXPECT_EQ(ProbeOf(level).peer.Get(), &ProbeOf(*second));
}

TEST_F(ContentInstantiate, TemplateAssetFieldIsInstantiableLater) {
  const Template& t = Load({{"marker.json", R"({"name": "Marker", "components": [{"type": "Marker", "id": 4}]})"},
                            {"spawner.json", R"({"components": [{"type": "Probe", "spawn": "marker.json"}]})"}},
                           "spawner.json");
  SceneObject& spawner = Instantiate(world_, t);
  const Template* marker = ProbeOf(spawner).spawn.Get();
  ASSERT_NE(marker, nullptr);
  // The template kept in the field is used like one loaded directly, here with a pose and a
  // parent.
  SceneObject& copy = Instantiate(world_, *marker, Vec3(0, 0, 5), Quat(1, 0, 0, 0), &spawner);
  EXPECT_EQ(copy.Parent(), &spawner);
  EXPECT_EQ(copy.GetComponent<Marker>()->id, 4);
}

TEST_F(ContentInstantiate, GivenPoseIsInWorldSpaceUnderTheParent) {
  const Template& t = Load({{"box.json", R"({"position": [7, 7, 7], "scale": [2, 2, 2]})"}}, "box.json");
  SceneObject& parent = world_.CreateObject("parent");
  parent.GetTransform().SetLocalPosition(Vec3(10, 0, 0));
  // The parent is both moved and turned, so a pose wrongly taken as local would end up elsewhere,
  // with a yaw of 135 degrees instead of 45.
  parent.GetTransform().SetLocalEuler(Vec3(0, 90, 0));

  SceneObject& placed = Instantiate(world_, t, Vec3(1, 2, 3), EulerToQuat(Vec3(0, 45, 0)), &parent);
  const Vec3 p = placed.GetTransform().Position();
  EXPECT_NEAR(glm::distance(p, Vec3(1, 2, 3)), 0.f, 1e-4f);
  EXPECT_NEAR(placed.GetTransform().Euler().y, 45.f, 1e-3f);
  // The given pose replaces position and rotation only; the scale still comes from the file.
  EXPECT_EQ(placed.GetTransform().LocalScale(), Vec3(2, 2, 2));

  // Without a pose, the file's position is used and counts as local to the parent.
  SceneObject& asWritten = Instantiate(world_, t, &parent);
  EXPECT_EQ(asWritten.GetTransform().LocalPosition(), Vec3(7, 7, 7));
  EXPECT_EQ(asWritten.Name(), "box");  // an unnamed root takes the file's name
}

}  // namespace
