/*
 * Gathers a content folder's errors in three passes (the files, the start scene's presence, the
 * levels) and prints them one a line. RunCheck builds a world only to get its Content service, and
 * the root must be set before CheckContent reads through it.
 */
#include "app/Check.h"

#include <cstdio>

#include "app/LevelCheck.h"
#include "app/Startup.h"
#include "engine/runtime/Services.h"

namespace cellbreak {

std::vector<engine::ContentError> CheckContent(engine::Content& content) {
  auto errors = content.CheckAll();
  // Every file can be sound and the folder still unplayable: a run starts from the start scene.
  std::error_code ec;
  // With an error_code this does not throw: a path that cannot be examined counts as missing.
  if (!std::filesystem::is_regular_file(content.Root() / kStartScene, ec))
    errors.push_back({kStartScene, "", "the start scene is missing; every run starts from it"});
  for (auto& e : CheckLevels(content)) errors.push_back(std::move(e));
  return errors;
}

int RunCheck(const std::filesystem::path& contentRoot) {
  engine::World world;
  engine::CreateServices(world);
  auto& content = world.Get<engine::Content>();
  content.SetRoot(contentRoot);
  const auto errors = CheckContent(content);
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  if (errors.empty()) {
    std::printf("content OK: %s\n", contentRoot.string().c_str());
    return 0;
  }
  std::printf("%zu content error(s)\n", errors.size());
  return 1;
}

}  // namespace cellbreak
