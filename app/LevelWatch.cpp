#include "app/LevelWatch.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/game/PlayerData.h"

namespace cellbreak {

namespace {

namespace fs = std::filesystem;
using Client::Scripts::Managers::LevelManager;

constexpr float kErrorFontSize = 30.f;  // canvas units
constexpr float kErrorMargin = 24.f;    // canvas units around the text
constexpr std::size_t kErrorLineWidth = 62;  // characters of kErrorFontSize across the 1080 units of the canvas
constexpr int kErrorSortOrder = 100;  // above every canvas of the game

// `text` with each line longer than kErrorLineWidth broken after its last space or '/' within it (or at it).
std::string Wrap(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (line.size() > kErrorLineWidth) {
      const std::size_t space = line.find_last_of(" /", kErrorLineWidth - 1);
      const std::size_t cut = space == std::string::npos ? kErrorLineWidth : space + 1;
      out.append(line, 0, cut).push_back('\n');
      line.erase(0, cut);
    }
    out += line + '\n';
  }
  if (!text.empty() && text.back() != '\n') out.pop_back();
  return out;
}

// A panel across the top of the screen, above everything, hidden until a reload fails.
engine::Label& MakeErrorLabel(engine::World& world) {
  engine::SceneObject& canvas = world.CreateObject("WatchErrors");
  if (const int ui = engine::Layers::NameToLayer("UI"); ui >= 0) canvas.SetLayer(ui);
  canvas.AddComponent<engine::Canvas>().SetSortOrder(kErrorSortOrder);
  engine::SceneObject& panel = world.CreateObject("Panel", &canvas);
  auto& rect = panel.AddComponent<engine::UIRect>();
  rect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
  rect.SetPivot({0.5f, 1.f});
  auto& shade = panel.AddComponent<engine::Image>();
  shade.SetColor({0.3f, 0.02f, 0.02f, 0.92f});
  shade.SetPointerTarget(false);
  engine::SceneObject& text = world.CreateObject("Text", &panel);
  auto& textRect = text.AddComponent<engine::UIRect>();
  textRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  textRect.SetSize({-2.f * kErrorMargin, -2.f * kErrorMargin});
  auto& label = text.AddComponent<engine::Label>();
  label.SetFontSize(kErrorFontSize);
  label.SetAlignment(engine::TextAlignment::TopLeft);
  label.SetPointerTarget(false);
  canvas.SetActive(false);
  return label;
}

}  // namespace

LevelWatch::LevelWatch(engine::World& world)
    : content_(world.Get<engine::Content>()), errorLabel_(MakeErrorLabel(world)) {
  world.ForEachComponent([this](engine::Component& c) {
    if (!manager_) manager_ = dynamic_cast<LevelManager*>(&c);
  });
  level_ = Client::Scripts::PlayerData::Level();
  if (manager_) Watch(manager_->LevelPath(level_));
}

LevelWatch::Stamps LevelWatch::Look(const std::vector<std::string>& files) const {
  Stamps stamps;
  for (const std::string& file : files) {
    std::error_code ec;
    const fs::path full = content_.Root() / file;
    Stamp s;
    s.time = fs::last_write_time(full, ec);
    s.exists = !ec;
    if (s.exists) s.size = fs::file_size(full, ec);
    stamps[file] = s;
  }
  return stamps;
}

void LevelWatch::Watch(const std::string& level) {
  path_ = level;
  // Out of the list's range there is no level file, and nothing to watch.
  stamps_ = level.empty() ? Stamps{} : Look(content_.FilesRead(level));
}

std::vector<std::string> LevelWatch::Watched() const {
  std::vector<std::string> files;
  for (const auto& entry : stamps_) files.push_back(entry.first);
  return files;
}

void LevelWatch::AfterFrame() {
  if (!manager_ || ++calls_ % kPollEvery != 0) return;
  const int level = Client::Scripts::PlayerData::Level();
  if (level != level_) {
    // Another level is being played: its files are the ones to watch, and the last one's errors are stale.
    level_ = level;
    Watch(manager_->LevelPath(level));
    ShowErrors("");
    return;
  }
  if (Look(Watched()) != stamps_) Reload();
}

void LevelWatch::Reload() {
  content_.Forget(Watched());
  std::vector<engine::ContentError> errors;
  std::shared_ptr<const engine::Template> level = content_.LoadTemplate(path_, errors);
  // What the level load looks for first; a copy without it would leave the game with no level at all.
  if (level) {
    const auto& rootComponents = level->Objects().front().components;
    if (std::none_of(rootComponents.begin(), rootComponents.end(),
                     [](const auto& c) { return c.type == Client::Scripts::Level::kTypeName; }))
      errors.push_back({path_, "", "a level needs a Level on its root object"});
  }
  // The files this load read are the ones to watch now, a file it newly names or a broken one included.
  Watch(path_);
  if (!errors.empty()) {
    std::string text = path_ + " did not load; the last good version plays on:";
    // A broken file placed many times reports the same error from each place: each is said once.
    std::set<std::string> said;
    for (const engine::ContentError& e : errors) {
      const std::string error = e.ToString();
      if (!said.insert(error).second) continue;
      engine::Log::Write("watch: " + error);
      text.append("\n").append(error);
    }
    ShowErrors(std::move(text));
    return;
  }
  engine::Log::Write("watch: " + path_ + " loaded again");
  ShowErrors("");
  manager_->ReplaceLevel(level_, std::move(level));
  LevelManager::RestartLevelRequest.Pub();
}

void LevelWatch::ShowErrors(std::string errors) {
  errors_ = std::move(errors);
  errorLabel_.SetText(Wrap(errors_));
  const auto lines = static_cast<float>(std::count(errorLabel_.Text().begin(), errorLabel_.Text().end(), '\n') + 1);
  engine::SceneObject& panel = *errorLabel_.Owner().Parent();
  panel.GetComponent<engine::UIRect>()->SetSize({0.f, lines * kErrorFontSize + 2.f * kErrorMargin});
  panel.Parent()->SetActive(!errors_.empty());
}

}  // namespace cellbreak
