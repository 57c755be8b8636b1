#pragma once
// Resolvers from a reference's string form to the asset, one per prefix ("spr", "clip", "font").
// The module that owns an asset kind installs its resolver at start-up; the scene module stays free
// of render, audio and UI code. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

template <class T>
struct AssetPrefix;

class AssetResolvers {
public:
    // Returns the asset for `path` (the part after "prefix:"), or null and a reason in `error`.
    using Resolver = std::function<std::shared_ptr<void>(std::string_view path, std::string& error)>;

    static void Register(std::string_view prefix, Resolver resolver);
    template <class T>
    static void Register(std::function<std::shared_ptr<T>(std::string_view path, std::string& error)> resolver) {
        Register(AssetPrefix<T>::value, [r = std::move(resolver)](std::string_view path, std::string& error) {
            return std::static_pointer_cast<void>(r(path, error));
        });
    }
    static void Unregister(std::string_view prefix);
    static bool Has(std::string_view prefix);

    // Resolves "prefix:path". Null with an empty `error` when no resolver is installed for the
    // prefix (the reference is kept unchecked); null with a reason when the resolver fails.
    static std::shared_ptr<void> Resolve(std::string_view reference, std::string& error);
};

}  // namespace engine
