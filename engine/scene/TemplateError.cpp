/*
 * Formats template errors as text, leaving out empty object and field parts: {"a.json", "", "",
 * "no file"} becomes "a.json: no file".
 */
#include "engine/scene/TemplateError.h"

namespace engine {

std::string TemplateError::ToString() const {
    std::string s = file.empty() ? std::string("<template>") : file;
    if (!object.empty()) s += ": " + object;
    if (!field.empty()) s += ": " + field;
    s += ": " + message;
    return s;
}

std::string ToString(const std::vector<TemplateError>& errors) {
    std::string s;
    for (auto& e : errors) s += e.ToString() + "\n";
    return s;
}

}  // namespace engine
