#pragma once
// The folder where the game keeps what lasts between runs (saves, analytics).
#include <filesystem>

#include "engine/core/Status.h"
#include "engine/core/World.h"

namespace engine {

class DataFolder : public Service {
 public:
  explicit DataFolder(World&) : path_(DefaultPath()) {}

  // The folder; it need not exist yet (writers create it).
  const std::filesystem::path& Path() const { return path_; }
  // Overrides the folder (the executable's --data-dir).
  void SetPath(std::filesystem::path path) { path_ = std::move(path); }

  // Notes that something could not be kept in the folder: the first failure is logged and kept, so that the
  // game goes on while the run can end with it; later ones are dropped.
  void ReportWriteFailure(const Status& failure);
  // The first failure reported, or success.
  const Status& WriteFailure() const { return writeFailure_; }

  // $XDG_DATA_HOME/cellbreak when that variable holds an absolute path, otherwise $HOME/.local/share/cellbreak,
  // or .local/share/cellbreak under the working directory when HOME is not set.
  static std::filesystem::path DefaultPath();

 private:
  std::filesystem::path path_;
  Status writeFailure_;
};

}  // namespace engine
