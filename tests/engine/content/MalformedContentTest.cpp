/*
 * Feeds malformed content to the template loader and compares the complete list of errors, not
 * just the first one. Each row of the table holds a small content folder as text, the file to load
 * and the errors in the order they must arrive. The parameterized test hands the folder to the
 * fixture, loads the file, expects no template, and then checks the number of errors before it
 * compares them one by one. Two small helpers build the JSON that several rows share. A new kind
 * of mistake needs a new row, not new test code.
 */
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/TestComponents.h"

using namespace engine;
using namespace contenttest;

namespace {

// The file and pointer must match exactly, and an empty pointer means the file as a whole. The
// file is the one that holds the mistake, which can differ from the one loaded:
// BrokenNestedTemplate loads a.json but expects its first error in b.json.
struct Expected {
  std::string file;
  std::string pointer;
  std::string message;  // a part of the message
};

// Because the whole list is compared, a row must not contain mistakes beyond those it names. This
// is why the Gauge rows about other limits set "needed" to "@:Marker" and add a Marker component:
// without them, "Gauge needs needed" would be one more error.
struct Case {
  const char* name;
  // Keyed by the path inside the content folder. UnknownLayers also supplies layers.json, so that
  // "Wall" is a known name and just "Roof", "Sky" and the number 3 are reported.
  Files files;
  // Need not be among `files`: MissingFile asks for none.json in an empty folder.
  std::string load;
  // Fields of a component and entries of "set" arrive in alphabetical order, as nlohmann::json
  // sorts object keys by default: FieldValuesOfTheWrongType writes "flag" first but expects
  // "count" first. The keys of a scene object follow the loader's own order instead, such as name,
  // tag, position, scale, rotation, with unknown keys ahead of them. Errors inside a nested
  // template come before the error of the entry that nests it.
  std::vector<Expected> errors;  // every error, in order
};

const char* kLayers = R"({"Default": 0, "Wall": 9})";

// `fields` needs at least one member and no trailing comma, because the text before it already
// ends in a comma. `"cuont": 1` becomes {"components": [{"type": "Probe", "cuont": 1}]}, so its
// error is found at /components/0/cuont.
std::string WithProbe(const std::string& fields) { return R"({"components": [{"type": "Probe", )" + fields + "}]}"; }

// A JSON list of `n` zeros.
std::string Zeros(int n) {
  // Starting with one zero lets each further one bring its own comma. A count of 1 or less
  // therefore gives "[0]", not an empty list. Zeros(4097) is one element over the limit of 4096.
  std::string list = "[0";
  for (int i = 1; i < n; ++i) list += ", 0";
  return list + "]";
}

// In NestingTakesObjectsBeyondTheLimits each value is within its limit alone, but they combine
// along the tree. "Far" at 20 under a scale of 1000 lies at 20000 m, and "Huge" reaches 1000 * 2 =
// 2000 times. "Edge" at 2000 in a template placed at 9000 lies at 11000 m; "Rim" at 12000 m is too
// far as well, yet the nested template gives one error, for the first. In IntegerOutOfRange,
// 4294967296 is 2^32: cut to 32 bits it would become 0 and pass as a valid count.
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
    {"ValuesBeyondTheLimitsTheirFieldsDeclare",
     {{"a.json", R"({"components": [{"type": "Gauge", "rays": 6, "angle": -1, "slots": [1, 10], "word": "far too long",
                                      "needed": "@:Marker"}, {"type": "Marker"}]})"}},
     "a.json",
     {{"a.json", "/components/0/angle", "expected a number from 0 to 179"},
      {"a.json", "/components/0/rays", "expected an integer from 0 to 5"},
      {"a.json", "/components/0/slots/1", "expected an integer from 0 to 9"},
      {"a.json", "/components/0/word", "expected a string of at most 8 bytes"}}},
    {"NumbersWithoutLimitsOfTheirOwnStaySane",
     {{"a.json", WithProbe(R"("speed": 3e38, "count": 2147483647, "offset": [0, 1e39, 0], "turn": [0, 720, 0],
                        "precise": -1e300, "numbers": [1, 100001])")}},
     "a.json",
     {{"a.json", "/components/0/count", "expected an integer from -100000 to 100000"},
      {"a.json", "/components/0/numbers/1", "expected an integer from -100000 to 100000"},
      {"a.json", "/components/0/offset", "expected [x, y, z], each from -100000 to 100000"},
      {"a.json", "/components/0/precise", "expected a number from -100000 to 100000"},
      {"a.json", "/components/0/speed", "expected a number from -100000 to 100000"},
      {"a.json", "/components/0/turn", "expected Euler angles [x, y, z] in degrees, each from -360 to 360"}}},
    {"ListsAndStringsBeyondTheirLengths",
     {{"a.json", R"({"components": [{"type": "Gauge", "needed": "@:Marker", "slots": [1, 2, 3, 4]}, {"type": "Marker"},
                                     {"type": "Probe", "label": ")" + std::string(4097, 'a') + R"(", "numbers": )" +
                     Zeros(4097) + "}]}"}},
     "a.json",
     {{"a.json", "/components/0/slots", "expected an array of at most 3 elements"},
      {"a.json", "/components/2/label", "expected a string of at most 4096 bytes"},
      {"a.json", "/components/2/numbers", "expected an array of at most 4096 elements"}}},
    {"RequiredReferences",
     {{"b.json", R"({"components": [{"type": "Gauge", "needed": "@:Marker"}, {"type": "Marker"}]})"},
      {"a.json", R"({"components": [{"type": "Gauge"}, {"type": "Gauge", "needed": null}, {"type": "Marker"}],
                    "children": [{"template": "b.json", "set": {"Gauge": {"needed": null}}}]})"}},
     "a.json",
     {{"a.json", "/components/0", "Gauge needs needed: it cannot work without it"},
      {"a.json", "/components/1/needed", "expected a component reference \"@Path:ClassName\"; it cannot be null"},
      {"a.json", "/children/0/set/Gauge/needed", "expected a component reference \"@Path:ClassName\"; it cannot be null"}}},
    {"PosesBeyondTheirLimits",
     {{"a.json", R"({"name": ")" + std::string(257, 'n') + R"(", "tag": ")" + std::string(257, 't') +
                     R"(", "position": [3e38, 0, 0], "rotation": [1e39, 0, 0], "scale": [1, 1e38, 1]})"}},
     "a.json",
     {{"a.json", "/name", "expected a string of at most 256 bytes"},
      {"a.json", "/tag", "expected a string of at most 256 bytes"},
      {"a.json", "/position", "expected [x, y, z] in metres, each from -10000 to 10000"},
      {"a.json", "/scale", "expected [x, y, z], each from -1000 to 1000"},
      {"a.json", "/rotation", "expected Euler angles [x, y, z] in degrees, each from -360 to 360"}}},
    {"NestingTakesObjectsBeyondTheLimits",
     {{"b.json", R"({"children": [{"name": "Edge", "position": [2000, 0, 0]}, {"name": "Rim", "position": [3000, 0, 0]}]})"},
      {"a.json", R"({"name": "A", "children": [
          {"name": "Big", "scale": [1000, 1000, 1000], "children": [
            {"name": "Far", "position": [20, 0, 0], "children": [{"name": "Farther"}]}, {"name": "Huge", "scale": [2, 2, 2]}]},
          {"template": "b.json", "position": [9000, 0, 0]}]})"}},
     "a.json",
     {{"a.json", "/children/0/children/0", "object \"A/Big/Far\" lies more than 10000 m from the template's root"},
      {"a.json", "/children/0/children/1", "object \"A/Big/Huge\" is scaled more than 1000 times the template's root"},
      {"a.json", "/children/1/template", "object \"A/b/Edge\" lies more than 10000 m from the template's root"}}},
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

