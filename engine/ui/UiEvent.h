#pragma once
// A list of listeners the UI raises (button clicks, value changes). Listeners are removed by the id
// AddListener returned; a listener may add or remove listeners while the event is being raised.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) {
                listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Listeners added while raising wait for the next call; listeners removed while raising are skipped.
    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, call] : snapshot) {
            if (!Contains(id)) continue;
            if (call) call(args...);
        }
    }

private:
    bool Contains(ListenerId id) const {
        for (auto& entry : listeners_)
            if (entry.first == id) return true;
        return false;
    }
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
