// Content built to exhaust the loader (huge numbers and tokens, deep nesting, long chains, links) gets one named,
// short error.
#include <functional>

#include "engine/content/Json.h"
#include "engine/core/Quote.h"
#include "tests/engine/content/ContentFixture.h"
#include "tests/engine/content/TestComponents.h"
#include "tests/support/HeapWatch.h"

using namespace engine;
using namespace contenttest;

namespace {

// Appends to an empty string, so a count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += text;
  return s;
}

// t0.json nests t1.json, which nests t2.json ... up to t<length>.json.
Files Chain(int length) {
  // Chain(40) makes 41 files. t0.json to t15.json are the 16 assets that fit the nesting limit, so
  // the reference from t15.json to t16.json is the first one refused. The error therefore names
  // t15.json, not the file the test loads.
  Files files;
  for (int i = 0; i < length; ++i)
    files["t" + std::to_string(i) + ".json"] = R"({"children": [{"template": "t)" + std::to_string(i + 1) + R"(.json"}]})";
  files["t" + std::to_string(length) + ".json"] = "{}";
  return files;
}

// Each level nests the one below ten times: 10^6 objects at the top.
Files Fanout() {
  // Counting its own root, f1.json holds 11 objects, f2.json 111, f3.json 1111 and f4.json 11111.
  // In f5.json the root and the first child make 11112, and the second child brings 22223, above
  // the limit of 20000. Hence the error at /children/1/template of f5.json.
  Files files{{"f0.json", "{}"}};
  for (int i = 1; i <= 6; ++i)
    files["f" + std::to_string(i) + ".json"] =
        R"({"children": [)" + Repeat(R"({"template": "f)" + std::to_string(i - 1) + R"(.json"},)", 9) +
        R"({"template": "f)" + std::to_string(i - 1) + R"(.json"}]})";
  return files;
}

// However large the input, a message quotes only a prefix of it.
constexpr std::size_t kShortMessage = 400;
// However many mistakes a file makes, it reports a hundred and how many more there are.
constexpr std::size_t kFewErrors = 101;

struct Expected {
  std::string file;
  std::string pointer;
  std::string message;  // a part of the message
};

struct Case {
  const char* name;
  std::function<Files(const std::filesystem::path& root)> make;  // may also place links under root
  std::string load;
  Expected first;  // the first error
};

