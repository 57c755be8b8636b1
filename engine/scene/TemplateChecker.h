#pragma once
// Loads every template under a folder (recursively) and reports every error of every file.
// Templates are built without running any hook and discarded. Resolvers for asset prefixes that are
// installed take part (see AssetResolvers); a prefix without one is not checked.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/TemplateError.h"

namespace engine {

struct TemplateCheckReport {
    size_t checked = 0;  // files
    std::vector<TemplateError> errors;
    bool ok() const { return errors.empty(); }
    std::string ToString() const;
};

class TemplateChecker {
public:
    // A missing folder holds no templates. References between templates resolve inside `folder`.
    static TemplateCheckReport CheckAll(const std::filesystem::path& folder);
};

}  // namespace engine
