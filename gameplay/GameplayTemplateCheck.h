#pragma once
// Checks of templates beyond the engine's: the required references of the gameplay components and the
// shapes of erasable masks (see TemplateFieldCheck). Bad templates give load errors, not crashes in play.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/TemplateChecker.h"
#include "engine/scene/TemplateError.h"

namespace engine {
class SceneObject;
}

class GameplayTemplateCheck {
public:
    // Problems of the components in root's tree (inactive objects included).
    static std::vector<engine::TemplateError> Check(engine::SceneObject* root, const std::string& file);
    // The engine's errors of the template; when it loads, it is built without running any hook,
    // checked as above and discarded.
    static std::vector<engine::TemplateError> CheckTemplate(std::string_view path);
    // Every template under `folder` (recursively), as TemplateChecker::CheckAll does.
    static engine::TemplateCheckReport CheckAll(const std::filesystem::path& folder);
    // "Level/Tools/Sponge": the object's path from the tree's root.
    static std::string PathOf(const engine::SceneObject* object);
};
