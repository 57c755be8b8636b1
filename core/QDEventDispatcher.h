#pragma once
// Application-wide event bus: per id an ordered list of callbacks, run synchronously by Notify.
// No history is kept: a callback registered after an event was raised never sees it.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/QDEventId.h"
#include "core/Singleton.h"

class QDEventDispatcher : public Singleton<QDEventDispatcher> {
public:
    // A registered callback is identified by this shared pointer (Remove compares it).
    using Callback = std::shared_ptr<const std::function<void(const std::any& param)>>;

    // Appends the callback to the id's list; the same callback twice runs twice.
    static void Register(QDEventId eventId, const Callback& callback);
    // Wraps a plain function; keep the result to Remove it later.
    static Callback Register(QDEventId eventId, std::function<void(const std::any& param)> callback);
    // Runs the callbacks registered when it started, in registration order; an exception ends it.
    static void Notify(QDEventId eventId, const std::any& param = {});
    // Removes the last occurrence of the callback, if any.
    static void Remove(QDEventId eventId, const Callback& callback);
    // Empties the map.
    static void Clears();

    // Callbacks registered for the id (0 when unknown); for checks and tests.
    static size_t CallbackCount(QDEventId eventId);

private:
    std::map<QDEventId, std::vector<Callback>> _allCallbacks;
};
