/*
 * Keeps two process-wide tables, component factories by class name and asset loaders by type,
 * which registration fills and content looks up. Lookups hand out pointers into the tables; these
 * stay valid because both are node-based maps and nothing here erases an entry.
 */
#include <map>
#include <unordered_map>

#include "engine/content/Registry.h"

namespace engine {

namespace {
// Function-local so that registrations from other translation units' static initialisers find them built.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& components() {
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> m;
  return m;
}
std::unordered_map<std::type_index, AssetLoaders::Entry>& loaders() {
  static std::unordered_map<std::type_index, AssetLoaders::Entry> m;
  return m;
}
}  // namespace

bool ComponentRegistry::Register(std::string_view typeName, Factory factory) {
  // emplace leaves an existing entry alone, so registering a name a second time returns false and
  // the first factory stays.
  return components().emplace(std::string(typeName), std::move(factory)).second;
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view typeName) {
  auto& m = components();
  auto it = m.find(typeName);
  return it == m.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  const Factory* f = Find(typeName);
  return f ? (*f)() : nullptr;
}

bool ComponentRegistry::Has(std::string_view typeName) { return Find(typeName) != nullptr; }

bool AssetLoaders::Register(std::type_index type, std::string_view assetName, Loader loader) {
  return loaders().emplace(type, Entry{type, std::string(assetName), std::move(loader)}).second;
}

const AssetLoaders::Entry* AssetLoaders::Find(std::type_index type) {
  auto& m = loaders();
  auto it = m.find(type);
  return it == m.end() ? nullptr : &it->second;
}

const AssetLoaders::Entry* AssetLoaders::FindByName(std::string_view assetName) {
  // The table is keyed by type, so a search by name has to walk the entries.
  for (auto& [type, entry] : loaders())
    if (entry.assetName == assetName) return &entry;
  return nullptr;
}

}  // namespace engine
