/*
 * Turns the parsed JSON of one template file into an immutable Template, gathering positioned
 * errors as it goes rather than stopping at the first. The first pass walks the document depth
 * first and lays its objects out in one flat list, with the objects of nested templates copied in
 * place, while component lists and overrides are queued. The second pass reads that queue, since a
 * field value may refer to an object written further down. Objects, their component class names,
 * their broken flags and their places in the file sit in parallel lists under one index. Nested
 * templates and assets are loaded through Content into the same error list, and one new error
 * there is enough to withhold the result.
 */
#include "engine/content/TemplateCompiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "engine/content/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Quote.h"

namespace engine {

namespace {

using nlohmann::json;
using detail::TemplateComponent;
using detail::TemplateField;
using detail::TemplateObject;
using detail::TemplateRef;
using detail::TemplateValue;

using Keys = std::span<const std::string_view>;
// "template" and "set" are left out on purpose: an object with "template" takes the ReadNested
// route, and "set" without it gets a message of its own.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
// "components" and "children" are missing here because ReadNested refuses them with a message of
// its own before it consults this list.
constexpr std::string_view kNestedKeys[] = {"template", "set",    "name",     "tag",     "layer",
                                            "active",   "position", "rotation", "scale"};

// Objects one template may hold, its nested templates' included: nesting multiplies them.
constexpr std::size_t kMaxObjects = 20000;

// An object's pose, in metres, degrees and times its parent's size. The same bounds hold for every object of a
// template relative to its root, so that no nesting puts anything further out: physics and navigation take
// nothing beyond them.
constexpr double kMaxDistance = 1e4;
// The range is symmetric, so a negative scale, which mirrors the object, and a zero scale are both
// accepted.
constexpr double kMaxScale = 1e3;
// This bounds what one object writes for itself; CheckExtent bounds what the poses of its parents
// add up to.
constexpr FieldLimits kPositionLimits{-kMaxDistance, kMaxDistance};
constexpr FieldLimits kRotationLimits = detail::kDefaultLimits<Euler>;
constexpr FieldLimits kScaleLimits{-kMaxScale, kMaxScale};
// Names and tags, which references and messages repeat.
constexpr std::size_t kMaxNameBytes = 256;
// The errors one file reports itself; a file of a million mistakes makes one more line, not a million.
constexpr std::size_t kMaxErrors = 100;

// A bound as a message writes it: "179", "0.01", "-10000".
std::string Number(double value) {
  // Fixed notation keeps 10000 from becoming "1e+04". A bound such as 1e300 needs more than 64
  // characters; to_chars then reports an error and to_string writes the number instead.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

std::string Between(const FieldLimits& limits) { return " from " + Number(limits.min) + " to " + Number(limits.max); }

// A number within `limits`, read as a double; an integer must be written as one and fit an int.
std::optional<double> ReadNumber(const json& j, const FieldLimits& limits, bool integer) {
  // The parser stores 3.0 as a floating-point number, so an integer field refuses it although its
  // value is whole.
  if (integer ? !j.is_number_integer() : !j.is_number()) return std::nullopt;
  double value = 0.;
  // Unsigned is tested first because is_number_integer is true for unsigned numbers as well. Read
  // as a signed 64-bit integer, 18446744073709551615 would turn into -1 and could slip within the
  // limits.
  if (j.is_number_unsigned()) {
    value = static_cast<double>(j.get<std::uint64_t>());
  } else if (j.is_number_integer()) {
    value = static_cast<double>(j.get<std::int64_t>());
  } else {
    value = j.get<double>();
  }
  // A comparison with NaN is false, so testing for "inside" and negating it refuses NaN, which a
  // test for "outside" would let through.
  if (!(value >= limits.min && value <= limits.max)) return std::nullopt;
  // The limits may be wider than an int, and callers cast the result to int, which is undefined
  // behaviour for a double out of that range.
  if (integer && (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()))
    return std::nullopt;
  return value;
}

// [x, y, z] with each component within `limits`.
bool ReadBoundedVec3(const json& j, const FieldLimits& limits, Vec3& out) {
  // On failure `out` may be half written: [1, 2, "x"] has already changed the first two
  // components. Callers report an error in that case, so the value never reaches a finished
  // template.
  if (!j.is_array() || j.size() != 3) return false;
  for (int k = 0; k < 3; ++k) {
    const std::optional<double> v = ReadNumber(j[k], limits, false);
    if (!v) return false;
    out[k] = static_cast<float>(*v);
  }
  return true;
}

bool Contains(Keys list, std::string_view key) { return std::find(list.begin(), list.end(), key) != list.end(); }

std::string Join(Keys list) {
  std::string s;
  for (auto k : list) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}

// A fresh instance of a component class with its fields in visit order. Its slots take trial values while
// compiling (a component reference is type-checked by setting it).
struct Scratch final : FieldVisitor {
  // Owns the slots that the entries of `fields` refer to, so those entries must not be used once
  // this object is gone.
  std::unique_ptr<Component> instance;
  std::vector<std::pair<std::string, FieldRef>> fields;

  // Fields calls back into Visit, which appends to `fields`; that has to happen in the
  // constructor's body, when `fields` has been constructed.
  explicit Scratch(const ComponentRegistry::Factory& factory) : instance(factory()) { instance->Fields(*this); }
  void Visit(std::string_view name, FieldRef field) override { fields.emplace_back(std::string(name), field); }
  // The position found here is what TemplateField::index stores. An unknown name gives -1, which
  // equals no stored index.
  int IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].first == name) return static_cast<int>(i);
    return -1;
  }
};

