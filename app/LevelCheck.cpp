/*
 * Builds each level file in a world of its own and walks its objects for components that lack a
 * reference they depend on. The fields are looked up by name through reflection, and the answers
 * become error lines with the object's path. After the walk the level's geometry goes through the
 * navigation builder, whose failure is reported against the same file. Files that fail to load are
 * skipped here.
 */
#include "app/LevelCheck.h"

#include <algorithm>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavData.h"
#include "engine/navigation/NavSceneInput.h"
#include "engine/runtime/Services.h"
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
  // The component offers its fields one by one to Visit, which keeps the one whose name matches.
  // Without a match found stays as constructed, so callers test its slot before they touch its
  // type.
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

// True for a component reference that leads to a component. The slot is tested first because a
// field that was not found has no type to ask.
bool IsSet(const engine::FieldRef& ref) {
  return ref.slot && ref.type->kind == engine::FieldKind::ComponentRef && ref.type->getComponent(ref.slot);
}

// The elements of an array of component references that lead somewhere.
std::size_t SetElements(const engine::FieldRef& array) {
  if (!array.slot || array.type->kind != engine::FieldKind::Array) return 0;
  std::size_t set = 0;
  // IsSet counts as 0 or 1, so an array of a set, an empty and a set reference gives 2.
  for (std::size_t i = 0; i < array.type->size(array.slot); ++i) set += IsSet(array.type->element(array.slot, i));
  return set;
}

// Stricter than the count of set elements: one empty or incomplete part fails the whole door, even
// when the others are sound.
bool DoorHasParts(AutomaticDoor& door) {
  const engine::FieldRef parts = FieldOf(door, "_parts");
  // Also covers a missing or non-array _parts, so the loop below can use its type and slot.
  if (SetElements(parts) == 0) return false;
  for (std::size_t i = 0; i < parts.type->size(parts.slot); ++i) {
    const engine::FieldRef part = parts.type->element(parts.slot, i);
    // An empty element or a component of another type gives null here, which the next line turns
    // into a failure.
    const auto* p = dynamic_cast<const AutomaticDoorPart*>(part.type->getComponent(part.slot));
    if (!p || !p->ActivePart || !p->ActivePos) return false;
  }
  return true;
}

// What `o`'s components lack, one line each.
std::vector<std::string> Lacks(const engine::SceneObject& o) {
  std::vector<std::string> lacks;
  for (const auto& c : o.Components()) {
    // The field names in these checks must match what the components list in Fields: a renamed
    // _collider would make each trap count as lacking one.
    if (dynamic_cast<BaseTrap*>(c.get()) && !IsSet(FieldOf(*c, "_collider")))
      lacks.push_back("a trap needs its collider in _collider");
    if (auto* door = dynamic_cast<AutomaticDoor*>(c.get()); door && !DoorHasParts(*door))
      lacks.push_back("a door needs _parts, each with its ActivePart and ActivePos");
    if (dynamic_cast<FreePrisoners*>(c.get()) && SetElements(FieldOf(*c, "_players")) == 0)
      lacks.push_back("a cell needs the prisoners it frees in _players");
    if (dynamic_cast<Finish*>(c.get())) {
      // The search starts at the finish's parent, so a vehicle that is a sibling of the finish
      // counts. A finish at the root has its own subtree searched.
      const engine::SceneObject& exit = o.Parent() ? *o.Parent() : o;
      if (!exit.GetComponentInChildren<BaseTransport>(true))
        lacks.push_back("an exit needs a vehicle (a truck or a helicopter) beside its finish");
    }
  }
  return lacks;
}

// Names from the root down, joined by slashes: a Trap in Room in Level gives Level/Room/Trap.
std::string PathOf(const engine::SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// Reports an object before its children, so errors follow the order of the scene tree.
void CheckObject(const engine::SceneObject& o, const std::string& file, std::vector<engine::ContentError>& errors) {
  for (std::string& lack : Lacks(o)) errors.push_back({file, "", "object " + PathOf(o) + ": " + std::move(lack)});
  for (const auto& child : o.Children()) CheckObject(*child, file, errors);
}

}  // namespace

std::vector<engine::ContentError> CheckLevels(const fs::path& contentRoot) {
  std::vector<std::string> files;
  std::error_code ec;
  // With ec, a levels folder that cannot be opened yields no entries instead of an exception, and
  // then no level errors.
  for (const auto& entry : fs::directory_iterator(contentRoot / "levels", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back("levels/" + entry.path().filename().string());
  // Directory order is unspecified; sorting keeps the output the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<engine::ContentError> errors;
  for (const std::string& file : files) {
    // A fresh world for each file keeps one level's objects out of the next level's checks.
    engine::World world;
    engine::CreateServices(world);
    auto& content = world.Get<engine::Content>();
    content.SetRoot(contentRoot);
    std::vector<engine::ContentError> loadErrors;  // CheckAll reports these
    const auto level = content.LoadTemplate(file, loadErrors);
    if (!level) continue;
    engine::SceneObject& root = engine::Instantiate(world, *level);
    CheckObject(root, file, errors);
    // The navigation data a load would build: a level it cannot be built for would play without a walkable floor.
    const engine::NavBuildInput input = engine::GatherNavInput(root);
    // A level that gathers neither boxes nor meshes has nothing to build from, so it is passed
    // over without an error.
    if (!input.boxes.empty() || !input.meshes.empty())
      if (const engine::NavBuildResult built = engine::BuildNavData(input); !built.data)
        errors.push_back({file, "", "navigation: " + built.error});
  }
  return errors;
}

}  // namespace cellbreak
