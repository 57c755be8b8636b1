#pragma once
// Reading one of the ad module's shipped documents (tables, native settings): the asset through
// T::Parse, an error logged with what it is and why.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/storage/Resources.h"

namespace ads::detail {

template <class T>
std::shared_ptr<const T> LoadAsset(std::string_view assetPath, std::string_view what) {
    std::optional<std::string> text = engine::Resources::ReadText(assetPath);
    if (!text) return nullptr;  // ReadText logged the missing asset
    std::string error;
    std::shared_ptr<const T> loaded = T::Parse(*text, assetPath, error);
    if (!loaded) engine::log::Error(std::string(what) + " not loaded: " + error);
    return loaded;
}

}  // namespace ads::detail
