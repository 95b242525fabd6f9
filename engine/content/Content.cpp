#include "engine/content/Content.h"
#include "engine/content/Registry.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/content/ImageFile.h"
#include "engine/content/Json.h"
#include "engine/content/Template.h"
#include "engine/content/TemplateCompiler.h"
#include "engine/core/Layers.h"
#include "engine/core/Quote.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLayersFile = "layers.json";

// CheckAll reads layers.json at the root as the layer table, every .json file under one of these top folders as
// that kind of asset, and every other .json file (scenes, levels, templates) as a template.
struct FolderAsset {
  std::string_view folder;
  std::string_view assetName;
};
constexpr FolderAsset kFolderAssets[] = {{"materials", "material"}, {"particles", "particle effect"}};

// How many assets may be loading inside one another (a template nesting a template nesting ...).
constexpr std::size_t kMaxLoadChain = 16;

const bool templateLoader [[maybe_unused]] = AssetLoaders::Register(
    typeid(Template), Template::kAssetName,
    [](Content& content, const fs::path& file, const std::string& relative,
       std::vector<ContentError>& errors) -> std::shared_ptr<const void> {
      auto doc = ReadJsonFile(file, relative, errors);
      if (!doc) return nullptr;
      return CompileTemplate(content, *doc, relative, errors);
    });

// A picture is checked by path and header only: decoding belongs to the renderer, which falls back to the plain
// colour.
const bool imageLoader [[maybe_unused]] = AssetLoaders::Register(
    typeid(ImageFile), ImageFile::kAssetName,
    [](Content&, const fs::path& file, const std::string& relative,
       std::vector<ContentError>& errors) -> std::shared_ptr<const void> {
      if (const Result<PictureSize> size = ReadPngSize(file); !size) {
        const Status& why = size.GetStatus();
        errors.push_back({relative, "", why.Why().empty() ? why.What() : why.What() + ": " + why.Why()});
        return nullptr;
      }
      return std::make_shared<const ImageFile>(ImageFile{file});
    });

// layers.json is one object of layer names to indices 0..31, e.g. {"Default": 0, "Wall": 9}; "Default" is 0.
// Applies the names only when the whole file is valid; a missing file leaves only "Default".
void ReadLayers(const fs::path& root, std::vector<ContentError>& errors) {
  for (int i = 1; i < 32; ++i) Layers::SetName(i, "");
  const fs::path file = root / kLayersFile;
  if (!fs::exists(file)) return;
  const std::size_t before = errors.size();
  auto doc = ReadJsonFile(file, kLayersFile, errors);
  if (!doc) return;
  if (!doc->is_object()) {
    errors.push_back({kLayersFile, "", "expected an object of layer names to layer indices 0..31"});
    return;
  }
  std::string names[32];
  names[0] = "Default";
  for (auto& [name, value] : doc->items()) {
    const std::string pointer = PointerTo("", name);
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31) {
      errors.push_back({kLayersFile, pointer, "expected a layer index 0..31"});
      continue;
    }
    const int index = value.get<int>();
    if (name.empty()) {
      errors.push_back({kLayersFile, pointer, "expected a non-empty layer name"});
    } else if ((index == 0) != (name == "Default")) {
      errors.push_back({kLayersFile, pointer, "layer 0 is \"Default\" and \"Default\" is layer 0"});
    } else if (index != 0 && !names[index].empty()) {
      errors.push_back({kLayersFile, pointer, "layer " + std::to_string(index) + " is already " + Quote(names[index])});
    } else {
      names[index] = name;
    }
  }
  if (errors.size() != before) return;
  for (int i = 1; i < 32; ++i) Layers::SetName(i, names[i]);
}

// Why `path` cannot name an asset, or "" when it names an existing file under `root` once every symbolic link is
// resolved; `normal` gets its normal form, which is also its cache key.
std::string CheckAssetPath(const fs::path& root, std::string_view path, std::string& normal) {
  const fs::path p(path);
  if (path.empty()) return "expected an asset path relative to the content folder";
  if (p.is_absolute() || p.has_root_path())
    return "asset path " + Quote(path) + " is absolute; expected a path relative to the content folder";
  const fs::path n = p.lexically_normal();
  if (n.empty() || *n.begin() == "..") return "asset path " + Quote(path) + " leaves the content folder";
  normal = n.generic_string();
  std::error_code ec;
  const fs::path file = fs::canonical(root / n, ec);
  if (ec == std::errc::no_such_file_or_directory) return "asset file " + Quote(normal) + " does not exist";
  if (ec) return "asset file " + Quote(normal) + " cannot be resolved: " + ec.message();
  const fs::path inside = file.lexically_relative(fs::canonical(root, ec));
  if (ec || inside.empty() || *inside.begin() == "..")
    return "asset file " + Quote(normal) + " is a link to a file outside the content folder";
  if (!fs::is_regular_file(file, ec)) return "asset file " + Quote(normal) + " is not a regular file";
  return "";
}

}  // namespace

Status ContentError::ToStatus() const { return Status::Failure(file, pointer, message); }

std::string ContentError::ToString() const { return ToStatus().ToString(); }

struct Content::Impl {
  struct Place {
    const std::string& file;
    const std::string& pointer;
  };
  struct Entry {
    std::shared_ptr<const void> value;
    std::vector<ContentError> errors;
  };

  fs::path root = "content";
  bool layersRead = false;
  std::vector<ContentError> layerErrors;
  std::map<std::pair<std::type_index, std::string>, Entry> cache;
  std::vector<std::string> loading;  // files being loaded, outermost first
  std::map<std::string, std::set<std::string>> reads;  // file -> the files its load asked for, broken ones too

