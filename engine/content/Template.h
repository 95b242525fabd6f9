#pragma once
// A template: an immutable, validated tree of objects from content, compiled so that copying it into a world
// reads no JSON and looks nothing up by name.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Registry.h"

namespace engine {

namespace detail {

// An object of the template by its index in Template::Objects(), and one of its components by position
// (-1 for an object reference). object -1 is none.
struct TemplateRef {
  int object = -1;
  int component = -1;
};

struct TemplateAsset {
  std::string path;
  std::shared_ptr<const void> value;
};

// A field value checked against its field's kind: Enum as its index, Euler as degrees.
struct TemplateValue {
  std::variant<bool, int, float, double, std::string, Vec3, LayerMask, TemplateRef, TemplateAsset,
               std::vector<TemplateValue>>
      value;
};

// One field that content sets, by its position in the component's Fields() visit order.
struct TemplateField {
  int index = 0;
  TemplateValue value;
};

struct TemplateComponent {
  std::string type;
  const ComponentRegistry::Factory* factory = nullptr;
  bool enabled = true;
  std::vector<TemplateField> fields;  // by ascending index; unset fields keep the class's defaults
  std::string file;                   // where content writes the component: the file (a nested one's own) ...
  std::string pointer;                // ... and the JSON pointer inside it
};

// The value that `c` gives its field `name`; null when content leaves the field at the class's default.
const TemplateValue* FieldValue(const TemplateComponent& c, std::string_view name);

struct TemplateObject {
  int parent = -1;  // index of the parent (always earlier in the list); -1 for the root
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
  std::vector<TemplateComponent> components;
};

}  // namespace detail

class Template {
 public:
  static constexpr const char* kAssetName = "template";

  Template(std::string path, std::vector<detail::TemplateObject> objects)
      : path_(std::move(path)), objects_(std::move(objects)) {}

  // The file, relative to the content folder.
  const std::string& Path() const { return path_; }
  // The root object's name.
  const std::string& Name() const { return objects_.front().name; }
  // Every object depth first, the root first; nested templates are already expanded in place.
  const std::vector<detail::TemplateObject>& Objects() const { return objects_; }

 private:
  std::string path_;
  std::vector<detail::TemplateObject> objects_;
};

}  // namespace engine
