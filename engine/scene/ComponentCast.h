#pragma once
// ComponentCast<T>(c): dynamic_cast<T*>(c) for components, remembered per (dynamic type, T).
// A cast between a most-derived type and a base always moves the pointer by the same amount, so
// the answer is looked up in a small per-thread table instead of walking the type tree each time;
// a miss (or a slot taken by another pair) falls back to dynamic_cast and fills the slot.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

namespace detail {

struct CastSlot {
    const std::type_info* dynamicType = nullptr;
    size_t target = 0;
    std::ptrdiff_t offset = 0;  // from the Component pointer to the T pointer
    bool hit = false;           // the cast succeeds
};

inline constexpr size_t kCastSlots = 2048;  // a power of two

inline size_t NextCastTarget() {
    static std::atomic<size_t> next{1};
    return next++;
}

template <class T>
size_t CastTarget() {
    static const size_t id = NextCastTarget();
    return id;
}

inline CastSlot& CastSlotFor(const std::type_info* dynamicType, size_t target) {
    thread_local CastSlot slots[kCastSlots];
    const auto bits = reinterpret_cast<uintptr_t>(dynamicType);
    const size_t index = ((bits >> 4) ^ (bits >> 13) ^ (target * 0x9E3779B1u)) & (kCastSlots - 1);
    return slots[index];
}

}  // namespace detail

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const std::type_info* dynamicType = &typeid(*component);
        const size_t target = detail::CastTarget<T>();
        detail::CastSlot& slot = detail::CastSlotFor(dynamicType, target);
        char* bytes = reinterpret_cast<char*>(component);
        if (slot.dynamicType != dynamicType || slot.target != target) {
            T* cast = dynamic_cast<T*>(component);
            slot.dynamicType = dynamicType;
            slot.target = target;
            slot.hit = cast != nullptr;
            slot.offset = cast ? reinterpret_cast<char*>(cast) - bytes : 0;
            return cast;
        }
        return slot.hit ? reinterpret_cast<T*>(bytes + slot.offset) : nullptr;
    }
}

}  // namespace engine
