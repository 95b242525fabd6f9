/*
 * Writes small JSON and picture files into a temporary folder, loads them through the world's
 * content service and checks what comes out. One test follows an overlay the whole way: file,
 * template, scene objects, draw list, then a click driven through the pointer. The other two cover
 * refusals: texture paths and pictures that content rejects, and label texts beyond the byte
 * limit. Each test names its folder after the process, points the content root at it before
 * loading, and removes it at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/Template.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"

namespace {

using namespace engine;

// The signature and the header chunk of a PNG picture of `side` x `side` pixels: what content checks of a picture.
std::string PngHeader(std::uint32_t side) {
  // The explicit length of 16 is needed because the literal holds zero bytes, at which a plain C
  // string would end: 8 bytes of signature, 4 of chunk length (13, big-endian) and the 4 letters
  // IHDR.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width and then height, both `side`, go out most significant byte first, as PNG stores them: 16
  // becomes 00 00 00 10 and 65535 becomes 00 00 ff ff.
  for (int copy = 0; copy < 2; ++copy)
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(side >> shift & 0xffu));
  // The last five header bytes complete the 13 that the chunk length promises: 4 + 4 for the sides
  // and 5 here. No checksum or pixel data follows, so the result only serves code that reads no
  // further than the header.
  return png + std::string("\x08\x06\0\0\0", 5);
}

// The tests below find objects by the names in here ("Hud/Fill", "Hud/Next/Caption") and read draw
// items by position, so renaming or reordering elements changes what they must expect. The caption
// is no pointer target, although it lies on the button that has to receive the click.
constexpr const char* kOverlay = R"({
  "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1080, 1920, 0], "fit": "MatchWidth" } ],
  "children": [
    { "name": "Hud", "components": [ { "type": "UIGroup", "alpha": 0.5, "interactable": true } ],
      "children": [
        { "name": "Fill", "position": [0, -100, 0],
          "components": [ { "type": "UIRect", "anchorMin": [0, 1, 0], "anchorMax": [1, 1, 0], "pivot": [0.5, 1, 0], "size": [-40, 30, 0] },
                          { "type": "Image", "color": [0, 1, 0], "alpha": 0.8, "fillAmount": 0.25, "fillMethod": "Radial", "texture": "ui/bar.png" } ] },
        { "name": "Next", "components": [ { "type": "UIRect", "size": [300, 120, 0] }, { "type": "Image" }, { "type": "Button", "interactable": true, "keys": ["p", "escape"] } ],
          "children": [ { "name": "Caption", "components": [ { "type": "Label", "text": "Next", "fontSize": 64, "alignment": "Left", "pointerTarget": false } ] } ] }
      ] }
  ]
})";

TEST(UIContent, ElementsLoadFromContentWithTheirFields) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("cellbreak-ui-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before anything loads it.
  std::ofstream(root / "overlay.json") << kOverlay;
  std::filesystem::create_directories(root / "ui");
  // The picture has to be in place before the template is loaded, since a texture path to a file
  // that does not exist is a load error.
  std::ofstream(root / "ui/bar.png") << PngHeader(16);

  World world;
  auto& content = world.Get<Content>();
  content.SetRoot(root);
  std::vector<ContentError> errors;
  auto tmpl = content.LoadTemplate("overlay.json", errors);
  // Each load error becomes a failure of its own before the assertion stops the test, so the log
  // tells why there is no template.
  for (auto& e : errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(tmpl);
  SceneObject& canvas = Instantiate(world, *tmpl);
  std::filesystem::remove_all(root);

  EXPECT_EQ(canvas.GetComponent<Canvas>()->Fit(), CanvasFit::MatchWidth);
  auto* fill = canvas.FindChild("Hud/Fill")->GetComponent<Image>();
  EXPECT_EQ(fill->Fill(), FillMethod::Radial);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
  EXPECT_EQ(fill->Texture(), "ui/bar.png");
  auto* caption = canvas.FindChild("Hud/Next/Caption")->GetComponent<Label>();
  EXPECT_EQ(caption->Alignment(), TextAlignment::Left);
  EXPECT_FALSE(caption->PointerTarget());

  UI& ui = world.Get<UI>();
  ui.Refresh();
  // Three things are drawn, in tree order: the Fill image, the Next image and the caption's label.
  // The group itself draws nothing.
  ASSERT_EQ(ui.DrawList().size(), 3u);
  const UIDrawItem& bar = ui.DrawList()[0];
  // The anchors span the top edge, so the width is 1080 - 40 = 1040, centred from x = 20. The top
  // pivot hangs 100 below 1920, at 1820, and a height of 30 puts the lower edge at 1790.
  EXPECT_EQ(bar.box, (UIBox{{20, 1790}, {1040, 30}}));
  // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(bar.alpha, 0.4f);
  EXPECT_FLOAT_EQ(ui.DrawList()[2].pixelScale * caption->FontSize(), 64.f);

  auto* next = canvas.FindChild("Hud/Next")->GetComponent<Button>();
  EXPECT_EQ(next->Keys(), (std::vector<Key>{Key::P, Key::Escape}));
  int clicks = 0;
  next->Connect([&] { ++clicks; });
  Pointer& pointer = world.Get<Pointer>();
  // The middle of a 1080 x 1920 screen, inside the 300 x 120 button. Press and release each get a
  // frame of their own, so that the UI sees both states.
  pointer.Press({540, 960});
  world.Frame(1.f / 60.f);
  pointer.Release();
  world.Frame(1.f / 60.f);
  EXPECT_EQ(clicks, 1);
}

TEST(UIContent, ATexturePathNamesAPictureInsideTheContentFolder) {
  const auto root = std::filesystem::temp_directory_path() / ("cellbreak-ui-textures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  std::ofstream(root / "notes.png") << "not a picture";
  // Twelve bytes hold the signature and the chunk length but stop short of the letters IHDR.
  std::ofstream(root / "cut.png") << PngHeader(16).substr(0, 12);
  // The file itself is tiny: only the sides written in its header are too large.
  std::ofstream(root / "vast.png") << PngHeader(65535);
  struct Case {
    const char* texture;
    const char* error;  // a part of the only error
  };
  for (const Case& c : {Case{"/etc/hostname", "asset path \"/etc/hostname\" is absolute"},
                        Case{"../outside.png", "leaves the content folder"},
                        Case{"missing.png", "asset file \"missing.png\" does not exist"},
                        Case{"notes.png", "expected a PNG picture"},
                        Case{"cut.png", "expected a PNG picture: its header is cut short or missing"},
                        Case{"vast.png",
                             "picture too large: 65535 by 65535 pixels, beyond the limit of 4096 a side"}}) {
    // The same file is overwritten for each case. The path is pasted into the JSON unescaped, so a
    // case must not contain quotes or backslashes.
    std::ofstream(root / "image.json") << R"({"components": [{"type": "Image", "texture": ")" << c.texture << R"("}]})";
    World world;
    auto& content = world.Get<Content>();
    content.SetRoot(root);
    std::vector<ContentError> errors;
    EXPECT_EQ(content.LoadTemplate("image.json", errors), nullptr) << c.texture;
    // All messages are joined, so a case passes when its text is part of one of them, and a
    // failure prints the whole list.
    std::string all;
    for (auto& e : errors) all += e.ToString() + "\n";
    EXPECT_NE(all.find(c.error), std::string::npos) << all;
  }
  std::filesystem::remove_all(root);
}

// A label's text, from code or from content, is cut at the limit before the character that would cross it.
TEST(UIContent, ALabelHoldsItsTextUpToTheLimitInWholeCharacters) {
  const std::size_t limit = Label::kMaxTextBytes;
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
  };
  const std::string twoBytes = "\xc3\x89";  // one character
  // With a limit of L bytes, the fourth text has L - 1 letters and a two-byte character, L + 1 in
  // all: half of that character would fit, so it is dropped whole and L - 1 bytes stay. In the
  // fifth the character ends exactly on L and is kept, and only the "b" goes.
  const Case cases[] = {
      {"short", "LEVEL 3", "LEVEL 3"},
      {"exactly the limit", std::string(limit, 'a'), std::string(limit, 'a')},
      {"108,000 letters", std::string(108000, 'a'), std::string(limit, 'a')},
      {"a character across the limit", std::string(limit - 1, 'a') + twoBytes, std::string(limit - 1, 'a')},
      {"a character ending on the limit", std::string(limit - 2, 'a') + twoBytes + "b",
       std::string(limit - 2, 'a') + twoBytes},
  };
  const auto root = std::filesystem::temp_directory_path() / ("cellbreak-ui-label-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  for (const Case& c : cases) {
    World world;
    Label& set = world.CreateObject("set").AddComponent<Label>();
    set.SetText(c.text);
    EXPECT_EQ(set.Text(), c.kept) << c.name << ", set in code";

    // The extra braces around the component make the JSON library build an array with one object
    // in it. Serialising through the library also takes care of escaping the text.
    std::ofstream(root / "label.json") << nlohmann::json{
        {"name", "Label"}, {"components", {{{"type", "Label"}, {"text", c.text}}}}}.dump();
    auto& content = world.Get<Content>();
    content.SetRoot(root);
    std::vector<ContentError> errors;
    auto tmpl = content.LoadTemplate("label.json", errors);
    // Content may not write more than a label holds: a longer text is a named error, not a silent cut.
    if (c.text.size() > limit) {
      // There is no template to instantiate after a refusal, hence the jump to the next case.
      EXPECT_FALSE(tmpl) << c.name << ", set in content";
      EXPECT_FALSE(errors.empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(tmpl) << c.name;
    // Only texts within the limit get here, so what the label keeps is the whole text.
    EXPECT_EQ(Instantiate(world, *tmpl).GetComponent<Label>()->Text(), c.kept) << c.name << ", set in content";
  }
  std::filesystem::remove_all(root);
}

}  // namespace
