/*
 * Gives broken content to the template loader and checks that each load returns null and reports
 * exactly the expected errors. A table holds one row per kind of mistake: the files, the path to
 * load and the errors. One parameterized test body runs for every row, passes the files to the
 * fixture, loads the template and compares the two error lists entry by entry. Since size and
 * order both count, a row also proves that one mistake causes no follow-up errors. The rows build
 * on the Probe and Marker components of the content tests.
 */
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/TestComponents.h"

using namespace engine;
using namespace contenttest;

namespace {

// One error that the load must report. File and pointer have to match exactly; only the message is
// matched loosely.
struct Expected {
  std::string file;
  // JSON pointer to the offending value, with array positions counted from 0:
  // "/components/0/numbers/1" is the second number of the first component. It is empty when the
  // error concerns the whole file, as with invalid JSON or a missing file.
  std::string pointer;
  std::string message;  // a part of the message
};

struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Path and text of each file the row needs. It may be empty, which is how the missing file is
  // set up.
  Files files;
  std::string load;
  // Inside a component or a "set" block the errors follow the alphabetical order of the keys, not
  // the order in the text: "flag" is written before "count", yet the error for "count" comes
  // first. Errors inside a nested template come before the parent's "has errors" entry.
  std::vector<Expected> errors;  // every error, in order
};

const char* kLayers = R"({"Default": 0, "Wall": 9})";

// Wraps field text in a template whose only component is a Probe, so its errors point below
// /components/0. The text lands after a comma and therefore needs at least one "name": value pair;
// an empty string would turn the row into a test of invalid JSON.
std::string WithProbe(const std::string& fields) { return R"({"components": [{"type": "Probe", )" + fields + "}]}"; }

