/*
 * Walks the live scene from its roots and turns each object into a JSON entry, then writes the
 * entries as one array. Objects come out as a flat list in which the path, not nesting, shows the
 * parent. Component fields arrive through reflection: FieldWriter receives them by name and Value
 * converts them by their kind. Nothing in the scene is changed.
 */
#include "app/SceneDump.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"

namespace cellbreak {

namespace {

using json = nlohmann::ordered_json;

// The shortest text that reads back as the same float, so that 0.3f dumps as 0.3; no negative zero.
json Number(float value) { return std::stod(fmt::format("{}", value + 0.f)); }

json Vector(const engine::Vec3& v) { return json::array({Number(v.x), Number(v.y), Number(v.z)}); }

std::string PathOf(const engine::SceneObject& o) {
  return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
}

// A content reference: "@Path/To/Object", or "@Path/To/Object:Type" for a component.
std::string Reference(const engine::SceneObject& o, std::string_view type = {}) {
  std::string reference = "@";
  reference += PathOf(o);
  if (!type.empty()) {
    reference += ':';
    reference += type;
  }
  return reference;
}

// A layer without a name is written as its number in text, so an unnamed layer 9 gives "9".
std::string LayerName(int layer) {
  const std::string& name = engine::Layers::LayerName(layer);
  return name.empty() ? std::to_string(layer) : name;
}

// Converts one field to JSON. The slot is an untyped pointer to the field's storage, so each cast
// relies on the kind telling the truth about the type behind it. A new kind needs its own case, or
// it dumps as null.
json Value(const engine::FieldRef& f) {
  using engine::FieldKind;
  const void* slot = f.slot;
  switch (f.type->kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(slot);
    case FieldKind::Int: return *static_cast<const int*>(slot);
    case FieldKind::Float: return Number(*static_cast<const float*>(slot));
    case FieldKind::Double: return *static_cast<const double*>(slot);
    case FieldKind::String: return *static_cast<const std::string*>(slot);
    case FieldKind::Vec3: return Vector(*static_cast<const engine::Vec3*>(slot));
    case FieldKind::Euler: return Vector(static_cast<const engine::Euler*>(slot)->degrees);
    case FieldKind::Enum: {
      const int index = *static_cast<const int*>(slot);
      const auto& names = f.type->enumNames;
      // An index without a name is written as the bare number: with two names, 1 gives the second
      // name and 5 gives 5. The dump thus shows a bad value instead of reading past the names.
      if (index >= 0 && static_cast<std::size_t>(index) < names.size()) return std::string(names[index]);
      return index;
    }
    case FieldKind::LayerMask: {
      json layers = json::array();
      const auto mask = *static_cast<const engine::LayerMask*>(slot);
      // A mask has one bit per layer, so one with bits 0 and 3 set gives an array of two entries,
      // in layer order.
      for (int layer = 0; layer < 32; ++layer)
        if (mask.Contains(layer)) layers.push_back(LayerName(layer));
      return layers;
    }
    case FieldKind::ObjectRef: {
      const engine::SceneObject* target = static_cast<const engine::Ref<engine::SceneObject>*>(slot)->Get();
      return target ? json(Reference(*target)) : json(nullptr);
    }
    case FieldKind::ComponentRef: {
      // The field's type knows which component class its reference holds, so it does the lookup;
      // the result is the common base, enough for the path and type name.
      const engine::Component* target = f.type->getComponent(slot);
      return target ? json(Reference(target->Owner(), target->TypeName())) : json(nullptr);
    }
    case FieldKind::Asset: {
      const std::string& path = f.type->assetPath(slot);
      return path.empty() ? json(nullptr) : json(path);
    }
    case FieldKind::Array: {
      json items = json::array();
      const std::size_t n = f.type->size(slot);
      // element() takes a non-const pointer, but the elements are only read here. The recursion
      // lets an array hold any kind that Value handles, arrays included.
      for (std::size_t i = 0; i < n; ++i) items.push_back(Value(f.type->element(const_cast<void*>(slot), i)));
      return items;
    }
  }
  // Reached for a kind that has no case above.
  return nullptr;
}

// Writes visited fields straight into the component's JSON object, next to "type" and "enabled"; a
// field with one of those names would replace that entry. It holds a reference, so the object must
// outlive the writer.
class FieldWriter : public engine::FieldVisitor {
 public:
  explicit FieldWriter(json& out) : out_(out) {}
  void Visit(std::string_view name, engine::FieldRef field) override { out_[std::string(name)] = Value(field); }

 private:
  json& out_;
};

// Adds the object and then its subtree to the same flat array, so parents precede their children.
// Inactive objects are included, with their own flag rather than the one that results from their
// parents.
void DumpObject(const engine::SceneObject& o, json& objects) {
  const engine::Transform& t = o.GetTransform();
  json components = json::array();
  for (const auto& c : o.Components()) {
    // A braced list of pairs that start with a string becomes a JSON object, not an array.
    json component = {{"type", std::string(c->TypeName())}, {"enabled", c->IsEnabled()}};
    FieldWriter writer(component);
    c->Fields(writer);
    components.push_back(std::move(component));
  }
  objects.push_back({{"path", PathOf(o)},
                     {"tag", o.Tag()},
                     {"layer", LayerName(o.Layer())},
                     {"active", o.IsActiveSelf()},
                     {"position", Vector(t.Position())},
                     {"rotation", Vector(t.Euler())},
                     {"scale", Vector(t.LossyScale())},
                     {"components", std::move(components)}});
  for (const auto& child : o.Children()) DumpObject(*child, objects);
}

}  // namespace

json DumpScene(const engine::World& world) {
  json objects = json::array();
  for (const auto& root : world.Roots()) DumpObject(*root, objects);
  return objects;
}

engine::Status WriteSceneDump(const engine::World& world, const std::filesystem::path& file) {
  // One object a line: a designer can grep for a path.
  std::string text = "[\n";
  // The text starts as "[" and a line break, two characters, so a size above 2 means an object has
  // already been written and a comma is due. An empty scene gives just the brackets.
  for (const json& object : DumpScene(world)) text += (text.size() > 2 ? ",\n" : "") + object.dump();
  text += "\n]\n";
  if (engine::Status written = engine::WriteFileAtomic(file, text); !written)
    return engine::Status::Failure("cannot write the scene dump", file.string(), written.Why());
  return {};
}

}  // namespace cellbreak
