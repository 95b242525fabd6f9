/*
 * Writes small content folders and checks the full list of errors from checking everything in
 * them, along with the layer names left afterwards. The fixture writes the files and points the
 * content service at the folder, which also reads the layer table; the check then goes over the
 * files. One folder mixes several kinds of error, the other is valid throughout.
 */
#include "engine/core/Layers.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/TestComponents.h"

using namespace engine;
using namespace contenttest;

namespace {

class ContentCheckAll : public ContentFixture {};

TEST_F(ContentCheckAll, ReportsEveryFileOnceByItsKind) {
  // Both bad.json and levels/other.json use nested.json, whose own error must be listed once,
  // while each user gets one error naming it. The text file under notes must add nothing.
  Content& content = Use({
      {"layers.json", R"({"Default": 0, "Door": 9, "Floor": "x", "Sky": 40, "Wall": 9})"},
      {"good.json", R"({"components": [{"type": "Marker", "id": 1}]})"},
      {"bad.json", R"({"children": [{"template": "nested.json"}]})"},
      {"levels/other.json", R"({"children": [{"template": "nested.json"}]})"},
      {"nested.json", R"({"components": [{"type": "Marker", "id": "one"}]})"},
      {"materials/stone.json", R"({"color": [1, 1, 1, 1]})"},
      {"notes/readme.txt", "not content"},
  });
  std::vector<std::string> lines;
  for (auto& e : content.CheckAll()) lines.push_back(e.ToString());
  // Comparing the whole list fixes the order and the count too, so a repeated or extra error fails
  // the test; nested.json comes ahead of the templates that use it.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "layers.json: /Floor: expected a layer index 0..31",
                       "layers.json: /Sky: expected a layer index 0..31",
                       "layers.json: /Wall: layer 9 is already \"Door\"",
                       "nested.json: /components/0/id: expected an integer from -100000 to 100000",
                       "bad.json: /children/0/template: template \"nested.json\" has errors",
                       "levels/other.json: /children/0/template: template \"nested.json\" has errors",
                       "materials/stone.json: no loader is registered for material assets",
                   }));
  // Door's own entry, 9, draws no error, yet the name is dropped with the rest of the table.
  EXPECT_EQ(Layers::NameToLayer("Door"), -1);  // a broken layer table names nothing
}

TEST_F(ContentCheckAll, ValidFolderHasNoErrorsAndNamesItsLayers) {
  Content& content = Use({
      {"layers.json", R"({"Default": 0, "Wall": 9, "Enemy": 12})"},
      {"scenes/start.json", R"({"layer": "Wall", "children": [{"template": "templates/enemy.json"}]})"},
      {"templates/enemy.json", R"({"layer": "Enemy", "components": [{"type": "Probe", "mask": ["Wall"]}]})"},
  });
  // Wall and Enemy are used as layers and in a mask, so this also shows that the names were known
  // when the templates were checked.
  EXPECT_TRUE(content.CheckAll().empty());
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 12);
  EXPECT_EQ(Layers::LayerName(9), "Wall");
}

}  // namespace