// Moves the object indices of a nested template's references to where its objects now sit.
void Offset(TemplateValue& v, int base) {
  // A reference to object 2 of a nested template copied in at base 5 becomes 7. A null reference
  // (-1) stays null, and the component position needs no shift because an object's components are
  // copied in their order.
  if (auto* r = std::get_if<TemplateRef>(&v.value); r && r->object >= 0) r->object += base;
  if (auto* list = std::get_if<std::vector<TemplateValue>>(&v.value))
    for (auto& item : *list) Offset(item, base);
}

// Compiles one file, once: its lists and counters are not reset afterwards. It keeps references to
// the content, the file name and the error list, and its queue points into the document, so all of
// them must outlive the call to Compile.
class Compiler {
 public:
  Compiler(Content& content, const std::string& file, std::vector<ContentError>& errors)
      : content_(content), file_(file), errors_(errors) {}

  std::shared_ptr<const Template> Compile(const json& doc) {
    // The list may already hold errors of other files, so success means that it did not grow, not
    // that it is empty. Errors that a nested template or an asset appends during this call count
    // as well.
    const std::size_t before = errors_.size();
    if (!doc.is_object()) {
      Error("", "expected a template object");
      return nullptr;
    }
    // Pass 1 lays out every object, so that pass 2 can resolve references to objects later in the file.
    ReadObject(doc, "", -1);
    // Needs the poses alone, which pass 1 has completed and pass 2 leaves as they are.
    CheckExtent();
    // Pass 2 adds no objects, so the indices held in the queue and in references stay valid.
    // References are checked against types_, which pass 1 filled, so it does not matter to them
    // which entry is read first.
    for (const Pending& p : pending_) {
      if (p.nested) {
        ReadOverrides(p);
      } else {
        ReadComponents(p);
      }
    }
    // Appended directly, because Error would merely count it. With 103 errors of this file's own,
    // 100 are listed and this line says "and 3 more errors".
    if (unreported_ > 0) errors_.push_back({file_, "", "and " + std::to_string(unreported_) + " more errors"});
    if (errors_.size() != before) return nullptr;
    // The list holds at least the root by now, which Template::Name() relies on.
    return std::make_shared<Template>(file_, std::move(objects_));
  }

 private:
  // Work that pass 1 puts off. `node` points into the document given to Compile, not to a copy.
  // For a nested template `object` is the index of its copied root.
  struct Pending {
    int object;
    const json* node;
    std::string pointer;
    bool nested;  // a nested template with "set" overrides
  };

  void Error(const std::string& pointer, std::string message) {
    // Counts only what this file reports through here; errors that LoadAssetFrom appends go
    // straight to errors_ and use up none of the limit.
    if (reported_ == kMaxErrors) {
      ++unreported_;
      return;
    }
    ++reported_;
    errors_.push_back({file_, pointer, std::move(message)});
  }
  // Returns false so that a reader can report a mistake and give up in one statement.
  bool Fail(const std::string& pointer, std::string message) {
    Error(pointer, std::move(message));
    return false;
  }

  // `pointer`: where this file writes the object, or the nested template that brings it in.
  int Add(TemplateObject o, std::vector<std::string> types, bool broken, const std::string& pointer) {
    // The four lists must grow together, since one index addresses them all. The index returned is
    // the one that parents, references and the queue use.
    objects_.push_back(std::move(o));
    types_.push_back(std::move(types));
    broken_.push_back(broken);
    pointers_.push_back(pointer);
    return static_cast<int>(objects_.size()) - 1;
  }

