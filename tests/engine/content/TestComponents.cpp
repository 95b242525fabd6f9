/*
 * Registers the test component classes and a loader that turns a whole text file into a Note, so
 * content files can refer to them by name.
 */
#include "tests/engine/content/TestComponents.h"

#include <fstream>
#include <sstream>

namespace contenttest {

ENGINE_REGISTER_COMPONENT(Probe);
ENGINE_REGISTER_COMPONENT(Marker);
ENGINE_REGISTER_COMPONENT(Gauge);

const bool noteLoader [[maybe_unused]] = engine::AssetLoaders::Register(
    typeid(Note), Note::kAssetName,
    [](engine::Content&, const std::filesystem::path& file, const std::string&,
       std::vector<engine::ContentError>&) -> std::shared_ptr<const void> {
      std::ifstream in(file);
      std::stringstream text;
      // An empty file inserts nothing and sets the stream's failbit, but text.str() still returns
      // an empty string.
      text << in.rdbuf();
      return std::make_shared<Note>(Note{text.str()});
    });

}  // namespace contenttest
