#pragma once
// Every live component of one type in creation order, held by generation-checked handles so that a
// destroyed component simply drops out (no hook has to unregister it). The lists belong to the
// current world (a service of it): a later world starts with empty ones; without a world nothing is
// listed and nothing is found.
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine::detail {

template <class T>
class Registry {
public:
    static void Add(T* item) {
        if (std::vector<Ref<T>>* list = List(true)) list->push_back(Ref<T>(item));
    }
    // Live (not destroyed) entries; entries freed since the last call are dropped.
    static std::vector<Ref<T>> Snapshot() {
        std::vector<Ref<T>>* list = List(false);
        if (!list) return {};
        size_t kept = 0;
        for (auto& ref : *list)
            if (ref.GetEvenIfDestroyed()) (*list)[kept++] = ref;
        list->resize(kept);
        return *list;
    }
    template <class F>
    static T* FindFirst(F&& pred) {
        if (std::vector<Ref<T>>* list = List(false))
            for (auto& ref : *list)
                if (T* t = ref.get(); t && pred(*t)) return t;
        return nullptr;
    }

private:
    struct Entries {
        std::vector<Ref<T>> list;
    };
    static std::vector<Ref<T>>* List(bool make) {
        World* world = World::TryCurrent();
        if (!world) return nullptr;
        if (Entries* entries = world->TryGet<Entries>()) return &entries->list;
        return make ? &world->Emplace<Entries>().list : nullptr;
    }
};

}  // namespace engine::detail
