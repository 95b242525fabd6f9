#pragma once
// The designer's loop of `--watch`: the level being played restarts from disk when one of the files its load read
// changes (the level, the templates it places, their materials); a version that does not load leaves the last good
// level running, with its errors on screen and in the log until a good one loads.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/World.h"

namespace engine {
class Label;
}
namespace Client::Scripts::Managers {
class LevelManager;
}

namespace cellbreak {

class LevelWatch {
 public:
  static constexpr std::int64_t kPollEvery = 30;  // frames: half a second of play

  // Watches the levels of the start scene built in `world`; errors show on a canvas of its own above the game's.
  explicit LevelWatch(engine::World& world);
  // Call once after every frame; every kPollEvery calls it looks at the files of the level being played.
  void AfterFrame();
  // What the last reload could not load, one error a line; empty while the level on screen is its files' own.
  const std::string& Errors() const { return errors_; }

 private:
  // A file as the last look found it: missing, or its modification time and size.
  struct Stamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::map<std::string, Stamp>;

  Stamps Look(const std::vector<std::string>& files) const;
  // The files stamps_ holds.
  std::vector<std::string> Watched() const;
  // Watches the files that loading `level` read, as they are now.
  void Watch(const std::string& level);
  // Loads the level being played again from disk and restarts it, or shows why it does not load.
  void Reload();
  void ShowErrors(std::string errors);

  engine::Content& content_;
  engine::Label& errorLabel_;
  Client::Scripts::Managers::LevelManager* manager_ = nullptr;
  std::int64_t calls_ = 0;
  int level_ = 0;  // the level number whose files stamps_ holds
  std::string path_;
  Stamps stamps_;
  std::string errors_;
};

}  // namespace cellbreak
