#pragma once
// A reference from a template field to an asset the scene module does not know: "spr:art/cup.png".
// The string form is kept; the asset is resolved through the resolver installed for its prefix
// (see AssetResolvers), at load time or, if no resolver was installed then, on first use.
//
// Each asset type names its prefix once, at global scope or in namespace engine:
//   TH_ASSET_KIND(engine::AnimationClip, "clip")
// Reserved prefixes: "spr" sprites, "clip" animation clips, "font" fonts ("tpl" is TemplateRef).
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AssetResolvers.h"

namespace engine {

class FieldVisitor;
class Sprite;

// Prefix of an asset type's references; specialised per type with TH_ASSET_KIND.
template <class T>
struct AssetPrefix;

#define TH_ASSET_KIND(Type, prefixText)                             \
    template <>                                                     \
    struct engine::AssetPrefix<Type> {                              \
        static constexpr std::string_view value = prefixText;       \
    };

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    // "spr:art/cup.png" or just "art/cup.png"; resolved on first use.
    explicit AssetRef(std::string reference) { SetText(std::move(reference)); }

    // The asset, or null (no reference, unresolved, or no resolver installed for the prefix).
    T* get() const { return Shared().get(); }
    const std::shared_ptr<T>& Shared() const {
        if (!asset_ && !text_.empty() && !triedLazily_) {
            triedLazily_ = true;
            std::string error;
            asset_ = std::static_pointer_cast<T>(AssetResolvers::Resolve(text_, error));
        }
        return asset_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Full string form, prefix included; empty for none.
    const std::string& text() const { return text_; }
    // The part after the prefix ("art/cup.png").
    std::string_view path() const {
        std::string_view t = text_;
        return t.substr(t.find(':') == std::string_view::npos ? 0 : t.find(':') + 1);
    }
    bool empty() const { return text_.empty(); }

    void Set(std::string reference, std::shared_ptr<T> asset) {
        SetText(std::move(reference));
        asset_ = std::move(asset);
    }
    void Reset() { Set({}, nullptr); }

private:
    friend class FieldVisitor;
    void SetText(std::string reference) {
        static constexpr std::string_view prefix = AssetPrefix<T>::value;
        if (!reference.empty() && reference.find(':') == std::string::npos)
            reference = std::string(prefix) + ":" + reference;
        text_ = std::move(reference);
        asset_.reset();
        triedLazily_ = false;
    }
    // A null asset is looked up again on first use (the resolver may be installed later).
    void SetResolved(std::shared_ptr<T> asset) {
        asset_ = std::move(asset);
        triedLazily_ = asset_ != nullptr;
    }

    std::string text_;
    mutable std::shared_ptr<T> asset_;
    mutable bool triedLazily_ = false;
};

}  // namespace engine

TH_ASSET_KIND(engine::Sprite, "spr")
