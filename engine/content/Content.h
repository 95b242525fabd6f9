#pragma once
// The content folder: templates and other assets by path, loaded once and cached, with every error collected.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Status.h"
#include "engine/core/World.h"

namespace engine {

struct ContentError {
  std::string file;     // relative to the content folder
  std::string pointer;  // JSON pointer inside the file ("" for the whole file)
  std::string message;  // what was expected
  // The file failed, at the pointer, for the message.
  Status ToStatus() const;
  // "file: /pointer: message"
  std::string ToString() const;
};

class Template;

// The content folder of a world: a service, so every loader and game component reaches the same cache.
class Content : public Service {
 public:
  explicit Content(World& world);
  ~Content() override;

  // Sets the content folder (default "content" beside the working directory) and reads its layers.json, whose
  // layer names apply only when it has no errors (CheckAll reports them).
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const;

  // A template by path relative to the root; null with errors appended when it is broken (never half-loaded).
  std::shared_ptr<const Template> LoadTemplate(std::string_view path, std::vector<ContentError>& errors);

  // An asset of type T (T::kAssetName) through the loader registered for T; null with errors when broken.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path, std::vector<ContentError>& errors) {
    return std::static_pointer_cast<const T>(LoadAsset(typeid(T), path, errors));
  }
  std::shared_ptr<const void> LoadAsset(std::type_index type, std::string_view path, std::vector<ContentError>& errors);
  // As LoadAsset, for a path written in `file` at `pointer`: a bad path, a file that includes itself or a broken
  // asset is reported at that place (the asset's own errors follow).
  std::shared_ptr<const void> LoadAssetFrom(std::type_index type, std::string_view path, const std::string& file,
                                            const std::string& pointer, std::vector<ContentError>& errors);

  // `path` and every file its load asked for, the files those asked for and so on (missing or broken ones too), by
  // path relative to the root in their normal form, sorted; only `path` when it was never loaded.
  std::vector<std::string> FilesRead(std::string_view path) const;
  // Drops `files` (normal paths relative to the root) from the cache, so that the next load reads them from disk.
  void Forget(const std::vector<std::string>& files);

  // Loads and validates every file under the root; returns every error.
  std::vector<ContentError> CheckAll();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Builds a live copy of `tmpl` under `parent` (a root when null) at a world pose; every active component's
// creation hook has run when it returns, and references inside the template point into the copy.
SceneObject& Instantiate(World& world, const Template& tmpl, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
// As above, at the pose written in the template.
SceneObject& Instantiate(World& world, const Template& tmpl, SceneObject* parent = nullptr);

}  // namespace engine
