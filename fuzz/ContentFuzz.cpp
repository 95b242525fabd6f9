// The content loader on one arbitrary file: the first byte picks what it is read as (a template, a material or
// the layer table), the rest is the file. It must report errors, never crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Content.h"
#include "engine/graphics/Material.h"
#include "engine/runtime/Services.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto r = std::filesystem::temp_directory_path() / ("cellbreak-fuzz-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(r / "materials");
    return r;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* kFiles[] = {"fuzz.json", "materials/fuzz.json", "layers.json"};
  const int kind = data[0] % 3;
  const std::filesystem::path root = Root();
  for (const char* file : kFiles) std::filesystem::remove(root / file);
  std::ofstream(root / kFiles[kind], std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                              static_cast<std::streamsize>(size - 1));
  engine::World world;
  engine::CreateServices(world);
  engine::Content& content = world.Get<engine::Content>();
  content.SetRoot(root);
  std::vector<engine::ContentError> errors;
  if (kind == 0) {
    if (auto tmpl = content.LoadTemplate(kFiles[0], errors)) engine::Instantiate(world, *tmpl);
  } else if (kind == 1) {
    content.Load<engine::Material>(kFiles[1], errors);
  }
  return 0;
}