  // --- pass 1: objects ---

  // False, with one error for the whole template, when `more` objects would take it beyond kMaxObjects.
  bool Room(std::size_t more, const std::string& pointer) {
    // With 19999 objects in the list, a nested template of 2 is refused, since 20001 exceeds
    // 20000, while a single object still fits. full_ keeps later refusals from repeating the
    // message.
    if (objects_.size() + more <= kMaxObjects) return true;
    if (!full_) Error(pointer, "the template holds more than the limit of " + std::to_string(kMaxObjects) + " objects");
    full_ = true;
    return false;
  }

  void ReadObject(const json& j, const std::string& pointer, int parent) {
    if (!j.is_object()) {
      Error(pointer, "expected an object");
      return;
    }
    if (!Room(1, pointer)) return;
    // Decided before the keys are checked, because the two forms of object allow different keys.
    if (j.contains("template")) {
      ReadNested(j, pointer, parent);
      return;
    }
    for (auto& [key, value] : j.items()) {
      if (key == "set") {
        Error(PointerTo(pointer, key), "\"set\" applies only to a nested \"template\"");
      } else if (!Contains(kObjectKeys, key)) {
        Error(PointerTo(pointer, key), "unknown key " + Quote(key) + "; expected one of " + Join(kObjectKeys));
      }
    }
    TemplateObject o;
    o.parent = parent;
    // "props/crate.json" names its root "crate" unless the file writes a name, which ReadPose then
    // puts in its place. Other objects without a name keep an empty one.
    if (parent < 0) o.name = std::filesystem::path(file_).stem().string();
    ReadPose(j, pointer, o);

    std::vector<std::string> types;
    auto components = j.find("components");
    if (components != j.end() && components->is_array())
      for (auto& c : *components) {
        auto type = c.is_object() ? c.find("type") : c.end();
        // An entry without a usable type keeps its place as an empty name, so that positions here
        // match the written list: a reference stores its component's position as counted in this
        // list.
        types.push_back(type != c.end() && type->is_string() ? type->get<std::string>() : "");
      }
    const int index = Add(std::move(o), std::move(types), false, pointer);
    // Queued even when the value is no array, which pass 2 then reports. Without the key nothing
    // may be queued, because ReadComponents indexes it on a const json, where a missing key is
    // undefined behaviour.
    if (components != j.end()) pending_.push_back({index, &j, pointer, false});

    auto children = j.find("children");
    if (children == j.end()) return;
    const std::string childrenPointer = PointerTo(pointer, "children");
    if (!children->is_array()) {
      Error(childrenPointer, "expected an array of objects");
      return;
    }
    // The parent was added before this loop and each child adds its whole subtree before the next
    // one starts. So a parent's index is lower than its children's, which CheckExtent and Resolve
    // depend on.
    for (std::size_t i = 0; i < children->size(); ++i) ReadObject((*children)[i], PointerTo(childrenPointer, i), index);
  }

