/*
 * Checks that materials and mesh shapes are read from JSON content and that bad input is reported
 * precisely. Files are given as in-memory text through the content fixture, then loaded as a
 * template or as single materials. Good input is followed through to the renderer's slots, while
 * bad input must give one error with its file, the JSON pointer to the value and a message.
 */
#include "engine/graphics/Material.h"

#include "engine/graphics/MeshRenderer.h"
#include "tests/engine/content/ContentFixture.h"

using namespace engine;
using contenttest::ContentFixture;
using contenttest::Files;

namespace {

class GraphicsMaterial : public ContentFixture {};

TEST_F(GraphicsMaterial, RendererTakesItsShapeAndMaterialSlotsFromContent) {
  const Template& t = Load({{"materials/glass.json",
                             R"({"color": [0.2, 0.4, 0.6, 0.5], "transparent": true, "pattern": "chainlink"})"},
                            {"materials/plain.json", "{}"},
                            {"cone.json", R"({"components": [{"type": "MeshRenderer", "mesh": "box",
                                              "materials": ["materials/glass.json", "materials/plain.json"]}]})"}},
                           "cone.json");
  SceneObject& o = Instantiate(world_, t);
  auto* r = o.GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Shape(), MeshShape::Box);
  // Checked with ASSERT because both slots are indexed below. Slots keep the order of the JSON
  // array: glass first, plain second.
  ASSERT_EQ(r->Materials().size(), 2u);
  const Material* glass = r->Materials()[0].Get();
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->color, Vec4(0.2f, 0.4f, 0.6f, 0.5f));
  EXPECT_TRUE(glass->transparent);
  EXPECT_EQ(glass->pattern, SurfacePattern::ChainLink);
  // Loaded from an empty object, so these values are the defaults for keys left out: opaque white,
  // no emission, plain pattern.
  const Material* plain = r->Materials()[1].Get();
  EXPECT_EQ(plain->color, Vec4(1.f));
  EXPECT_FALSE(plain->transparent);
  EXPECT_EQ(plain->emission, Vec3(0.f));
  EXPECT_EQ(plain->pattern, SurfacePattern::Plain);
}

struct BadMaterial {
  const char* text;
  // A JSON pointer; the empty one means the whole document, as for "[1]", which is not an object
  // at all.
  const char* pointer;
  const char* message;
};

TEST_F(GraphicsMaterial, BrokenMaterialNamesTheKeyAndLoadsNothing) {
  // A colour needs four numbers in 0..1, so both a missing alpha and the 0..255 style are refused.
  // A number for "transparent" is not taken as a boolean, and a misspelt key is an error instead
  // of being ignored.
  const BadMaterial cases[] = {
      {"[1]", "", "expected a material object"},
      {R"({"color": [1, 0, 0]})", "/color", "expected [r, g, b, a], each in 0..1"},
      {R"({"color": [255, 0, 0, 255]})", "/color", "expected [r, g, b, a], each in 0..1"},
      {R"({"emission": "bright"})", "/emission", "expected [r, g, b], each in 0..1"},
      {R"({"transparent": 1})", "/transparent", "expected true or false"},
      {R"({"pattern": "brick"})", "/pattern", R"(expected one of "plain", "tiles", "wall", "chevrons", "chainlink")"},
      {R"({"pattern": 2})", "/pattern", "expected one of"},
      {R"({"colour": [1, 1, 1, 1]})", "/colour", "unknown key \"colour\""},
  };
  Files files;
  // The index in the file name ties each file to its case; the loop below builds the same path
  // again.
  for (std::size_t i = 0; i < std::size(cases); ++i) files["materials/m" + std::to_string(i) + ".json"] = cases[i].text;
  Content& content = Use(files);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string path = "materials/m" + std::to_string(i) + ".json";
    // Fresh for each case, so the check for exactly one error is not upset by the case before.
    std::vector<ContentError> errors;
    EXPECT_EQ(content.Load<Material>(path, errors), nullptr) << path;
    ASSERT_EQ(errors.size(), 1u) << path;
    EXPECT_EQ(errors[0].file, path);
    EXPECT_EQ(errors[0].pointer, cases[i].pointer) << path;
    // Looks for a part of the message only, so a case may give just its start, as "expected one
    // of" does.
    EXPECT_NE(errors[0].message.find(cases[i].message), std::string::npos) << errors[0].ToString();
  }
}

TEST_F(GraphicsMaterial, UnknownShapeListsTheShapes) {
  std::vector<ContentError> errors;
  // The mistake sits inside a component, so the pointer has to lead through the array index:
  // /components/0/mesh.
  Use({{"a.json", R"({"components": [{"type": "MeshRenderer", "mesh": "cube"}]})"}}).LoadTemplate("a.json", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(),
            R"(a.json: /components/0/mesh: expected one of "", "box", "sphere", "capsule", "cylinder", "plane")");
}

}  // namespace
