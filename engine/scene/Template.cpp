/*
 * Turns template JSON into object trees: a reference is normalized to a relative path, looked up
 * or parsed by LoadTemplateFile, and handed to a TemplateBuilder that yields the object and the
 * error list. InstantiateJson and Clone skip the file step, Clone by first writing the original
 * out as JSON. The folder setting and the parsed files sit in one process-wide Library, and a
 * change of root empties its cache.
 */
#include "engine/scene/Template.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/detail/TemplateBuilder.h"
#include "engine/scene/detail/TreeWriter.h"
#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace engine {

using nlohmann::json;

namespace {
struct Library {
    std::optional<std::filesystem::path> root;
    std::map<std::string, std::shared_ptr<const json>> cache;  // by full path
};
Library& GetLibrary() {
    static Library library;
    return library;
}

void LogErrors(const std::vector<TemplateError>& errors) {
    for (auto& e : errors) TH_LOG_USER_ERROR("Template: ", e.ToString());
}
}  // namespace

std::filesystem::path Template::Root() {
    auto& library = GetLibrary();
    return library.root ? *library.root : Resources::Root() / "templates";
}

void Template::SetRoot(const std::filesystem::path& root) {
    GetLibrary().root = root;
    ClearCache();
}

void Template::ResetRoot() {
    GetLibrary().root.reset();
    ClearCache();
}

void Template::ClearCache() { GetLibrary().cache.clear(); }

// The initializer copies the old setting before the body's SetRoot overwrites it. An empty
// previous_ brings the default folder back, and nested guards must end in reverse order to restore
// correctly.
Template::ScopedRoot::ScopedRoot(const std::filesystem::path& root) : previous_(GetLibrary().root) { SetRoot(root); }

Template::ScopedRoot::~ScopedRoot() {
    GetLibrary().root = previous_;
    ClearCache();
}

std::string Template::NormalizePath(std::string_view reference) {
    if (reference.rfind("tpl:", 0) == 0) reference.remove_prefix(4);
    std::string path(reference);
    // Returns before the suffix is added, since an empty reference would otherwise become ".json"
    // and no longer read as none.
    if (path.empty()) return path;
    if (std::filesystem::path(path).extension().empty()) path += ".json";
    return path;
}

namespace detail {
std::shared_ptr<const json> LoadTemplateFile(const std::string& path, std::string& error) {
    std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) {
        error = "a template path is relative to the template folder";
        return nullptr;
    }
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (auto& part : relative)
        if (part == "..") {
            error = "a template path stays inside the template folder";
            return nullptr;
        }
    const std::filesystem::path full = Template::Root() / relative;
    auto& cache = GetLibrary().cache;
    if (auto it = cache.find(full.string()); it != cache.end()) return it->second;
    JsonReadResult read = ReadBoundedJsonFile(full);
    if (!read) {
        error = read.missing ? "no file " + full.string() : read.why;
        return nullptr;
    }
    auto tree = std::make_shared<const json>(std::move(read.value));
    // Only a parsed tree is stored; after a failure the next call reads the file again. Shared
    // ownership lets a caller go on using its tree after ClearCache.
    cache[full.string()] = tree;
    return tree;
}
}  // namespace detail

TemplateResult Template::Instantiate(std::string_view path, SceneObject* parent) {
    TemplateResult result;
    const std::string file = NormalizePath(path);
    std::string error;
    auto tree = detail::LoadTemplateFile(file, error);
    if (!tree) {
        result.errors.push_back({file, "", "", error});
        LogErrors(result.errors);
        return result;
    }
    detail::TemplateBuilder builder;
    result.object = builder.Build(*tree, file, parent, true);
    result.errors = std::move(builder.errors);
    LogErrors(result.errors);
    return result;
}

TemplateResult Template::InstantiateJson(const json& tree, std::string_view sourceName, SceneObject* parent) {
    TemplateResult result;
    detail::TemplateBuilder builder;
    result.object = builder.Build(tree, std::string(sourceName), parent, true);
    result.errors = std::move(builder.errors);
    LogErrors(result.errors);
    return result;
}

std::vector<TemplateError> Template::Check(std::string_view path) {
    const std::string file = NormalizePath(path);
    std::string error;
    auto tree = detail::LoadTemplateFile(file, error);
    if (!tree) return {{file, "", "", error}};
    // A check needs a world to build in; a tool without one gets a scratch world.
    std::unique_ptr<World> scratch;
    if (!World::TryCurrent()) scratch = std::make_unique<World>();
    detail::TemplateBuilder builder;
    // The last argument is false here and true in the calls that keep their object. Errors go back
    // to the caller unlogged, and the scratch world, declared before the builder, outlives it.
    builder.Build(*tree, file, nullptr, false);
    return std::move(builder.errors);
}

SceneObject* Template::Clone(SceneObject* original, SceneObject* parent) {
    if (!original || original->IsDestroyed()) {
        TH_LOG_ERROR("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    // The copy passes through JSON, so it carries what TreeWriter writes in Clone mode and nothing
    // else of the original. Builder errors are only logged here, as the return value has no place
    // for them.
    const json tree = detail::TreeWriter(detail::TreeWriter::Mode::Clone).Write(original);
    detail::TemplateBuilder builder(true);
    SceneObject* copy = builder.Build(tree, "copy of " + original->name(), parent, true);
    LogErrors(builder.errors);
    return copy;
}

}  // namespace engine
