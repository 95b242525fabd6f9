#pragma once
// Reflection of a component's editor-set fields: a component lists each field once, by its own name,
// in `Fields(FieldVisitor&)`; loaders, validators and dumps are visitors.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Component;

// A set of layers: layer n (0..31) belongs when bit (1 << n) is set.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u); }
  friend bool operator==(LayerMask, LayerMask) = default;
};

// Euler angles in degrees, for fields that content writes as a rotation.
struct Euler {
  Vec3 degrees{0.f};
  Quat ToQuat() const { return EulerToQuat(degrees); }
};

// A content file by its path relative to the content folder, with its loaded value.
template <class T>
struct Asset {
  std::string path;
  std::shared_ptr<const T> value;
  const T* Get() const { return value.get(); }
  explicit operator bool() const { return value != nullptr; }
};

// Names of an enumeration's values in declaration order; specialise for each reflected enumeration.
template <class E>
struct EnumNames;

enum class FieldKind { Bool, Int, Float, Double, String, Vec3, Euler, Enum, LayerMask, ObjectRef, ComponentRef, Asset, Array };

// The largest magnitude of a number, and the longest list or string, that content may write in a field that
// declares no limits of its own.
inline constexpr double kFieldMagnitude = 1e5;
inline constexpr std::size_t kFieldLength = 4096;

// What content may write in a field, checked when it is loaded. A field declares the limits its code relies on
// where it is reflected; a list's limits apply to each of its elements but the length.
struct FieldLimits {
  double min = -kFieldMagnitude;  // numbers, each component of a vector
  double max = kFieldMagnitude;
  std::size_t maxLength = kFieldLength;  // elements of a list, bytes of a string
  bool required = false;                 // content must write it, as a reference to something rather than null
};

struct FieldRef;

// What a field holds and how a loader writes it, without knowing its C++ type.
struct FieldType {
  FieldKind kind;
  std::span<const std::string_view> enumNames{};                    // Enum
  const char* typeName = "";                                        // ComponentRef: component class; Asset: asset type
  std::type_index assetType = typeid(void);                         // Asset
  bool (*setComponent)(void* slot, Component* c) = nullptr;         // ComponentRef: false when `c` is the wrong type
  void (*setAsset)(void* slot, std::string path, std::shared_ptr<const void> value) = nullptr;  // Asset
  std::size_t (*size)(const void* slot) = nullptr;                  // Array
  void (*resize)(void* slot, std::size_t n) = nullptr;              // Array
  FieldRef (*element)(void* slot, std::size_t i) = nullptr;         // Array
  Component* (*getComponent)(const void* slot) = nullptr;           // ComponentRef: the target, null when none
  const std::string& (*assetPath)(const void* slot) = nullptr;      // Asset: the path as content wrote it
};

struct FieldRef {
  const FieldType* type = nullptr;
  void* slot = nullptr;
  FieldLimits limits{};
};

namespace detail {
template <class T>
struct FieldTypeOf;

// Angles in degrees: a turn either way.
template <class T>
inline constexpr FieldLimits kDefaultLimits{};
template <>
inline constexpr FieldLimits kDefaultLimits<Euler>{-360., 360.};
template <>
inline constexpr FieldLimits kDefaultLimits<std::vector<Euler>>{-360., 360.};

template <class T>
FieldRef MakeFieldRef(T& value, const FieldLimits& limits = kDefaultLimits<T>) {
  return FieldRef{&FieldTypeOf<T>::type, &value, limits};
}

#define ENGINE_PLAIN_FIELD(T, K) \
  template <>                    \
  struct FieldTypeOf<T> {        \
    static inline const FieldType type{FieldKind::K}; \
  };
ENGINE_PLAIN_FIELD(bool, Bool)
ENGINE_PLAIN_FIELD(int, Int)
ENGINE_PLAIN_FIELD(float, Float)
ENGINE_PLAIN_FIELD(double, Double)
ENGINE_PLAIN_FIELD(std::string, String)
ENGINE_PLAIN_FIELD(Vec3, Vec3)
ENGINE_PLAIN_FIELD(engine::Euler, Euler)
ENGINE_PLAIN_FIELD(engine::LayerMask, LayerMask)
ENGINE_PLAIN_FIELD(Ref<SceneObject>, ObjectRef)
#undef ENGINE_PLAIN_FIELD

template <class E>
  requires std::is_enum_v<E>
struct FieldTypeOf<E> {
  static_assert(sizeof(E) == sizeof(int), "reflected enumerations are int-sized");
  static inline const FieldType type{FieldKind::Enum, std::span<const std::string_view>(EnumNames<E>::names)};
};

template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldTypeOf<Ref<C>> {
  static bool Set(void* slot, Component* c) {
    auto* typed = dynamic_cast<C*>(c);
    if (c && !typed) return false;
    *static_cast<Ref<C>*>(slot) = Ref<C>(typed);
    return true;
  }
  static Component* GetTarget(const void* slot) { return static_cast<const Ref<C>*>(slot)->Get(); }
  static inline const FieldType type{.kind = FieldKind::ComponentRef, .typeName = C::kTypeName, .setComponent = &Set,
                                     .getComponent = &GetTarget};
};

template <class T>
struct FieldTypeOf<Asset<T>> {
  static void Set(void* slot, std::string path, std::shared_ptr<const void> value) {
    auto* a = static_cast<Asset<T>*>(slot);
    a->path = std::move(path);
    a->value = std::static_pointer_cast<const T>(value);
  }
  static const std::string& Path(const void* slot) { return static_cast<const Asset<T>*>(slot)->path; }
  static inline const FieldType type{.kind = FieldKind::Asset, .typeName = T::kAssetName, .assetType = typeid(T),
                                     .setAsset = &Set, .assetPath = &Path};
};

template <class T>
struct FieldTypeOf<std::vector<T>> {
  static std::size_t Size(const void* slot) { return static_cast<const std::vector<T>*>(slot)->size(); }
  static void Resize(void* slot, std::size_t n) { static_cast<std::vector<T>*>(slot)->resize(n); }
  static FieldRef Element(void* slot, std::size_t i) { return MakeFieldRef((*static_cast<std::vector<T>*>(slot))[i]); }
  static inline const FieldType type{FieldKind::Array, {}, "", typeid(void), nullptr, nullptr, &Size, &Resize, &Element};
};
}  // namespace detail

// Receives each field of a component by name, with the limits content must keep to. Visitors override `Visit`.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, FieldRef field) = 0;

  template <class T>
  void operator()(std::string_view name, T& value, const FieldLimits& limits = detail::kDefaultLimits<T>) {
    Visit(name, detail::MakeFieldRef(value, limits));
  }
};

}  // namespace engine