  void EnsureLayers() {
    if (layersRead) return;
    layersRead = true;
    layerErrors.clear();
    ReadLayers(root, layerErrors);
  }

  // Loads through the cache; errors about the path, a cycle or a broken asset go to `from` when given,
  // else to the file itself.
  std::shared_ptr<const void> Load(Content& content, std::type_index type, std::string_view path, const Place* from,
                                   std::vector<ContentError>& errors) {
    EnsureLayers();
    const std::string pathText(path);
    auto report = [&](std::string message) {
      errors.push_back(from ? ContentError{from->file, from->pointer, std::move(message)}
                            : ContentError{pathText, "", std::move(message)});
    };
    const AssetLoaders::Entry* loader = AssetLoaders::Find(type);
    if (!loader) {
      report("no loader is registered for this asset type");
      return nullptr;
    }
    std::string normal;
    const std::string why = CheckAssetPath(root, path, normal);
    // A file asked for is a file its includer depends on even while it is missing or broken.
    if (!loading.empty() && !normal.empty()) reads[loading.back()].insert(normal);
    if (!why.empty()) {
      report(why);
      return nullptr;
    }
    auto key = std::make_pair(type, normal);
    auto it = cache.find(key);
    if (it == cache.end()) {
      if (auto cycle = std::find(loading.begin(), loading.end(), normal); cycle != loading.end()) {
        std::string chain;
        for (auto i = cycle; i != loading.end(); ++i) chain += *i + " -> ";
        report(Quote(normal) + " includes itself: " + chain + normal);
        return nullptr;
      }
      if (loading.size() >= kMaxLoadChain) {
        std::string chain;
        for (const std::string& file : loading) chain += file + " -> ";
        report("assets nest deeper than the limit of " + std::to_string(kMaxLoadChain) + ": " + chain + normal);
        return nullptr;
      }
      loading.push_back(normal);
      Entry e;
      e.value = loader->load(content, root / normal, normal, e.errors);
      loading.pop_back();
      if (!e.value && e.errors.empty()) e.errors.push_back({normal, "", "could not be loaded"});
      if (!e.errors.empty()) e.value = nullptr;  // never half-loaded
      it = cache.emplace(std::move(key), std::move(e)).first;
    }
    if (!it->second.value) {
      errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
      if (from) report(loader->assetName + " " + Quote(normal) + " has errors");
    }
    return it->second.value;
  }
};

Content::Content(World&) : impl_(std::make_unique<Impl>()) {}

Content::~Content() = default;

void Content::SetRoot(fs::path root) {
  impl_->root = std::move(root);
  impl_->cache.clear();
  impl_->reads.clear();
  impl_->layersRead = false;
  impl_->EnsureLayers();
}

const fs::path& Content::Root() const { return impl_->root; }

std::vector<std::string> Content::FilesRead(std::string_view path) const {
  std::set<std::string> seen;
  std::vector<std::string> order{fs::path(path).lexically_normal().generic_string()};
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (!seen.insert(order[i]).second) continue;
    if (auto it = impl_->reads.find(order[i]); it != impl_->reads.end())
      order.insert(order.end(), it->second.begin(), it->second.end());
  }
  return {seen.begin(), seen.end()};
}

void Content::Forget(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    impl_->reads.erase(file);
    std::erase_if(impl_->cache, [&](const auto& entry) { return entry.first.second == file; });
  }
}

std::shared_ptr<const Template> Content::LoadTemplate(std::string_view path, std::vector<ContentError>& errors) {
  return Load<Template>(path, errors);
}

std::shared_ptr<const void> Content::LoadAsset(std::type_index type, std::string_view path,
                                               std::vector<ContentError>& errors) {
  return impl_->Load(*this, type, path, nullptr, errors);
}

std::shared_ptr<const void> Content::LoadAssetFrom(std::type_index type, std::string_view path, const std::string& file,
                                                   const std::string& pointer, std::vector<ContentError>& errors) {
  const Impl::Place from{file, pointer};
  return impl_->Load(*this, type, path, &from, errors);
}

std::vector<ContentError> Content::CheckAll() {
  impl_->layersRead = false;
  impl_->EnsureLayers();
  std::vector<ContentError> all = impl_->layerErrors;

  std::vector<std::string> files;
  std::error_code ec;
  // Every .json entry but folders: a broken or escaping link is reported when it is loaded.
  for (auto it = fs::recursive_directory_iterator(impl_->root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code entry;
    if (!it->is_directory(entry) && it->path().extension() == ".json")
      files.push_back(it->path().lexically_relative(impl_->root).generic_string());
  }
  if (ec) all.push_back({impl_->root.string(), "", "cannot read the content folder: " + ec.message()});
  std::sort(files.begin(), files.end());

  for (const std::string& file : files) {
    if (file == kLayersFile) continue;
    const std::string top = file.substr(0, file.find('/'));
    std::string_view assetName = Template::kAssetName;
    for (const FolderAsset& f : kFolderAssets)
      if (top == f.folder) assetName = f.assetName;
    const AssetLoaders::Entry* loader = AssetLoaders::FindByName(assetName);
    if (!loader) {
      all.push_back({file, "", "no loader is registered for " + std::string(assetName) + " assets"});
      continue;
    }
    LoadAsset(loader->type, file, all);
  }

  // A broken file included by others is reported with each of them; keep its errors once.
  std::set<std::string> seen;
  std::erase_if(all, [&](const ContentError& e) { return !seen.insert(e.ToString()).second; });
  return all;
}

}  // namespace engine
