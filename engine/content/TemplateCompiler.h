#pragma once
// Compiles a template document into its immutable form, validating everything a copy will need.
//
// An object: "name" (the root defaults to the file's stem), "tag", "layer" (a name from layers.json), "active",
// "position", "rotation" (Euler degrees), "scale", "components", "children". A component: {"type": ClassName,
// "enabled": bool, field: value, ...}. A nested object {"template": path, "set": {ClassName: {field: value}}} also
// takes name, tag, layer, active and pose overrides; "set" applies to every component of that class on the nested
// root. References: "@A/B" (an object by child names from this file's root), "@A/B:ClassName" (its first
// component of that class), "@" the root, null none.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"

namespace engine {

// Null, with every error of the document appended, when anything in it (or in what it includes) is wrong.
std::shared_ptr<const Template> CompileTemplate(Content& content, const nlohmann::json& doc, const std::string& file,
                                                std::vector<ContentError>& errors);

}  // namespace engine
