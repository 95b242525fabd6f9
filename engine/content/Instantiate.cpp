/*
 * Turns a compiled template into live objects in a world. Build creates the objects and their
 * components in template order, then walks them again with a FieldWriter that puts the stored
 * values into each component that has some. The built list maps template indices to new objects
 * and serves both parent links and references. Creation hooks wait until FinishBuilding, so both
 * Instantiate overloads call it last, after any change of pose.
 */
#include <cstring>

#include "engine/content/Content.h"
#include "engine/content/Template.h"

namespace engine {

namespace {

using detail::TemplateField;
using detail::TemplateRef;
using detail::TemplateValue;

// Writes compiled values into a new component, matching them to fields by visit order.
class FieldWriter final : public FieldVisitor {
 public:
  // Both lists are held by reference and must outlive the writer. A writer serves one component,
  // since its counters start at zero and only run forward.
  FieldWriter(const std::vector<TemplateField>& fields, const std::vector<SceneObject*>& built)
      : fields_(fields), built_(built) {}

  void Visit(std::string_view, FieldRef field) override {
    // The stored fields are sorted by index, so one forward walk finds them all. With stored
    // indices 1 and 3, visits 0 and 2 write nothing, visit 1 writes the first value and visit 3
    // the second.
    if (next_ < fields_.size() && fields_[next_].index == index_) Write(field, fields_[next_++].value);
    ++index_;
  }

 private:
  // The value was checked against this very field kind when the template was compiled.
  void Write(FieldRef f, const TemplateValue& v) const {
    switch (f.type->kind) {
      case FieldKind::Bool:
        *static_cast<bool*>(f.slot) = std::get<bool>(v.value);
        break;
      case FieldKind::Int:
        *static_cast<int*>(f.slot) = std::get<int>(v.value);
        break;
      case FieldKind::Enum: {
        // The index is a position in the field type's list of names, and that number itself
        // becomes the enumeration's value.
        const int index = std::get<int>(v.value);
        std::memcpy(f.slot, &index, sizeof index);  // the slot is an int-sized enumeration
        break;
      }
      case FieldKind::Float:
        *static_cast<float*>(f.slot) = std::get<float>(v.value);
        break;
      case FieldKind::Double:
        *static_cast<double*>(f.slot) = std::get<double>(v.value);
        break;
      case FieldKind::String:
        *static_cast<std::string*>(f.slot) = std::get<std::string>(v.value);
        break;
      case FieldKind::Vec3:
        *static_cast<Vec3*>(f.slot) = std::get<Vec3>(v.value);
        break;
      case FieldKind::Euler:
        static_cast<Euler*>(f.slot)->degrees = std::get<Vec3>(v.value);
        break;
      case FieldKind::LayerMask:
        *static_cast<LayerMask*>(f.slot) = std::get<LayerMask>(v.value);
        break;
      case FieldKind::ObjectRef: {
        const TemplateRef& r = std::get<TemplateRef>(v.value);
        *static_cast<Ref<SceneObject>*>(f.slot) = r.object < 0 ? Ref<SceneObject>() : Ref<SceneObject>(built_[r.object]);
        break;
      }
      case FieldKind::ComponentRef: {
        const TemplateRef& r = std::get<TemplateRef>(v.value);
        // The stored position counts components in template order, which is the order Build added
        // them in.
        f.type->setComponent(f.slot, r.object < 0 ? nullptr : built_[r.object]->Components()[r.component].get());
        break;
      }
      case FieldKind::Asset: {
        const auto& a = std::get<detail::TemplateAsset>(v.value);
        f.type->setAsset(f.slot, a.path, a.value);
        break;
      }
      case FieldKind::Array: {
        const auto& items = std::get<std::vector<TemplateValue>>(v.value);
        // Resizing comes first because the element slots must exist before they are written. An
        // empty list therefore clears an array that the class fills by default.
        f.type->resize(f.slot, items.size());
        for (std::size_t i = 0; i < items.size(); ++i) Write(f.type->element(f.slot, i), items[i]);
        break;
      }
    }
  }

  const std::vector<TemplateField>& fields_;
  const std::vector<SceneObject*>& built_;
  std::size_t next_ = 0;
  int index_ = 0;
};

// Builds the copy with its hooks held back: every object and component first, so that references can point
// anywhere in the copy, then the field values.
SceneObject& Build(World& world, const Template& tmpl, SceneObject* parent) {
  const auto& objects = tmpl.Objects();
  std::vector<SceneObject*> built(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const detail::TemplateObject& t = objects[i];
    // A parent comes earlier in the list than its children, so its entry in built is already
    // filled. Only the template's root attaches to the caller's parent.
    SceneObject& o = i == 0 ? world.BeginObject(t.name, parent) : world.CreateObject(t.name, built[t.parent]);
    built[i] = &o;
    o.SetTag(t.tag);
    o.SetLayer(t.layer);
    if (!t.active) o.SetActive(false);
    Transform& tr = o.GetTransform();
    tr.SetLocalPosition(t.position);
    tr.SetLocalRotation(t.rotation);
    tr.SetLocalScale(t.scale);
    for (const detail::TemplateComponent& c : t.components) {
      Component& component = o.AddComponent((*c.factory)());
      if (!c.enabled) component.SetEnabled(false);
    }
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& components = objects[i].components;
    for (std::size_t k = 0; k < components.size(); ++k) {
      if (components[k].fields.empty()) continue;
      FieldWriter writer(components[k].fields, built);
      built[i]->Components()[k]->Fields(writer);
    }
  }
  return *built.front();
}

}  // namespace

SceneObject& Instantiate(World& world, const Template& tmpl, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
  SceneObject& root = Build(world, tmpl, parent);
  // Set before the hooks run, so that they see the requested pose. It replaces the root's position
  // and rotation from the template.
  root.GetTransform().SetPositionAndRotation(position, rotation);
  world.FinishBuilding(root);
  return root;
}

SceneObject& Instantiate(World& world, const Template& tmpl, SceneObject* parent) {
  SceneObject& root = Build(world, tmpl, parent);
  world.FinishBuilding(root);
  return root;
}

}  // namespace engine
