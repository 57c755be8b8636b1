/*
 * Looks the value up in the enum's name table, falling back to its decimal digits.
 */
#include "core/PopupType.h"

std::string PopupTypeName(PopupType type) {
    for (const engine::EnumName& entry : EnumNames(type))
        if (entry.value == static_cast<int>(type)) return std::string(entry.name);
    return std::to_string(static_cast<int>(type));
}
