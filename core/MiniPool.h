#pragma once
// A pool of copies of one template component, kept under one parent. The pool never destroys a copy;
// copies destroyed elsewhere are skipped.
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

template <class T>
class MiniPool {
public:
    // Copies are clones of `templ`'s object (its registered components), made under `parent`.
    void OnInit(T* templ, int amount, engine::SceneObject* parent) {
        _parent = parent;
        _template = templ;
        for (int i = 0; i < amount; ++i) {
            T* copy = MakeCopy();
            if (!copy) break;
            _listActives.push_back(copy);
            copy->gameObject()->SetActive(false);
        }
    }

    // The first live inactive copy, else a new one; put under the parent and activated. Null when the
    // template is gone.
    T* Spawn() {
        T* copy = nullptr;
        for (auto& entry : _listActives) {
            T* candidate = entry.get();
            if (candidate && !candidate->gameObject()->activeSelf()) {
                copy = candidate;
                break;
            }
        }
        if (!copy) {
            copy = MakeCopy();
            if (!copy) return nullptr;
            _listActives.push_back(copy);
        }
        copy->gameObject()->SetParent(_parent.get());
        copy->gameObject()->SetActive(true);
        return copy;
    }

    // Spawn, then place the copy at a world position and rotation (degrees about z).
    T* Spawn(engine::Vec3 position, float rotation) {
        T* copy = Spawn();
        if (!copy) return nullptr;
        copy->gameObject()->SetPosition(position);
        copy->gameObject()->SetRotation(rotation);
        return copy;
    }

    // Deactivates the copy; it stays in the pool.
    void Despawn(T* copy) {
        if (copy && copy->gameObject()->activeSelf()) copy->gameObject()->SetActive(false);
    }

    // Every copy made so far, live or destroyed elsewhere.
    const std::vector<engine::Ref<T>>& copies() const { return _listActives; }

private:
    T* MakeCopy() {
        T* templ = _template.get();
        engine::SceneObject* object = templ ? engine::Instantiate(templ->gameObject(), _parent.get()) : nullptr;
        T* copy = object ? object->GetComponent<T>() : nullptr;
        if (!copy) TH_LOG_ERROR("MiniPool: the template is gone or its component type is not registered; no copy made");
        return copy;
    }

    std::vector<engine::Ref<T>> _listActives;
    engine::Ref<engine::SceneObject> _parent;
    engine::Ref<T> _template;
};
