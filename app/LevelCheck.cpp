/*
 * Finds levels that load but cannot be played. CheckLevels first reads the level list in the start
 * scene's template, then hands each template found in the levels folder to CheckLevel. That one
 * builds the level in a world of its own, walks the object tree through CheckObject and Lacks, and
 * tries the navigation build. Nothing stops at the first problem within a level, so one run
 * reports as many as it can.
 */
#include "app/LevelCheck.h"

#include <algorithm>
#include <string>

#include "app/Startup.h"
#include "engine/core/Quote.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavData.h"
#include "engine/navigation/NavSceneInput.h"
#include "engine/runtime/Services.h"
#include "src/game/Level.h"
#include "src/game/LevelManager.h"
#include "src/objects/AutomaticDoor.h"
#include "src/objects/AutomaticDoorPart.h"
#include "src/objects/BaseTransport.h"
#include "src/objects/BaseTrap.h"
#include "src/objects/Finish.h"
#include "src/objects/FreePrisoners.h"

namespace cellbreak {

namespace {

namespace fs = std::filesystem;
using namespace Client::Scripts;

// The field `name` of `c` as its reflection lists it; none when it has no such field.
engine::FieldRef FieldOf(engine::Component& c, std::string_view name) {
  // Fields shows the visitor one field after another; this one keeps the reference whose name
  // matches. Without a match, found stays as constructed, and callers test its slot before they
  // touch its type.
  struct Finder : engine::FieldVisitor {
    std::string_view wanted;
    engine::FieldRef found;
    void Visit(std::string_view n, engine::FieldRef f) override {
      if (n == wanted) found = f;
    }
  } finder;
  finder.wanted = name;
  c.Fields(finder);
  return finder.found;
}

// The order of the tests matters: the type is read only once the slot is known to exist, and
// getComponent is called only on a component reference.
bool IsSet(const engine::FieldRef& ref) {
  return ref.slot && ref.type->kind == engine::FieldKind::ComponentRef && ref.type->getComponent(ref.slot);
}

// The elements of an array of component references that lead somewhere.
std::size_t SetElements(const engine::FieldRef& array) {
  if (!array.slot || array.type->kind != engine::FieldKind::Array) return 0;
  std::size_t set = 0;
  // IsSet adds 0 or 1, so an array of three elements with one empty counts as 2.
  for (std::size_t i = 0; i < array.type->size(array.slot); ++i) set += IsSet(array.type->element(array.slot, i));
  return set;
}

bool DoorHasParts(AutomaticDoor& door) {
  const engine::FieldRef parts = FieldOf(door, "_parts");
  // Also covers a missing field or one that is not an array, which count as 0, so the loop below
  // can use parts.type freely.
  if (SetElements(parts) == 0) return false;
  for (std::size_t i = 0; i < parts.type->size(parts.slot); ++i) {
    const engine::FieldRef part = parts.type->element(parts.slot, i);
    // An empty element casts to null and fails the door, so one good part beside an empty one is
    // not enough.
    const auto* p = dynamic_cast<const AutomaticDoorPart*>(part.type->getComponent(part.slot));
    if (!p || !p->ActivePart || !p->ActivePos) return false;
  }
  return true;
}

// What `o`'s components lack, one line each.
std::vector<std::string> Lacks(const engine::SceneObject& o) {
  std::vector<std::string> lacks;
  for (const auto& c : o.Components()) {
    // An object can carry several of these components, and each is tested by itself, so it may
    // yield more than one line.
    if (dynamic_cast<BaseTrap*>(c.get()) && !IsSet(FieldOf(*c, "_collider")))
      lacks.push_back("a trap needs its collider in _collider");
    if (auto* door = dynamic_cast<AutomaticDoor*>(c.get()); door && !DoorHasParts(*door))
      lacks.push_back("a door needs _parts, each with its ActivePart and ActivePos");
    if (dynamic_cast<FreePrisoners*>(c.get()) && SetElements(FieldOf(*c, "_players")) == 0)
      lacks.push_back("a cell needs the prisoners it frees in _players");
    if (dynamic_cast<Finish*>(c.get())) {
      // The search starts at the finish's parent, so a vehicle that is a sibling of the finish
      // counts. A finish on the root has no parent and searches below itself.
      const engine::SceneObject& exit = o.Parent() ? *o.Parent() : o;
      if (!exit.GetComponentInChildren<BaseTransport>(true))
        lacks.push_back("an exit needs a vehicle (a truck or a helicopter) beside its finish");
    }
  }
  return lacks;
}

// Names are joined from the root down: Finish under Exit under Level gives Level/Exit/Finish.
std::string PathOf(const engine::SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// Reports an object before its children, so the errors follow the order of the tree.
void CheckObject(const engine::SceneObject& o, const std::string& file, std::vector<engine::ContentError>& errors) {
  for (std::string& lack : Lacks(o))
    errors.push_back({file, "", "object " + engine::Shorten(PathOf(o)) + ": " + std::move(lack)});
  for (const auto& child : o.Children()) CheckObject(*child, file, errors);
}

constexpr std::string_view kLevelsFolder = "levels";

// The levels that the start scene's LevelManagers list: none, or one outside levels/, cannot be played. (A scene
// without a LevelManager is a scene to look at, not a game to play.)
void CheckLevelList(const engine::Template& start, std::vector<engine::ContentError>& errors) {
  for (const engine::detail::TemplateObject& o : start.Objects())
    for (const engine::detail::TemplateComponent& c : o.components) {
      if (c.type != Managers::LevelManager::kTypeName) continue;
      // A missing field, a value that is not an array and an empty array all end in the same
      // error. The continue below it keeps levels from being read when it is null.
      const auto* value = engine::detail::FieldValue(c, "prefabsLevels");
      const auto* levels = value ? std::get_if<std::vector<engine::detail::TemplateValue>>(&value->value) : nullptr;
      if (!levels || levels->empty()) {
        errors.push_back({c.file, c.pointer, "LevelManager lists no level in prefabsLevels"});
        continue;
      }
      for (std::size_t i = 0; i < levels->size(); ++i) {
        const std::string& path = std::get<engine::detail::TemplateAsset>((*levels)[i].value).path;
        const fs::path normal = fs::path(path).lexically_normal();
        if (normal.has_parent_path() && *normal.begin() == kLevelsFolder) continue;
        errors.push_back({c.file, c.pointer + "/prefabsLevels/" + std::to_string(i),
                          "level " + engine::Quote(path) + " lies outside levels/, where the level templates are"});
      }
    }
}

}  // namespace

std::vector<engine::ContentError> CheckLevel(const engine::Template& level) {
  const std::string& file = level.Path();
  std::vector<engine::ContentError> errors;
  // A fresh world for each call keeps one level's objects out of the next one's checks. The root
  // below belongs to it and must not be used after it is gone.
  engine::World world;
  engine::CreateServices(world);
  engine::SceneObject& root = engine::Instantiate(world, level);
  // What a level load looks for: the Level on the copy's root, and a finish to escape through.
  if (!root.GetComponent<Level>()) errors.push_back({file, "", "a level needs a Level on its root object"});
  if (!root.GetComponentInChildren<Finish>()) errors.push_back({file, "", "a level needs an exit: a Finish"});
  CheckObject(root, file, errors);
  // The navigation data a load would build: a level it cannot be built for would play without a walkable floor.
  const engine::NavBuildInput input = engine::GatherNavInput(root);
  // A level that gives neither boxes nor meshes skips the build and gets no navigation error.
  if (!input.boxes.empty() || !input.meshes.empty())
    if (const engine::NavBuildResult built = engine::BuildNavData(input); !built.data)
      errors.push_back({file, "", "navigation: " + built.error});
  return errors;
}

std::vector<engine::ContentError> CheckLevels(engine::Content& content) {
  std::vector<engine::ContentError> errors;
  std::vector<engine::ContentError> loadErrors;  // CheckAll reports these
  // If the start scene does not load, only the list check is skipped; the level files are still
  // checked.
  if (const auto start = content.LoadTemplate(kStartScene, loadErrors)) CheckLevelList(*start, errors);

  std::vector<std::string> files;
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty range, so no level is checked and
  // nothing is thrown.
  for (const auto& entry : fs::directory_iterator(content.Root() / kLevelsFolder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(std::string(kLevelsFolder) + "/" + entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the report in the same order from run to run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files)
    if (const auto level = content.LoadTemplate(file, loadErrors))
      for (engine::ContentError& e : CheckLevel(*level)) errors.push_back(std::move(e));
  return errors;
}

}  // namespace cellbreak