// The oversized file is valid JSON, `{}` and then 16 MB of spaces, so only its size can reject it.
// The huge tokens repeat one character 3 << 20 = 3145728 times. For the unclosed string the
// opening quote counts as well: it makes the size 3145729 and takes one of the kQuotedBytes, which
// leaves kQuotedBytes - 1 letters. A key is measured without its quotes.
const std::vector<Case> kCases = {
    {"FileBeyondTheSizeLimit", [](auto&) { return Files{{"a.json", "{}" + std::string(16u << 20, ' ')}}; }, "a.json",
     {"a.json", "", "larger than the limit of 16 MB"}},
    {"NumberBeyondADouble", [](auto&) { return Files{{"a.json", "{\"position\": [0,\n 1e400, 0]}"}}; }, "a.json",
     {"a.json", "", "invalid JSON at line 2, column 2: the number 1e400 is out of range"}},
    {"NestedChildrenTooDeep",
     [](auto&) {
       // One repeat is 14 characters and opens two levels, an object and an array. 32 repeats
       // reach the limit of 64 in 448 characters, so the brace at column 449 opens level 65.
       return Files{{"a.json", Repeat(R"({"children": [)", 5000) + Repeat("]}", 5000)}};
     },
     "a.json", {"a.json", "", "invalid JSON at line 1, column 449: nested deeper than the limit of 64"}},
    {"TemplateChainTooLong", [](auto&) { return Chain(40); }, "t0.json",
     {"t15.json", "/children/0/template", "assets nest deeper than the limit of 16: t0.json -> t1.json"}},
    {"NestedTemplatesMultiplyBeyondTheObjectLimit", [](auto&) { return Fanout(); }, "f6.json",
     {"f5.json", "/children/1/template", "the template holds more than the limit of 20000 objects"}},
    {"HugeTokenIsQuotedShort",
     [](auto&) { return Files{{"a.json", "{\"a\": \"" + std::string(3 << 20, 'x')}}; }, "a.json",
     {"a.json", "", "syntax error while parsing value - invalid string: missing closing quote; last read: \"\"" +
                        std::string(engine::kQuotedBytes - 1, 'x') + "...\" (3145729 bytes)"}},
    {"HugeNumberIsQuotedShort",
     [](auto&) { return Files{{"a.json", "{\"position\": [1" + std::string(3 << 20, '0') + ", 0, 0]}"}}; }, "a.json",
     {"a.json", "", "invalid JSON at line 1, column 15: the number 10000"}},
    {"HugeKeyIsQuotedShort",
     [](auto&) { return Files{{"a.json", "{\"" + std::string(3 << 20, 'k') + "\": 1}"}}; }, "a.json",
     {"a.json", "/" + std::string(engine::kQuotedBytes, 'k') + "... (3145728 bytes)",
      "unknown key \"" + std::string(engine::kQuotedBytes, 'k') + "...\" (3145728 bytes); expected one of name"}},
    {"HugeReferenceIsQuotedShort",
     [](auto&) {
       return Files{{"a.json", R"({"components": [{"type": "Probe", "target": "@)" + std::string(3 << 20, 'r') + "\"}]}"}};
     },
     "a.json", {"a.json", "/components/0/target", "reference \"@rrrr"}},
    {"ThousandsOfMistakesInOneFile",
     [](auto&) {
       // Makes 5001 unknown layer names and one unknown key. The key stands last in the file but
       // must be reported first, so it cannot be crowded out when the list is cut to kFewErrors.
       std::string keys = R"({"components": [{"type": "Probe", "mask": [)";
       for (int i = 0; i < 5000; ++i) keys += R"("NoLayer", )";
       return Files{{"a.json", keys + R"("NoLayer"]}], "k": 1})"}};
     },
     "a.json", {"a.json", "/k", "unknown key \"k\""}},
    {"LinkLoop",
     [](const std::filesystem::path& root) {
       // A relative link target is resolved from the link's own folder, so a.json and b.json point
       // at each other and lead to no file.
       std::filesystem::create_symlink("b.json", root / "a.json");
       std::filesystem::create_symlink("a.json", root / "b.json");
       return Files{};
     },
     "a.json", {"a.json", "", "asset file \"a.json\" cannot be resolved: Too many levels of symbolic links"}},
    {"LinkOutOfTheFolder",
     [](const std::filesystem::path& root) {
       // The temporary stream closes at the end of this statement, so the file is complete before
       // the link is made. It lies beside the root and is named after it: for a root called x,
       // x-outside.json.
       std::ofstream(root.parent_path() / (root.filename().string() + "-outside.json")) << "{}";
       std::filesystem::create_symlink("../" + root.filename().string() + "-outside.json", root / "a.json");
       return Files{};
     },
     "a.json", {"a.json", "", "asset file \"a.json\" is a link to a file outside the content folder"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ContentLimits : public ContentFixture, public ::testing::WithParamInterface<Case> {
 protected:
  ~ContentLimits() override {
    // LinkOutOfTheFolder alone creates this file; for the other cases remove() finds nothing and
    // returns false.
    std::filesystem::remove(root_.parent_path() / (root_.filename().string() + "-outside.json"));
  }
};

TEST_P(ContentLimits, NameTheLimitAndLoadNothing) {
  const Case& c = GetParam();
  Content& content = Use(c.make(root_));
  std::vector<ContentError> errors;
  EXPECT_EQ(content.LoadTemplate(c.load, errors), nullptr);
  // Ends the test on an empty list, because the checks below read errors[0].
  ASSERT_FALSE(errors.empty());
  for (const ContentError& e : errors) EXPECT_LE(e.ToString().size(), kShortMessage) << e.ToString().substr(0, 400);
  EXPECT_LE(errors.size(), kFewErrors);
  EXPECT_EQ(errors[0].file, c.first.file) << errors[0].ToString();
  EXPECT_EQ(errors[0].pointer, c.first.pointer) << errors[0].ToString();
  EXPECT_NE(errors[0].message.find(c.first.message), std::string::npos) << errors[0].ToString();
  // The whole-folder check reports the same file instead of stopping.
  const std::vector<ContentError> all = content.CheckAll();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](auto& e) { return e.ToString() == errors[0].ToString(); }));
}

INSTANTIATE_TEST_SUITE_P(Content, ContentLimits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file takes memory of its own size to read, not of the size limit.
class ContentFile : public ContentFixture {};

TEST_F(ContentFile, IsReadIntoMemoryOfItsSize) {
  for (const std::size_t size : {std::size_t{16}, std::size_t{200} << 10}) {
    const std::string text = R"({"name": ")" + std::string(size, 'a') + R"("})";
    Use({{"a.json", text}});
    std::vector<ContentError> errors;
    std::optional<nlohmann::json> read;
    const std::size_t largest =
        testsupport::LargestAllocationDuring([&] { read = ReadJsonFile(root_ / "a.json", "a.json", errors); });
    // A failed read could allocate little and pass the size check, so the read has to succeed
    // first.
    ASSERT_TRUE(read) << size;
    // The two bounds are 28 + 65536 and 204812 + 65536 bytes, so a buffer of the full 16 MB would
    // fail both.
    EXPECT_LE(largest, text.size() + (64u << 10)) << size;
  }
}

}  // namespace
