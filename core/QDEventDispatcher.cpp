/*
 * Holds one map from event id to callback list on the singleton, and the static methods all work
 * on it. Register appends, Notify runs a snapshot of the list, and Remove matches by pointer
 * identity.
 */
#include "core/QDEventDispatcher.h"

#include "engine/log/Assert.h"

void QDEventDispatcher::Register(QDEventId eventId, const Callback& callback) {
    if (!TH_ASSERT(callback && *callback, "QDEventDispatcher::Register: pass a callback that holds a function"))
        return;
    Instance()._allCallbacks[eventId].push_back(callback);
}

QDEventDispatcher::Callback QDEventDispatcher::Register(QDEventId eventId,
                                                        std::function<void(const std::any& param)> callback) {
    auto shared = std::make_shared<const std::function<void(const std::any&)>>(std::move(callback));
    Register(eventId, shared);
    return shared;
}

void QDEventDispatcher::Notify(QDEventId eventId, const std::any& param) {
    auto& map = Instance()._allCallbacks;
    auto it = map.find(eventId);
    if (it == map.end() || it->second.empty()) return;
    // A copy: callbacks may register or remove others while this runs.
    const std::vector<Callback> callbacks = it->second;
    // The snapshot shares ownership, so a callback removed by an earlier one still runs this time,
    // and one added waits for the next Notify.
    for (const auto& callback : callbacks)
        if (callback && *callback) (*callback)(param);
}

void QDEventDispatcher::Remove(QDEventId eventId, const Callback& callback) {
    auto& map = Instance()._allCallbacks;
    auto it = map.find(eventId);
    if (it == map.end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r) {
        if (*r == callback) {
            // A reverse iterator's base() lies one element further on, hence std::next: in [A, B,
            // A] this erases index 2. Erasing invalidates the iterators, so the loop must end
            // here.
            list.erase(std::next(r).base());
            return;
        }
    }
}

void QDEventDispatcher::Clears() { Instance()._allCallbacks.clear(); }

size_t QDEventDispatcher::CallbackCount(QDEventId eventId) {
    auto& map = Instance()._allCallbacks;
    auto it = map.find(eventId);
    return it == map.end() ? 0 : it->second.size();
}
