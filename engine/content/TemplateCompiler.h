#pragma once
// Compiles a template document into its immutable form, validating everything a copy will need.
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
