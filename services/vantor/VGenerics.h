#pragma once
// The SDK's stand-in for finding its services by type: each implementation registers a factory under
// the interface it serves, with an order number (the order in which GetInstances returns them).
//   static const bool registered = VGenerics::Register<IVInit>("VantorConfig.VConfigInit", 30, [] { ... });
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/vantor/VSdkException.h"

namespace Vantor {

class VGenerics {
public:
    template <class I>
    using Factory = std::function<std::shared_ptr<I>()>;

    template <class I>
    static bool Register(std::string typeName, int order, Factory<I> factory) {
        auto& entries = Registry<I>();
        entries.push_back({std::move(typeName), order, std::move(factory)});
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
        return true;
    }

    // A new instance of the registered type (a component type yields the host's component);
    // VSdkException "Failed to created instance of type: <name>" when none can be made.
    template <class I>
    static std::shared_ptr<I> GetInstance(const std::string& typeName) {
        for (const auto& entry : Registry<I>())
            if (entry.typeName == typeName) {
                std::shared_ptr<I> instance = entry.factory ? entry.factory() : nullptr;
                if (instance) return instance;
                break;
            }
        throw VSdkException("Failed to created instance of type: " + typeName);
    }

    // One instance of every registered type, in order; a type whose instance cannot be made is left out.
    template <class I>
    static std::vector<std::shared_ptr<I>> GetInstances() {
        std::vector<std::shared_ptr<I>> out;
        for (const auto& entry : Registry<I>()) {
            try {
                if (auto instance = GetInstance<I>(entry.typeName)) out.push_back(std::move(instance));
            } catch (...) {
            }
        }
        return out;
    }

    template <class I>
    static std::vector<std::string> TypeNames() {
        std::vector<std::string> names;
        for (const auto& entry : Registry<I>()) names.push_back(entry.typeName);
        return names;
    }

private:
    template <class I>
    struct Entry {
        std::string typeName;
        int order;
        Factory<I> factory;
    };
    template <class I>
    static std::vector<Entry<I>>& Registry() {
        static std::vector<Entry<I>> entries;
        return entries;
    }
};

}  // namespace Vantor
