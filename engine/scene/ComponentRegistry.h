#pragma once
// Component types by name, for templates and clones. One line in the class body registers a type:
//   class SpriteRenderer : public Component {
//       TH_COMPONENT(SpriteRenderer)   // TypeName() == "SpriteRenderer", registered at start-up
//       ...
// The registration runs when any translation unit that includes the class header is linked in.
// The macro leaves the access at public. TH_COMPONENT_NAMED(Type, "Name") picks another name.
// Each type remembers the source file that registered it (the class's header), so a module can list
// its own types from the registry.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static bool Register(std::string_view name, std::string_view origin = {}) {
        static_assert(std::is_base_of_v<Component, T>, "ComponentRegistry::Register: T must derive from Component");
        static_assert(std::is_default_constructible_v<T>,
                      "ComponentRegistry::Register: a registered component needs a default constructor");
        return RegisterFactory(name, &Make<T>, typeid(T), origin);
    }
    // Registering a second type under a taken name is a programming mistake (asserts).
    static bool RegisterFactory(std::string_view name, Factory factory, const std::type_info& type,
                                std::string_view origin = {});

    // A new, unattached component; null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // The file that registered the type (as the compiler named it), empty when unknown or not registered.
    static std::string Origin(std::string_view name);

private:
    template <class T>
    static std::unique_ptr<Component> Make() {
        return std::make_unique<T>();
    }
};

}  // namespace engine

#define TH_COMPONENT_NAMED(Type, Name)                                                                 \
public:                                                                                                \
    static constexpr std::string_view kTypeName = Name;                                                \
    std::string_view TypeName() const override { return kTypeName; }                                   \
                                                                                                       \
private:                                                                                               \
    inline static const bool registeredComponent_ = ::engine::ComponentRegistry::Register<Type>(Name, __FILE__); \
                                                                                                       \
public:

#define TH_COMPONENT(Type) TH_COMPONENT_NAMED(Type, #Type)
