#pragma once
// A component lists its template fields once, in `void Fields(FieldVisitor& v)`:
//   void Fields(FieldVisitor& v) override {
//       Behaviour::Fields(v);           // a base with fields of its own lists them first
//       v.Field("speed", speed);        // bool, int, float, double, std::string, Vec2, Vec3, Color
//       v.Field("kind", kind);          // enums: a number, or a name when EnumNames(kind) exists
//       v.Field("points", points);      // std::vector of any field type
//       v.Field("target", target);      // Ref<SceneObject> ("#id") or Ref<SomeComponent> ("#id", "#id:Type")
//       v.Field("sprite", sprite);      // AssetRef<Sprite> ("spr:path"), see AssetRef.h
//       v.Field("popup", popup);        // TemplateRef ("tpl:path")
//       v.Field("step", step);          // a record: any type with its own Fields(FieldVisitor&)
//   }
// The same list serves loading (templates), cloning and dumps; IsReading() tells them apart.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
template <class T>
class AssetRef;
template <class T>
struct AssetPrefix;
class TemplateRef;
class FieldVisitor;

// Names of an enum's values for templates and dumps. Declare next to the enum, found by lookup
// on the enum's namespace:   TH_ENUM_NAMES(StepType, {0, "None"}, {1, "Clean"}, ...)
struct EnumName {
    int value;
    std::string_view name;
};
#define TH_ENUM_NAMES(Enum, ...)                                              \
    inline std::span<const ::engine::EnumName> EnumNames(Enum) {              \
        static constexpr ::engine::EnumName kNames[] = {__VA_ARGS__};         \
        return kNames;                                                        \
    }

// A type with its own field list (a record inside a component, e.g. one step of a level).
template <class T>
concept FieldRecord = !std::is_base_of_v<Object, T> && requires(T& t, FieldVisitor& v) { t.Fields(v); };

namespace detail {
// Readable type name for messages ("engine::SpriteRenderer").
std::string TypeLabel(const std::type_info& type);
template <class E>
std::span<const EnumName> EnumNamesOf() {
    if constexpr (requires(E e) { EnumNames(e); })
        return EnumNames(E{});
    else
        return {};
}
}  // namespace detail

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // True while values flow into the object (loading, cloning); false while they are read out.
    virtual bool IsReading() const = 0;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, TemplateRef& value) = 0;

    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        EnumField(name, v, detail::EnumNamesOf<E>());
        value = static_cast<E>(v);
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        static_assert(std::is_default_constructible_v<T>, "template list elements need a default constructor");
        struct Access final : ListAccess {
            explicit Access(std::vector<T>& v) : list(v) {}
            std::vector<T>& list;
            size_t Size() const override { return list.size(); }
            void Resize(size_t n) override { list.resize(n); }
            void Element(FieldVisitor& visitor, size_t i) override {
                if constexpr (std::is_same_v<T, bool>) {  // vector<bool> has no element references
                    bool b = list[i];
                    visitor.Field(std::string_view{}, b);
                    list[i] = b;
                } else {
                    visitor.Field(std::string_view{}, list[i]);
                }
            }
        } access(list);
        ListField(name, access);
    }

    // T may still be incomplete where Fields is written inline; it must be complete at the end of
    // the translation unit.
    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        RefAccess access;
        access.wantsObject = std::is_same_v<T, SceneObject> || std::is_same_v<T, Object>;
        access.type = &typeid(T);
        access.get = [&ref]() -> Object* { return ref.get(); };
        access.set = [&ref](Object* o) {
            if (!o) {
                ref.Reset();
                return true;
            }
            T* typed = dynamic_cast<T*>(o);
            if (!typed) return false;
            ref = Ref<T>(typed);
            return true;
        };
        RefField(name, access);
    }

    template <class T>
    void Field(std::string_view name, AssetRef<T>& asset) {
        AssetAccess access{AssetPrefix<T>::value, asset.text_,
                           [&asset](std::shared_ptr<void> p) { asset.SetResolved(std::static_pointer_cast<T>(p)); }};
        AssetField(name, access);
    }

    template <class R>
        requires FieldRecord<R>
    void Field(std::string_view name, R& record) {
        RecordField(name, [&record](FieldVisitor& v) { record.Fields(v); });
    }

    // Type-erased views the visitors work on.
    struct ListAccess {
        virtual ~ListAccess() = default;
        virtual size_t Size() const = 0;
        virtual void Resize(size_t n) = 0;
        // Visits element i with `visitor`, which ignores the field name it is given.
        virtual void Element(FieldVisitor& visitor, size_t i) = 0;
    };
    struct RefAccess {
        bool wantsObject = false;              // Ref<SceneObject>; else a component type
        const std::type_info* type = nullptr;  // the handle's target type
        std::function<Object*()> get;
        std::function<bool(Object*)> set;      // false when the object is not of the target type
    };
    struct AssetAccess {
        std::string_view prefix;               // "spr", "clip", ...
        std::string& text;                     // full reference ("spr:art/cup.png"), empty for none
        std::function<void(std::shared_ptr<void>)> setResolved;
    };

protected:
    virtual void EnumField(std::string_view name, int& value, std::span<const EnumName> names) = 0;
    virtual void ListField(std::string_view name, ListAccess& list) = 0;
    virtual void RefField(std::string_view name, RefAccess& ref) = 0;
    virtual void AssetField(std::string_view name, AssetAccess& asset) = 0;
    virtual void RecordField(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;
};

}  // namespace engine
