#pragma once
// A template field that names another template ("tpl:popups/win"), instantiated at run time.
// Loading checks that the named template exists and parses; it is not built until asked.
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    // "tpl:popups/win", "popups/win" or "popups/win.json".
    explicit TemplateRef(std::string_view reference);

    // Path relative to the template folder, ".json" included; empty for none.
    const std::string& path() const { return path_; }
    // The string form ("tpl:popups/win.json"); empty for none.
    std::string text() const { return path_.empty() ? std::string() : "tpl:" + path_; }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const TemplateRef&) const = default;

    TemplateResult Instantiate(SceneObject* parent = nullptr) const { return Template::Instantiate(path_, parent); }

private:
    std::string path_;
};

}  // namespace engine
