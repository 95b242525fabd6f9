#pragma once
// A PNG picture in the content folder, named by a field so that its path is checked with the content: the
// renderer decodes it when it first draws it.
#include <filesystem>

namespace engine {

struct ImageFile {
  static constexpr const char* kAssetName = "image";
  std::filesystem::path file;  // under the content folder (its path was checked to stay inside)
};

}  // namespace engine
