// `--dump FILE` writes the live scene when the run ends: each object by its path, with its world pose, its own
// active flag and its components' fields written as content writes them.
#include <fstream>

#include "tests/app/HeadlessFixture.h"

namespace {

namespace fs = std::filesystem;
using apptest::HeadlessGame;
using nlohmann::json;

// A rotated, scaled parent with an inactive child, and references of each kind.
constexpr const char* kScene = R"({"name": "Start", "children": [
  {"name": "Rig", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
    {"name": "Leaf", "tag": "Bars", "position": [0, 0, 1], "scale": [0.5, 1, 1], "active": false,
     "components": [{"type": "AutomaticDoorPart", "ActivePart": "@Rig", "OpenDuration": 0.3}]}]},
  {"name": "Trap", "layer": "Wall", "components": [{"type": "BoxCollider", "isTrigger": true},
    {"type": "SpikeTrap", "_collider": "@Trap:BoxCollider", "_targetLayers": ["Player"], "_killType": "Stick",
     "_activatedMat": "materials/dead.json"}]}
]})";

class SceneDump : public HeadlessGame {
 protected:
  json Dump(int frames, const std::string& options = "") {
    // The input script is empty, so the scene runs untouched for the given frames before it is
    // dumped.
    Run(frames, "", "--dump " + (folder / "dump.json").string() + " " + options);
    std::ifstream in(folder / "dump.json");
    return json::parse(in);
  }
  // The result points into `dump`, so the dump must outlive it; a path that is not there gives
  // null.
  static const json* Find(const json& dump, const std::string& path) {
    for (const json& object : dump)
      if (object["path"] == path) return &object;
    return nullptr;
  }
};

TEST_F(SceneDump, WritesWorldPosesAndFieldsAsContentWritesThem) {
  // Points the run at a small content tree of its own, which has to be complete before Dump starts
  // the executable. The layers are copied for the "Wall" and "Player" names and dead.json for the
  // trap's material.
  content = folder / "content";
  fs::create_directories(content / "scenes");
  fs::create_directories(content / "materials");
  fs::copy(fs::path(CELLBREAK_CONTENT_DIR) / "layers.json", content / "layers.json");
  fs::copy(fs::path(CELLBREAK_CONTENT_DIR) / "materials/dead.json", content / "materials/dead.json");
  std::ofstream(content / "scenes/start.json") << kScene;
  const json dump = Dump(1);

  std::vector<std::string> paths;
  for (const json& object : dump) paths.push_back(object["path"]);
  // The dump is a flat list with each parent before its children and siblings in scene order. The
  // inactive Leaf is listed as well.
  EXPECT_EQ(paths, (std::vector<std::string>{"Start", "Start/Rig", "Start/Rig/Leaf", "Start/Trap"}));

  // Leaf's local (0, 0, 1) is doubled by Rig's scale to (0, 0, 2), turned 90 degrees about y to
  // (2, 0, 0) and moved by Rig's (1, 0, 0) to (3, 0, 0). Its scale of (0.5, 1, 1) doubles to (1,
  // 2, 2).
  const struct {
    const char* path;
    const char* key;
    std::vector<float> expected;
  } poses[] = {
      {"Start/Rig", "position", {1, 0, 0}},     {"Start/Rig", "rotation", {0, 90, 0}},
      {"Start/Rig/Leaf", "position", {3, 0, 0}}, {"Start/Rig/Leaf", "rotation", {0, 90, 0}},
      {"Start/Rig/Leaf", "scale", {1, 2, 2}},
  };
  for (const auto& c : poses) {
    const json* object = Find(dump, c.path);
    ASSERT_TRUE(object) << c.path;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR((*object)[c.key][i].get<float>(), c.expected[i], 1e-4f) << c.path << " " << c.key;
  }

  const json& leaf = *Find(dump, "Start/Rig/Leaf");
  EXPECT_EQ(leaf["active"], false);
  EXPECT_EQ(leaf["tag"], "Bars");
  // The whole component is compared: "@Rig" comes back as a full path, the unset ActivePos as
  // null. The number has to be written as 0.3, since a float widened to double would give
  // 0.30000001 and differ.
  EXPECT_EQ(leaf["components"][0],
            json::parse(R"({"type": "AutomaticDoorPart", "enabled": true, "ActivePart": "@Start/Rig",
                            "ActivePos": null, "OpenDuration": 0.3})"));
  const json& trap = *Find(dump, "Start/Trap");
  EXPECT_EQ(trap["layer"], "Wall");
  EXPECT_EQ(trap["components"][0]["isTrigger"], true);
  const json& spikes = trap["components"][1];
  EXPECT_EQ(spikes["type"], "SpikeTrap");
  EXPECT_EQ(spikes["_collider"], "@Start/Trap:BoxCollider");
  EXPECT_EQ(spikes["_targetLayers"], json::array({"Player"}));
  EXPECT_EQ(spikes["_killType"], "Stick");
  EXPECT_EQ(spikes["_activatedMat"], "materials/dead.json");
  // The scene does not set this field, yet it is written, as an empty list.
  EXPECT_EQ(spikes["_trapObjects"], json::array());
}

TEST_F(SceneDump, ShowsTheLevelPlayedWithItsRoleFlags) {
  const json dump = Dump(5, "--level 2");
  const json* lead = Find(dump, "FirstGuard/Lead");
  ASSERT_TRUE(lead) << "level 2 is loaded";
  // Stays false when the lead has no BasePlayer, so a missing component fails the test as well.
  bool isLead = false;
  for (const json& c : (*lead)["components"])
    if (c["type"] == "BasePlayer") isLead = c["IsLead"];
  EXPECT_TRUE(isLead);
  // The first level must not be left in the scene beside the second.
  EXPECT_EQ(Find(dump, "FirstSteps/Lead"), nullptr);
}

}  // namespace