  // Appends a copy of the nested template's objects, shifts their parent and reference indices to
  // their new places, and then lays the keys written here over the copied root.
  void ReadNested(const json& j, const std::string& pointer, int parent) {
    for (auto& [key, value] : j.items()) {
      if (key == "components" || key == "children") {
        Error(PointerTo(pointer, key), "\"" + key + "\" cannot be combined with \"template\"");
      } else if (!Contains(kNestedKeys, key)) {
        Error(PointerTo(pointer, key), "unknown key " + Quote(key) + "; expected one of " + Join(kNestedKeys));
      }
    }
    const json& path = j["template"];
    const std::string pathPointer = PointerTo(pointer, "template");
    std::shared_ptr<const Template> nested;
    if (!path.is_string()) {
      Error(pathPointer, "expected a template path relative to the content folder");
    } else {
      // The loader hands back a type-erased pointer; the cast restores the type that was asked for
      // by typeid, so the two must name the same type.
      nested = std::static_pointer_cast<const Template>(
          content_.LoadAssetFrom(typeid(Template), path.get<std::string>(), file_, pathPointer, errors_));
    }
    // A nested template that does not fit is treated like one that failed to load, so references
    // into it stay quiet too.
    if (nested && !Room(nested->Objects().size(), pathPointer)) nested = nullptr;
    if (!nested) {
      // A stand-in, so that references into the broken template are not reported a second time.
      TemplateObject o;
      o.parent = parent;
      ReadPose(j, pointer, o);
      // There is room for it: ReadObject asked for one place before it came here.
      Add(std::move(o), {}, true, pathPointer);
      return;
    }
    const int base = static_cast<int>(objects_.size());
    for (std::size_t k = 0; k < nested->Objects().size(); ++k) {
      TemplateObject o = nested->Objects()[k];
      // With base 5, the nested root takes the parent it has in this file, an object whose parent
      // was 0 gets 5, and one whose parent was 2 gets 7.
      o.parent = k == 0 ? parent : o.parent + base;
      std::vector<std::string> types;
      for (auto& c : o.components) {
        types.push_back(c.type);
        for (auto& f : c.fields) Offset(f.value, base);
      }
      // This file has no place of its own for the inner objects, so they share the pointer to the
      // "template" key, while the root has the object that was written here.
      Add(std::move(o), std::move(types), false, k == 0 ? pointer : pathPointer);
    }
    // Has to follow the copy, so that keys written here win and absent ones keep the nested root's
    // values. A position replaces the nested one and is not added to it: [0, 1, 0] overlaid with
    // [5, 0, 0] gives [5, 0, 0].
    ReadPose(j, pointer, objects_[base]);
    // Left to pass 2 because the values may hold references to objects that come later in this
    // file.
    if (j.contains("set")) pending_.push_back({base, &j, pointer, true});
  }

