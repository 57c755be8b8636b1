/*
 * Works through a queue of template paths, one per Step: the file is parsed into the shared
 * template cache, then its strings are scanned for references. Nested templates join the end of
 * the queue, and assets are resolved and kept in held_. seen_ covers both kinds, so a template or
 * asset named twice, or two templates naming each other, cause no repeated work.
 */
#include "engine/scene/TemplatePreloader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/scene/AssetResolvers.h"
#include "engine/scene/Template.h"
#include "engine/scene/detail/TemplateBuilder.h"

namespace engine {

namespace {

// Calls `found` for every string value of the tree (keys are names, never references).
template <class F>
void EachString(const nlohmann::json& node, F&& found, int depth = 0) {
    if (depth > 256) return;  // the reader bounds the depth already; this only guards the walk
    if (node.is_string()) {
        found(node.get_ref<const std::string&>());
    } else if (node.is_array() || node.is_object()) {
        for (const auto& child : node) EachString(child, found, depth + 1);
    }
}

}  // namespace

void TemplatePreloader::Add(std::string_view path) {
    std::string file = Template::NormalizePath(path);
    if (file.empty() || seen_.count(file)) return;
    // Marked when queued rather than when loaded, and never unmarked, so a file that fails is not
    // tried again by this preloader.
    seen_.insert(file);
    queue_.push_back(std::move(file));
}

void TemplatePreloader::AddFolder(std::string_view folder) {
    const std::filesystem::path root = Template::Root();
    std::error_code error;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root / std::string(folder), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Paths are made relative to the template root, not to `folder`, so "popups/win.json"
        // matches the path that Instantiate looks up.
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) Add(file);
}

bool TemplatePreloader::Step() {
    if (queue_.empty()) return false;
    const std::string file = std::move(queue_.front());
    queue_.pop_front();
    std::string error;
    auto tree = detail::LoadTemplateFile(file, error);
    // A failed file still used up this step, so the caller goes on with the rest of the queue.
    if (!tree) return true;
    ++loaded_;
    EachString(*tree, [&](const std::string& text) {
        const size_t colon = text.find(':');
        if (colon == std::string::npos || colon == 0) return;
        const std::string_view prefix(text.data(), colon);
        if (prefix == "tpl") {
            Add(text);
            return;
        }
        if (!AssetResolvers::Has(prefix) || seen_.count(text)) return;
        seen_.insert(text);
        std::string why;
        auto asset = AssetResolvers::Resolve(text, why);
        if (!asset) return;
        // Runs before the move below, which leaves `asset` empty.
        if (onAsset) onAsset(text, asset);
        held_.push_back(std::move(asset));
    });
    return true;
}

}  // namespace engine
