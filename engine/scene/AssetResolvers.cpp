/*
 * Keeps one table from prefix to resolver function and splits each reference at its first colon to
 * choose the entry. Registering a prefix again replaces its resolver.
 */
#include "engine/scene/AssetResolvers.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so resolvers can be registered even during static initialisation.
std::map<std::string, AssetResolvers::Resolver, std::less<>>& Table() {
    static std::map<std::string, AssetResolvers::Resolver, std::less<>> table;
    return table;
}
}  // namespace

void AssetResolvers::Register(std::string_view prefix, Resolver resolver) {
    Table()[std::string(prefix)] = std::move(resolver);
}

void AssetResolvers::Unregister(std::string_view prefix) {
    auto it = Table().find(prefix);
    if (it != Table().end()) Table().erase(it);
}

bool AssetResolvers::Has(std::string_view prefix) { return Table().find(prefix) != Table().end(); }

std::shared_ptr<void> AssetResolvers::Resolve(std::string_view reference, std::string& error) {
    error.clear();
    size_t colon = reference.find(':');
    if (colon == std::string_view::npos) {
        error = "a reference needs a prefix (\"spr:...\")";
        return nullptr;
    }
    auto it = Table().find(reference.substr(0, colon));
    // Leaves the error empty on purpose: callers can tell a missing resolver from a failed lookup,
    // which always carries a reason.
    if (it == Table().end() || !it->second) return nullptr;
    auto asset = it->second(reference.substr(colon + 1), error);
    if (!asset && error.empty()) error = "not found";
    return asset;
}

}  // namespace engine
