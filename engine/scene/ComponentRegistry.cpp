/*
 * Keeps one process-wide table from component name to factory, type and origin, filled by
 * registration and read by the queries. Create runs the stored factory, so a component is built
 * only on request, while Has, Names and Origin just look at the table. Names come out in sorted
 * order because the table is an ordered map.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/log/Assert.h"

#include <map>
#include <typeindex>

namespace engine {

namespace {
struct Entry {
    ComponentRegistry::Factory factory;
    std::type_index type;
    std::string origin;
};
// Filled during static initialisation, so it must be a function-local static.
std::map<std::string, Entry, std::less<>>& Table() {
    // std::less<> lets find take a string_view without building a std::string.
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}
}  // namespace

// Returns true when the name belongs to this type afterwards. Repeating a registration with the
// same type succeeds and keeps the first factory and origin; a different type leaves the table
// unchanged and gives false.
bool ComponentRegistry::RegisterFactory(std::string_view name, Factory factory, const std::type_info& type,
                                        std::string_view origin) {
    if (!TH_ASSERT(!name.empty(), "ComponentRegistry: register a component under a non-empty name")) return false;
    auto& table = Table();
    auto it = table.find(name);
    if (it != table.end()) {
        TH_ASSERT(it->second.type == std::type_index(type),
                  "ComponentRegistry: two component types share one name; give one of them another name with "
                  "TH_COMPONENT_NAMED");
        return it->second.type == std::type_index(type);
    }
    table.emplace(std::string(name), Entry{factory, std::type_index(type), std::string(origin)});
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, entry] : Table()) out.push_back(name);
    return out;
}

std::string ComponentRegistry::Origin(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? std::string() : it->second.origin;
}

}  // namespace engine
