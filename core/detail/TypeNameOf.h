#pragma once
// Readable class name of a type, without namespaces ("AudioManager"); names singleton objects.
#include <string>
#include <typeinfo>

namespace core::detail {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace core::detail
