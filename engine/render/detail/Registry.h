#pragma once
// Every live component of one type in creation order, held by generation-checked handles so that a
// destroyed component simply drops out (no hook has to unregister it).
#include <vector>

#include "engine/scene/Object.h"

namespace engine::detail {

template <class T>
class Registry {
public:
    static void Add(T* item) { List().push_back(Ref<T>(item)); }
    // Live (not destroyed) entries; entries freed since the last call are dropped.
    static std::vector<Ref<T>> Snapshot() {
        auto& list = List();
        size_t kept = 0;
        for (auto& ref : list)
            if (ref.GetEvenIfDestroyed()) list[kept++] = ref;
        list.resize(kept);
        return list;
    }
    template <class F>
    static T* FindFirst(F&& pred) {
        for (auto& ref : List())
            if (T* t = ref.get(); t && pred(*t)) return t;
        return nullptr;
    }

private:
    static std::vector<Ref<T>>& List() {
        static std::vector<Ref<T>> list;
        return list;
    }
};

}  // namespace engine::detail