  // Name, tag, layer, active flag and local pose, each where present.
  void ReadPose(const json& j, const std::string& pointer, TemplateObject& o) {
    // An absent key leaves the object's present value alone, which is what lets ReadNested call
    // this on an object that is already filled in.
    for (const char* key : {"name", "tag"}) {
      auto it = j.find(key);
      if (it == j.end()) continue;
      if (!it->is_string() || it->get_ref<const std::string&>().size() > kMaxNameBytes) {
        Error(PointerTo(pointer, key), "expected a string of at most " + std::to_string(kMaxNameBytes) + " bytes");
      } else {
        (key == std::string_view("name") ? o.name : o.tag) = it->get<std::string>();
      }
    }
    if (auto it = j.find("layer"); it != j.end()) {
      if (!it->is_string()) {
        Error(PointerTo(pointer, "layer"), "expected a layer name");
      } else if (int layer = Layers::NameToLayer(it->get<std::string>()); layer < 0) {
        Error(PointerTo(pointer, "layer"), "unknown layer " + Quote(it->get_ref<const std::string&>()));
      } else {
        o.layer = layer;
      }
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) {
        Error(PointerTo(pointer, "active"), "expected true or false");
      } else {
        o.active = it->get<bool>();
      }
    }
    if (auto it = j.find("position"); it != j.end() && !ReadBoundedVec3(*it, kPositionLimits, o.position))
      Error(PointerTo(pointer, "position"), "expected [x, y, z] in metres, each" + Between(kPositionLimits));
    if (auto it = j.find("scale"); it != j.end() && !ReadBoundedVec3(*it, kScaleLimits, o.scale))
      Error(PointerTo(pointer, "scale"), "expected [x, y, z], each" + Between(kScaleLimits));
    if (auto it = j.find("rotation"); it != j.end()) {
      Vec3 degrees;
      if (!ReadBoundedVec3(*it, kRotationLimits, degrees)) {
        Error(PointerTo(pointer, "rotation"), "expected Euler angles [x, y, z] in degrees, each" + Between(kRotationLimits));
      } else {
        o.rotation = EulerToQuat(degrees);
      }
    }
  }

  // Every object's place and size relative to the template's root, as its parents' poses make them: within
  // kMaxDistance and kMaxScale, however deep it nests. Names the first object of each branch that goes beyond.
  void CheckExtent() {
    std::vector<Mat4> toRoot(objects_.size());
    std::vector<bool> beyond(objects_.size(), false);
    std::string reported;  // one error per place in this file
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      const TemplateObject& o = objects_[i];
      const bool parentBeyond = o.parent >= 0 && beyond[o.parent];
      // Parents come first in the list, so their matrices are ready and one forward walk is
      // enough. A child at x = 2000 under a parent at x = 9000, neither turned nor scaled, ends up
      // at 11000 and is refused, though each position alone is within bounds.
      toRoot[i] = (o.parent >= 0 ? toRoot[o.parent] : Mat4(1.f)) * Compose(o.position, o.rotation, o.scale);
      const Mat4& m = toRoot[i];
      bool far = false, large = false;
      for (int k = 0; k < 3; ++k) {
        // glm stores matrices by column: column 3 is the translation, and the lengths of columns 0
        // to 2 are the sizes along the object's axes, whatever their sign. The negated tests also
        // catch the infinities and NaN that multiplied scales can run into.
        far = far || !(std::abs(m[3][k]) <= kMaxDistance);
        large = large || !(glm::length(Vec3(m[k])) <= kMaxScale);
      }
      // Passed down to the children, so that a branch is reported at its topmost offender and not
      // again for each object below it.
      beyond[i] = parentBeyond || far || large;
      // Remembering the last pointer is enough, because the inner objects of one nested template
      // stand next to each other and share a pointer. Two of its branches that go too far
      // therefore make one error.
      if (parentBeyond || !(far || large) || reported == pointers_[i]) continue;
      reported = pointers_[i];
      Error(pointers_[i], "object " + Quote(PathOf(static_cast<int>(i))) +
                              (far ? " lies more than " + Number(kMaxDistance) + " m from the template's root"
                                   : " is scaled more than " + Number(kMaxScale) + " times the template's root"));
    }
  }

  // Starts with the root's name, as in "crate/Lid", unlike a reference, which begins below the
  // root and writes "@Lid".
  std::string PathOf(int object) const {
    const TemplateObject& o = objects_[object];
    return o.parent < 0 ? o.name : PathOf(o.parent) + "/" + o.name;
  }

  // --- pass 2: components and field values ---

  void ReadComponents(const Pending& p) {
    const json& list = (*p.node)["components"];
    const std::string pointer = PointerTo(p.pointer, "components");
    if (!list.is_array()) {
      Error(pointer, "expected an array of components");
      return;
    }
    // A refused entry is skipped so that the rest still get checked. Later components then no
    // longer match their positions in types_, but the reported error keeps this template from
    // being built.
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      const std::string entryPointer = PointerTo(pointer, i);
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || type == entry.end()) {
        Error(entryPointer, "expected a component {\"type\": ClassName, field: value, ...}");
        continue;
      }
      if (!type->is_string()) {
        Error(PointerTo(entryPointer, "type"), "expected a component class name");
        continue;
      }
      TemplateComponent c;
      c.type = type->get<std::string>();
      c.file = file_;
      c.pointer = entryPointer;
      c.factory = ComponentRegistry::Find(c.type);
      if (!c.factory) {
        Error(PointerTo(entryPointer, "type"), "unknown component type " + Quote(c.type));
        continue;
      }
      std::optional<bool> enabled;
      // `enabled` stays empty when the key is absent; a component written in full then starts
      // enabled, whereas an override leaves the switch as it was.
      c.fields = ReadFields(*c.factory, c.type, entry, entryPointer, enabled, true);
      c.enabled = enabled.value_or(true);
      objects_[p.object].components.push_back(std::move(c));
    }
  }

  // "set": {"ClassName": {field: value}} on the components of that class on the nested template's root, or
  // {"Path/To/Child:ClassName": ...} on those of an object inside it (the path from the nested root, as in a
  // reference). References in the values are relative to this file's root, where they are written.
  void ReadOverrides(const Pending& p) {
    const json& set = (*p.node)["set"];
    const std::string pointer = PointerTo(p.pointer, "set");
    if (!set.is_object()) {
      Error(pointer, "expected an object of component class names to field values");
      return;
    }
    for (auto& [key, values] : set.items()) {
      const std::string typePointer = PointerTo(pointer, key);
      // "Arm/Hand:Light" splits into the path "Arm/Hand" and the class "Light". A key without a
      // colon is a class alone, and its empty path resolves to the nested root itself.
      const auto colon = key.rfind(':');
      const std::string path = colon == std::string::npos ? std::string() : key.substr(0, colon);
      const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
      const ComponentRegistry::Factory* factory = ComponentRegistry::Find(type);
      if (!factory) {
        Error(typePointer, "unknown component type " + Quote(type));
        continue;
      }
      bool silent = false;
      const int target = Resolve(path, silent, p.object);
      if (target < 0) {
        if (!silent) Error(typePointer, "the nested template has no object " + Quote(path));
        continue;
      }
      TemplateObject& object = objects_[target];
      // The nested components were copied in during pass 1, so they can be looked up whatever the
      // queue has handled so far. The class name must match exactly.
      if (std::none_of(object.components.begin(), object.components.end(), [&](auto& c) { return c.type == type; })) {
        Error(typePointer, (path.empty() ? "the nested template's root" : Quote(path)) + " has no " + type +
                               " component");
        continue;
      }
      if (!values.is_object()) {
        Error(typePointer, "expected an object of field values");
        continue;
      }
      std::optional<bool> enabled;
      // Required fields are not demanded here, because the nested template has already given them
      // when it was compiled.
      const std::vector<TemplateField> fields = ReadFields(*factory, type, values, typePointer, enabled, false);
      // An object may carry several components of one class, and the override applies to each of
      // them. These are this template's copies, so the nested template and its other users do not
      // change.
      for (TemplateComponent& c : object.components) {
        if (c.type != type) continue;
        if (enabled) c.enabled = *enabled;
        for (const TemplateField& f : fields) {
          // Keeps the fields in ascending order without duplicates: among indices 0, 2 and 5, a
          // new value for 2 replaces the old one, and one for 3 is inserted before 5.
          auto at = std::lower_bound(c.fields.begin(), c.fields.end(), f.index,
                                     [](const TemplateField& a, int index) { return a.index < index; });
          if (at != c.fields.end() && at->index == f.index) {
            at->value = f.value;
          } else {
            c.fields.insert(at, f);
          }
        }
      }
    }
  }

  // The fields written in `values` (every key but "type"; "enabled" is the component's switch). `whole`: these
  // are all the component's values, so every required field must be among them.
  std::vector<TemplateField> ReadFields(const ComponentRegistry::Factory& factory, const std::string& type,
                                        const json& values, const std::string& pointer, std::optional<bool>& enabled,
                                        bool whole) {
    // A throwaway instance for this call, on which values can be tried out without touching a
    // component in use.
    Scratch scratch(factory);
    std::vector<TemplateField> fields;
    for (auto& [key, value] : values.items()) {
      const std::string fieldPointer = PointerTo(pointer, key);
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) {
          Error(fieldPointer, "expected true or false");
        } else {
          enabled = value.get<bool>();
        }
        continue;
      }
      const int index = scratch.IndexOf(key);
      if (index < 0) {
        Error(fieldPointer, "unknown field " + Quote(key) + " of " + type);
        continue;
      }
      TemplateValue v;
      // A value that fails has reported itself and is left out; reading goes on, so that one run
      // shows the other mistakes as well.
      if (ReadValue(value, scratch.fields[index].second, fieldPointer, v)) fields.push_back({index, std::move(v)});
    }
    // Asks whether the key is written, not whether its value was accepted, so a required field
    // with a bad value is not reported as missing too.
    if (whole)
      for (const auto& [name, field] : scratch.fields)
        if (field.limits.required && !values.contains(name))
          Error(pointer, type + " needs " + name + ": it cannot work without it");
    // nlohmann's objects list their keys in alphabetical order, not in visit order. ReadOverrides
    // searches these lists by bisection and needs them sorted by index.
    std::sort(fields.begin(), fields.end(), [](auto& a, auto& b) { return a.index < b.index; });
    return fields;
  }

  // Sets `out` only when it returns true. Arrays call it again for each element, with the
  // element's own type and slot.
  bool ReadValue(const json& j, FieldRef f, const std::string& pointer, TemplateValue& out) {
    const FieldLimits& limits = f.limits;
    switch (f.type->kind) {
      case FieldKind::Bool:
        if (!j.is_boolean()) return Fail(pointer, "expected true or false");
        out.value = j.get<bool>();
        return true;
      case FieldKind::Int: {
        const std::optional<double> v = ReadNumber(j, limits, true);
        if (!v) return Fail(pointer, "expected an integer" + Between(limits));
        out.value = static_cast<int>(*v);
        return true;
      }
      case FieldKind::Float:
      case FieldKind::Double: {
        const std::optional<double> v = ReadNumber(j, limits, false);
        if (!v) return Fail(pointer, "expected a number" + Between(limits));
        if (f.type->kind == FieldKind::Float) {
          out.value = static_cast<float>(*v);
        } else {
          out.value = *v;
        }
        return true;
      }
      case FieldKind::String:
        if (!j.is_string() || j.get_ref<const std::string&>().size() > limits.maxLength)
          return Fail(pointer, "expected a string of at most " + std::to_string(limits.maxLength) + " bytes");
        out.value = j.get<std::string>();
        return true;
      case FieldKind::Vec3:
      case FieldKind::Euler: {
        Vec3 v;
        if (!ReadBoundedVec3(j, limits, v))
          return Fail(pointer, (f.type->kind == FieldKind::Vec3 ? "expected [x, y, z], each"
                                                                 : "expected Euler angles [x, y, z] in degrees, each") +
                                   Between(limits));
        out.value = v;
        return true;
      }
      case FieldKind::Enum: {
        const auto& names = f.type->enumNames;
        // Stores the name's position in the list, so the third name becomes 2. Anything but a
        // string counts as not found and gets the same message.
        auto it = j.is_string() ? std::find(names.begin(), names.end(), j.get<std::string>()) : names.end();
        if (it == names.end()) {
          std::string expected;
          for (auto n : names) expected += (expected.empty() ? "\"" : ", \"") + std::string(n) + "\"";
          return Fail(pointer, "expected one of " + expected);
        }
        out.value = static_cast<int>(it - names.begin());
        return true;
      }
      case FieldKind::LayerMask:
        return ReadLayerMask(j, limits, pointer, out);
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        return ReadRef(j, f, pointer, out);
      case FieldKind::Asset: {
        if (!j.is_string()) return Fail(pointer, "expected an asset path relative to the content folder");
        auto value = content_.LoadAssetFrom(f.type->assetType, j.get<std::string>(), file_, pointer, errors_);
        if (!value) return false;
        // The template shares ownership of the asset, which therefore lives at least as long as
        // the template does.
        out.value = detail::TemplateAsset{j.get<std::string>(), std::move(value)};
        return true;
      }
      case FieldKind::Array: {
        // Checked before the scratch list grows to the written length.
        if (!j.is_array() || j.size() > limits.maxLength)
          return Fail(pointer, "expected an array of at most " + std::to_string(limits.maxLength) + " elements");
        // Gives each element a slot in the scratch instance, which a component reference needs for
        // its trial assignment.
        f.type->resize(f.slot, j.size());
        std::vector<TemplateValue> items(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
          FieldRef element = f.type->element(f.slot, i);
          // The array's number range and required flag apply to its elements, but its maxLength
          // counts elements. An element keeps its own, so that a list of at most 8 strings does
          // not cut each string to 8 bytes.
          element.limits = {limits.min, limits.max, element.limits.maxLength, limits.required};
          // ReadValue stands before `&& ok` so that it still runs after a failure and the later
          // elements get their errors too.
          ok = ReadValue(j[i], element, PointerTo(pointer, i), items[i]) && ok;
        }
        if (ok) out.value = std::move(items);
        return ok;
      }
    }
    return Fail(pointer, "unsupported field kind");
  }

  bool ReadLayerMask(const json& j, const FieldLimits& limits, const std::string& pointer, TemplateValue& out) {
    if (!j.is_array() || j.size() > limits.maxLength)
      return Fail(pointer, "expected a list of at most " + std::to_string(limits.maxLength) + " layer names");
    LayerMask mask;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      const int layer = j[i].is_string() ? Layers::NameToLayer(j[i].get<std::string>()) : -1;
      if (layer < 0) {
        ok = Fail(PointerTo(pointer, i),
                  j[i].is_string() ? "unknown layer " + Quote(j[i].get_ref<const std::string&>()) : "expected a layer name");
      } else {
        // Layer 3 sets the bit worth 8, and naming a layer twice changes nothing further. The
        // shift is defined only for layers below 32.
        mask.bits |= 1u << layer;
      }
    }
    if (ok) out.value = mask;
    return ok;
  }

  // "@Path/To/Object" or, for a component, "@Path:ClassName"; "@" alone is the root; null is none.
  bool ReadRef(const json& j, FieldRef f, const std::string& pointer, TemplateValue& out) {
    const bool component = f.type->kind == FieldKind::ComponentRef;
    if (j.is_null()) {
      if (f.limits.required)
        return Fail(pointer, component ? "expected a component reference \"@Path:ClassName\"; it cannot be null"
                                       : "expected an object reference \"@Path/To/Object\"; it cannot be null");
      out.value = TemplateRef{};
      return true;
    }
    const char* expected = component ? "expected a component reference \"@Path:ClassName\" or null"
                                     : "expected an object reference \"@Path/To/Object\" or null";
    // A value that is no string becomes empty text, which the next check refuses together with a
    // missing '@'.
    const std::string text = j.is_string() ? j.get<std::string>() : "";
    if (text.empty() || text[0] != '@') return Fail(pointer, expected);
    const std::string_view body = std::string_view(text).substr(1);
    const auto colon = body.find(':');
    // The colon must be there for a component and must not be there for an object: "@Arm" is
    // refused for a component field and "@Arm:Light" for an object field.
    if (component != (colon != std::string_view::npos)) return Fail(pointer, expected);

    bool silent = false;
    // Starts at object 0, the root of this file, even for a value inside "set". Without a colon,
    // substr takes the whole text, and a lone "@" leaves an empty path, which is the root.
    const int object = Resolve(body.substr(0, colon), silent);
    if (object < 0)
      return silent ? false : Fail(pointer, "reference " + Quote(text) + " resolves to no object of the template");
    if (!component) {
      out.value = TemplateRef{object, -1};
      return true;
    }
    const std::string type(body.substr(colon + 1));
    const ComponentRegistry::Factory* factory = ComponentRegistry::Find(type);
    if (!factory) return Fail(pointer, "unknown component type " + Quote(type) + " in reference " + Quote(text));
    // Looks at the class names from pass 1, because the components of the object referred to may
    // not have been read yet.
    const auto& types = types_[object];
    // Takes the first component of that class when the object has several.
    const auto at = std::find(types.begin(), types.end(), type);
    if (at == types.end())
      return Fail(pointer, "reference " + Quote(text) + " resolves to an object without a " + type + " component");
    // Whether the class suits the field is found out by assigning a real instance to the scratch
    // slot and seeing if the setter accepts it.
    const std::unique_ptr<Component> probe = (*factory)();
    const bool fits = f.type->setComponent(f.slot, probe.get());
    // Clears the slot before the probe is destroyed at the end of this function, or the scratch
    // instance would keep a dangling pointer.
    f.type->setComponent(f.slot, nullptr);
    if (!fits) return Fail(pointer, "reference " + Quote(text) + " is a " + type + "; expected a " + f.type->typeName);
    out.value = TemplateRef{object, static_cast<int>(at - types.begin())};
    return true;
  }

  // The object at a '/'-separated path of names from `from` (the first child of each name), or -1. `silent` is
  // set when the path runs into a nested template that failed to load, whose error is already reported.
  int Resolve(std::string_view path, bool& silent, int from = 0) const {
    int current = from;
    while (!path.empty()) {
      if (broken_[current]) {
        silent = true;
        return -1;
      }
      const auto slash = path.find('/');
      const std::string_view name = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      int next = -1;
      // Children come after their parent in the list, so the search can start just behind it. For
      // "Arm/Hand" the first round finds the root's first child named "Arm", and the second finds
      // "Hand" among the children of that one.
      for (std::size_t i = current + 1; i < objects_.size() && next < 0; ++i)
        if (objects_[i].parent == current && objects_[i].name == name) next = static_cast<int>(i);
      if (next < 0) return -1;
      current = next;
    }
    silent = broken_[current];
    return silent ? -1 : current;
  }

  Content& content_;
  const std::string& file_;
  std::vector<ContentError>& errors_;
  std::vector<TemplateObject> objects_;
  std::vector<std::vector<std::string>> types_;  // component class names per object, known before pass 2
  std::vector<bool> broken_;                     // stand-ins for nested templates that failed
  std::vector<std::string> pointers_;            // where each object is written, see Add
  std::vector<Pending> pending_;
  bool full_ = false;  // the object limit was reached and reported
  std::size_t reported_ = 0, unreported_ = 0;  // this file's own errors, beyond kMaxErrors
};

}  // namespace

namespace detail {

// Finds the field's index by creating a whole instance of the class on each call, so it is costly
// for use in a loop. A field the class does not have gives null, just like one that content leaves
// unset.
const TemplateValue* FieldValue(const TemplateComponent& c, std::string_view name) {
  if (!c.factory) return nullptr;
  const int index = Scratch(*c.factory).IndexOf(name);
  for (const TemplateField& f : c.fields)
    if (f.index == index) return &f.value;
  return nullptr;
}

}  // namespace detail

// Each call gets a Compiler of its own, since one holds the state of a single file. The result is
// null if the call added an error to `errors`.
std::shared_ptr<const Template> CompileTemplate(Content& content, const json& doc, const std::string& file,
                                                std::vector<ContentError>& errors) {
  return Compiler(content, file, errors).Compile(doc);
}

}  // namespace engine
