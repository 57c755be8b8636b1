#pragma once
// Base of plain-class singletons: made with the parameterless constructor on first use, alive for the run.
#include <memory>

template <class T>
class Singleton {
public:
    // Main thread only: first use is not guarded against concurrent callers.
    static T& Instance() {
        if (!s_Instance) s_Instance = std::make_unique<T>();
        return *s_Instance;
    }

protected:
    Singleton() = default;
    static inline std::unique_ptr<T> s_Instance;
};
