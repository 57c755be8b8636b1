#pragma once
// Base of everything the scene owns, and generation-checked handles to it.
// A handle to a destroyed (or destroy-pending) object reads as absent; it never dangles.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is the null id
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True from the Destroy call on; the object is freed at the end of the frame.
    bool IsDestroyed() const { return destroyPending_; }

protected:
    friend class World;
    friend class SceneObject;
    bool destroyPending_ = false;

private:
    ObjectId id_;
};

namespace detail {
// Live object for an id, or null when the slot was freed or reused.
Object* LookupObject(ObjectId id);
size_t LiveObjectCount();
// A destroyed object was reached through `->` or `*`: asserts, then ends the process (there is no
// object to go on with, in any build).
[[noreturn]] void DeadRefDereferenced();
}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    // The object, or null when it was destroyed (also while its destroy is pending).
    T* get() const {
        Object* o = detail::LookupObject(id_);
        if (!o || o->IsDestroyed()) return nullptr;
        return static_cast<T*>(o);
    }
    // The object while it still exists in memory, destroy-pending or not (for clean-up code).
    T* GetEvenIfDestroyed() const { return static_cast<T*>(detail::LookupObject(id_)); }

    explicit operator bool() const { return get() != nullptr; }
    // Only on a live handle: test `if (ref)` first.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }
    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* Live() const {
        T* object = get();
        if (!object) detail::DeadRefDereferenced();
        return object;
    }
    ObjectId id_;
};

}  // namespace engine
