#pragma once
// The shared adapter instances live for the whole run; tests start each case from fresh ones.
#include <functional>

class SharedAdAdapters {
public:
    // Called by BaseAdAdapter::Instance when it makes an instance.
    static void Register(std::function<void()> reset);
    // Drops every shared adapter; the next Instance() makes a new one (tests).
    static void ResetAll();
};
