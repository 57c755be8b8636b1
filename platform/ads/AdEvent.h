#pragma once
// An event of a network stand-in: handlers subscribe with +=, and every handler hears each raise, in
// subscription order. The stand-ins raise events only from the main-thread dispatcher.
#include <functional>
#include <utility>
#include <vector>

namespace platform::ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
        return *this;
    }
    // Handlers added while raising hear the next raise, not this one.
    void Raise(const Args&... args) const {
        const std::vector<Handler> now = handlers_;
        for (const Handler& handler : now) handler(args...);
    }
    bool HasHandlers() const { return !handlers_.empty(); }
    size_t HandlerCount() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace platform::ads
