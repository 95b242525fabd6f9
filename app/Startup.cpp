#include "app/Startup.h"

#include <fstream>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/core/Random.h"
#include "engine/input/Pointer.h"
#include "engine/platform/DataFolder.h"
#include "src/ui/DebugPanel.h"

bool StartGame(engine::World& world, const RunOptions& o, engine::Vec2 screen, std::string& error) {
  if (o.seed) engine::Random::Seed(*o.seed);
  if (o.dataDir) world.Get<engine::DataFolder>().SetPath(*o.dataDir);
  world.Get<engine::Pointer>().SetScreenSize(screen);
  auto& content = world.Get<engine::Content>();
  content.SetRoot(o.content);
  // Code finds layers by name too, so a broken layer table stops the run even where no template names a layer.
  if (!content.LayerErrors().empty()) {
    error = content.LayerErrors().front().ToString();
    return false;
  }
  std::vector<engine::ContentError> errors;
  auto scene = content.LoadTemplate(kStartScene, errors);
  if (!scene) {
    error = errors.empty() ? std::string("cannot load ") + kStartScene : errors.front().ToString();
    return false;
  }
  engine::Instantiate(world, *scene);
  if (o.debug) Client::Scripts::UI::DebugPanel::Toggle();
  return true;
}

bool LoadInputScript(const RunOptions& o, engine::InputScript& script, std::string& error) {
  if (!o.input) return true;
  std::ifstream in(*o.input);
  std::error_code ec;
  // A folder opens as a stream that reads nothing: it must not pass for an empty script.
  if (!in || std::filesystem::is_directory(*o.input, ec)) {
    error = "cannot read input script " + o.input->string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!script.Parse(text.str(), error, o.frames)) {
    error = o.input->string() + ": " + error;
    return false;
  }
  return true;
}
