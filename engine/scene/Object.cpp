/*
 * Gives each live Object a slot and an id made of the slot's index and generation. Construction
 * takes a freed slot or appends one; destruction clears the slot and raises its generation, so ids
 * handed out earlier stop matching in LookupObject.
 */
#include "engine/scene/Object.h"

#include <cstdlib>
#include <vector>

#include "engine/log/Assert.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Main thread only, like the rest of the scene.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays unused so that index 0 never resolves
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t g_live = 0;
}  // namespace

Object::Object() {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
    ++g_live;
}

// Runs after the derived destructors, so the object can still be looked up by id while those
// execute.
Object::~Object() {
    auto& slot = Slots()[id_.index];
    if (!TH_ASSERT(slot.object == this, "object slot corrupted: objects must not be copied or moved")) return;
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // generation 0 marks the null id
    FreeSlots().push_back(id_.index);
    --g_live;
}

namespace detail {
Object* LookupObject(ObjectId id) {
    if (!id) return nullptr;
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    // Once slot 3 is freed at generation 1 and reused, the old id {3, 1} meets generation 2 and
    // gives null.
    return slot.generation == id.generation ? slot.object : nullptr;
}
size_t LiveObjectCount() { return g_live; }
void DeadRefDereferenced() {
    TH_ASSERT(false, "a Ref to a destroyed object was dereferenced: test it with `if (ref)` first");
    // TH_ASSERT can return, and a noreturn function must not.
    std::abort();
}
}  // namespace detail

}  // namespace engine
