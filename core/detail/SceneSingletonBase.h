#pragma once
// Shared logic of the two scene-wide singleton bases. Tag keeps their statics apart.
#include "core/detail/TypeNameOf.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"

namespace core::detail {

template <class T, class Tag>
class SceneSingletonBase : public engine::Behaviour {
public:
    // The registered component; else the first active one in the loaded scenes; else a new object
    // named after the type, kept across scene loads.
    static T* Instance() {
        if (T* registered = instance.get()) return registered;
        engine::World& world = engine::World::Current();
        if (T* found = world.FindFirstActive<T>()) {
            instance = found;
            return found;
        }
        engine::SceneObject* object = engine::SceneObject::Create(TypeNameOf<T>());
        T* created = object->AddComponent<T>();  // its creation handler registers it
        if (!instance.get()) instance = created;  // creation hooks are suspended (template loading)
        world.DontDestroyOnLoad(object);
        return created;
    }
    static bool IsInstanceDestroyed() { return instanceDestroyed; }
    static bool IsInstanceExisting() { return instanceExisting; }

protected:
    // Subclasses that override call the base first.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* registered = instance.get();
        if (!registered) {
            instance = self;
            instanceDestroyed = false;
            instanceExisting = true;
            engine::World::Current().DontDestroyOnLoad(gameObject());
        } else if (registered != self) {
            engine::SceneObject::Destroy(gameObject());
        }
        // Already registered (found by Instance before this ran): left in its own scene on purpose.
    }
    void OnDestroy() override {
        instanceDestroyed = true;
        instanceExisting = false;
    }

    // A destroyed component reads as absent through the handle; the handle itself is never cleared.
    static inline engine::Ref<T> instance;
    static inline bool instanceDestroyed = false;
    static inline bool instanceExisting = false;
};

}  // namespace core::detail