// GoogleTest calls this to describe a parameter; without it a failure would print the bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fixture supplies the test base class and the content folder, and the interface adds
// GetParam(), so both bases are needed for TEST_P.
class MalformedContent : public ContentFixture, public ::testing::WithParamInterface<Case> {};

// TemplatesIncludeEachOther also shows that a failed nested template causes no follow-up errors:
// "@B/Deep" in a.json points into b.json, which did not load, and is not reported.
TEST_P(MalformedContent, ReportsEveryErrorAndLoadsNothing) {
  const Case& c = GetParam();
  std::vector<ContentError> errors;
  // One wrong field is enough to refuse the whole template, so the result is null in each row.
  EXPECT_EQ(Use(c.files).LoadTemplate(c.load, errors), nullptr);
  // Joined before the checks so that a failure prints the complete list; a wrong count alone would
  // not tell which error is extra or absent.
  std::string all;
  for (auto& e : errors) all += "\n  " + e.ToString();
  // The loop uses one index for both lists, so different lengths must end the test here.
  ASSERT_EQ(errors.size(), c.errors.size()) << all;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].file, c.errors[i].file) << all;
    EXPECT_EQ(errors[i].pointer, c.errors[i].pointer) << all;
    // Matching a part leaves the rest of the wording free, but a short part is also less strict:
    // "expected an integer" is found in "expected an integer from -100000 to 100000" too.
    EXPECT_NE(errors[i].message.find(c.errors[i].message), std::string::npos) << all;
  }
}

// The case names become test names, which GoogleTest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Content, MalformedContent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