// A bad entry does not stop the check of its neighbours, so one row can cover several mistakes.
// Column 18 in the first row is the "}" after two spaces, the 12 characters of "components" in
// quotes, a colon, a space and "[". The integer 4294967296 is 2^32, too large for a 32-bit int.
// Paths are reported in normalized form: "notes/../notes/missing.txt" becomes "notes/missing.txt".
// Where b.json fails to load, the parent's reference "@B/Deep" into it adds no error of its own.
const std::vector<Case> kCases = {
    {"InvalidJson",
     {{"a.json", "{\"name\": \"A\",\n  \"components\": [}"}},
     "a.json",
     {{"a.json", "", "invalid JSON at line 2, column 18"}}},
    {"RootNotAnObject", {{"a.json", "[1, 2]"}}, "a.json", {{"a.json", "", "expected a template object"}}},
    {"MissingFile", {}, "none.json", {{"none.json", "", "does not exist"}}},
    {"UnknownKeys",
     {{"a.json", R"({"nmae": "A", "set": {}, "children": [{"template": "b.json", "components": []}]})"},
      {"b.json", "{}"}},
     "a.json",
     {{"a.json", "/nmae", "unknown key \"nmae\""},
      {"a.json", "/set", "\"set\" applies only to a nested \"template\""},
      {"a.json", "/children/0/components", "cannot be combined with \"template\""}}},
    {"ObjectValuesOfTheWrongType",
     {{"a.json", R"({"name": 3, "active": "yes", "position": [1, 2], "rotation": {}, "children": {}})"}},
     "a.json",
     {{"a.json", "/name", "expected a string"},
      {"a.json", "/active", "expected true or false"},
      {"a.json", "/position", "expected [x, y, z]"},
      {"a.json", "/rotation", "expected Euler angles"},
      {"a.json", "/children", "expected an array of objects"}}},
    {"UnknownComponentTypeAndMissingType",
     {{"a.json", R"({"components": [{"type": "Nope"}, {"count": 1}, 7]})"}},
     "a.json",
     {{"a.json", "/components/0/type", "unknown component type \"Nope\""},
      {"a.json", "/components/1", "expected a component {\"type\": ClassName"},
      {"a.json", "/components/2", "expected a component {\"type\": ClassName"}}},
    {"UnknownField",
     {{"a.json", WithProbe(R"("cuont": 1)")}},
     "a.json",
     {{"a.json", "/components/0/cuont", "unknown field \"cuont\" of Probe"}}},
    {"FieldValuesOfTheWrongType",
     {{"a.json", WithProbe(R"("flag": 1, "count": 2.5, "speed": "fast", "label": 3, "offset": [1, 2], "mood": "Sleepy",
                        "numbers": [1, "two", 3], "enabled": 0)")}},
     "a.json",
     {{"a.json", "/components/0/count", "expected an integer"},
      {"a.json", "/components/0/enabled", "expected true or false"},
      {"a.json", "/components/0/flag", "expected true or false"},
      {"a.json", "/components/0/label", "expected a string"},
      {"a.json", "/components/0/mood", "expected one of \"Calm\", \"Angry\""},
      {"a.json", "/components/0/numbers/1", "expected an integer"},
      {"a.json", "/components/0/offset", "expected [x, y, z]"},
      {"a.json", "/components/0/speed", "expected a number"}}},
    {"IntegerOutOfRange",
     {{"a.json", WithProbe(R"("count": 4294967296)")}},
     "a.json",
     {{"a.json", "/components/0/count", "expected an integer"}}},
    {"UnknownLayers",
     {{"layers.json", kLayers}, {"a.json", R"({"layer": "Roof", "components": [{"type": "Probe", "mask": ["Wall", "Sky", 3]}]})"}},
     "a.json",
     {{"a.json", "/layer", "unknown layer \"Roof\""},
      {"a.json", "/components/0/mask/1", "unknown layer \"Sky\""},
      {"a.json", "/components/0/mask/2", "expected a layer name"}}},
    {"ReferencesToNothing",
     {{"a.json", R"({"components": [{"type": "Probe", "target": "@Arm/Hnad", "targets": ["@Arm", "@Leg"]}],
                    "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]})"}},
     "a.json",
     {{"a.json", "/components/0/target", "reference \"@Arm/Hnad\" resolves to no object"},
      {"a.json", "/components/0/targets/1", "reference \"@Leg\" resolves to no object"}}},
    {"ReferencesOfTheWrongComponentType",
     {{"a.json", R"({"components": [{"type": "Probe", "peer": "@Kid:Marker", "target": "@Kid:Probe"}, {"type": "Probe", "peer": "@:Marker"}],
                    "children": [{"name": "Kid", "components": [{"type": "Marker"}]}]})"}},
     "a.json",
     {{"a.json", "/components/0/peer", "reference \"@Kid:Marker\" is a Marker; expected a Probe"},
      {"a.json", "/components/0/target", "expected an object reference"},
      {"a.json", "/components/1/peer", "reference \"@:Marker\" resolves to an object without a Marker component"}}},
    {"ReferenceSyntax",
     {{"a.json", WithProbe(R"("target": "Kid", "peer": "@")")}},
     "a.json",
     {{"a.json", "/components/0/peer", "expected a component reference \"@Path:ClassName\" or null"},
      {"a.json", "/components/0/target", "expected an object reference \"@Path/To/Object\" or null"}}},
    {"AssetPaths",
     {{"notes/ok.txt", "ok"}, {"a.json", WithProbe(R"("note": "/etc/hostname", "spawn": "../a.json", "numbers": [])")},
},
     "a.json",
     {{"a.json", "/components/0/note", "asset path \"/etc/hostname\" is absolute"},
      {"a.json", "/components/0/spawn", "asset path \"../a.json\" leaves the content folder"}}},
    {"MissingAsset",
     {{"a.json", WithProbe(R"("note": "notes/../notes/missing.txt")")}},
     "a.json",
     {{"a.json", "/components/0/note", "asset file \"notes/missing.txt\" does not exist"}}},
    {"TemplateIncludesItself",
     {{"a.json", R"({"children": [{"template": "./a.json"}]})"}},
     "a.json",
     {{"a.json", "/children/0/template", "\"a.json\" includes itself: a.json -> a.json"}}},
    {"TemplatesIncludeEachOther",
     {{"a.json", R"({"components": [{"type": "Probe", "target": "@B/Deep"}], "children": [{"template": "b.json", "name": "B"}]})"},
      {"b.json", R"({"children": [{"name": "Deep", "components": [{"type": "Probe", "spawn": "a.json"}]}]})"}},
     "a.json",
     {{"b.json", "/children/0/components/0/spawn", "\"a.json\" includes itself: a.json -> b.json -> a.json"},
      {"a.json", "/children/0/template", "template \"b.json\" has errors"}}},
    {"BrokenNestedTemplate",
     {{"a.json", R"({"children": [{"template": "b.json"}, {"template": "missing.json"}, {"template": 5}]})"},
      {"b.json", WithProbe(R"("count": "x")")}},
     "a.json",
     {{"b.json", "/components/0/count", "expected an integer"},
      {"a.json", "/children/0/template", "template \"b.json\" has errors"},
      {"a.json", "/children/1/template", "asset file \"missing.json\" does not exist"},
      {"a.json", "/children/2/template", "expected a template path"}}},
    {"BadOverrides",
     {{"b.json", R"({"components": [{"type": "Probe"}], "children": [{"name": "Kid", "components": [{"type": "Marker"}]}]})"},
      {"a.json", R"({"children": [{"template": "b.json", "set": {"Marker": {"id": 1}, "Probe": {"cuont": 1, "target": "@Nope"}, "Nope": {},
          "Kid:Probe": {}, "Gone:Marker": {}}}]})"}},
     "a.json",
     {{"a.json", "/children/0/set/Gone:Marker", "the nested template has no object \"Gone\""},
      {"a.json", "/children/0/set/Kid:Probe", "\"Kid\" has no Probe component"},
      {"a.json", "/children/0/set/Marker", "the nested template's root has no Marker component"},
      {"a.json", "/children/0/set/Nope", "unknown component type \"Nope\""},
      {"a.json", "/children/0/set/Probe/cuont", "unknown field \"cuont\" of Probe"},
      {"a.json", "/children/0/set/Probe/target", "reference \"@Nope\" resolves to no object"}}},
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class MalformedContent : public ContentFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(MalformedContent, ReportsEveryErrorAndLoadsNothing) {
  const Case& c = GetParam();
  std::vector<ContentError> errors;
  // A single bad field is enough to lose the whole template; no partly filled one is returned. The
  // check does not end the test, so the errors are still compared if it fails.
  EXPECT_EQ(Use(c.files).LoadTemplate(c.load, errors), nullptr);
  // All reported errors in one text, so that a failed check shows the full list and not just the
  // entry that differs.
  std::string all;
  for (auto& e : errors) all += "\n  " + e.ToString();
  // Must end the test on a mismatch, because the loop uses one index for both lists: with two
  // errors reported and one expected, c.errors[1] would lie past the end.
  ASSERT_EQ(errors.size(), c.errors.size()) << all;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].file, c.errors[i].file) << all;
    EXPECT_EQ(errors[i].pointer, c.errors[i].pointer) << all;
    // Searches instead of comparing, since a row gives only part of the message.
    EXPECT_NE(errors[i].message.find(c.errors[i].message), std::string::npos) << all;
  }
}

// Ends each test name with the row's name, such as InvalidJson, where GoogleTest would otherwise
// put the row's index.
INSTANTIATE_TEST_SUITE_P(Content, MalformedContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
