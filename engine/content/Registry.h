#pragma once
// The registries content builds from: component classes by name and asset loaders by type. A component file
// includes only this header to register itself.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Content;
struct ContentError;

// Registry of component classes by name, for content.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(std::string_view typeName, Factory factory);
  // Null when the name is unknown.
  static std::unique_ptr<Component> Create(std::string_view typeName);
  static bool Has(std::string_view typeName);
  // The factory of a class, stable for the whole run; null when the name is unknown.
  static const Factory* Find(std::string_view typeName);
};

// Reads the asset of type T from a file under the content folder; register one per asset type.
class AssetLoaders {
 public:
  // `load` gets the full path of an existing file and the path relative to the root; returns null and appends
  // errors when the file is broken.
  using Loader = std::function<std::shared_ptr<const void>(Content&, const std::filesystem::path& file,
                                                           const std::string& relative,
                                                           std::vector<ContentError>& errors)>;
  static bool Register(std::type_index type, std::string_view assetName, Loader loader);

  struct Entry {
    std::type_index type;
    std::string assetName;
    Loader load;
  };
  // The loader of an asset type, by type or by its asset name; null when none is registered.
  static const Entry* Find(std::type_index type);
  static const Entry* FindByName(std::string_view assetName);
};

}  // namespace engine

// Registers a component class (which declares ENGINE_COMPONENT(Name)) with content, at static initialisation.
#define ENGINE_REGISTER_COMPONENT(T)                                                                    \
  static const bool engine_registered_##T [[maybe_unused]] = ::engine::ComponentRegistry::Register( \
      T::kTypeName, [] { return std::unique_ptr<::engine::Component>(std::make_unique<T>()); })
