/*
 * Turns a type_info into a bare class name by demangling it and then cutting off template
 * arguments and namespaces.
 */
#include "core/detail/TypeNameOf.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments and namespaces: "popup::Foo<int>" -> "Foo".
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // Template arguments must already be gone, or "a::Foo<b::Bar>" would give "Bar>" here.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace core::detail
