#include "app/Check.h"

#include <cstdio>

#include "engine/content/Content.h"

int RunCheck(const std::filesystem::path& contentRoot) {
  engine::World world;
  auto& content = world.Get<engine::Content>();
  content.SetRoot(contentRoot);
  const auto errors = content.CheckAll();
  for (const auto& e : errors) std::printf("%s\n", e.ToString().c_str());
  if (errors.empty()) {
    std::printf("content OK: %s\n", contentRoot.string().c_str());
    return 0;
  }
  std::printf("%zu content error(s)\n", errors.size());
  return 1;
}
