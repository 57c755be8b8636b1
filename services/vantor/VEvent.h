#pragma once
// A parameterless event of the SDK (sender none, empty arguments). Main thread only: subscribers run
// in subscription order; a subscriber may subscribe or unsubscribe while it is raised (from the next
// raise on).
#include <functional>
#include <map>
#include <vector>

namespace Vantor {

class VEvent {
public:
    using Id = int;

    Id Subscribe(std::function<void()> handler) {
        const Id id = nextId_++;
        handlers_.emplace(id, std::move(handler));
        return id;
    }
    void Unsubscribe(Id id) { handlers_.erase(id); }
    void Raise() {
        std::vector<std::function<void()>> now;
        for (auto& [id, handler] : handlers_) now.push_back(handler);
        for (auto& handler : now)
            if (handler) handler();
    }
    size_t SubscriberCount() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::map<Id, std::function<void()>> handlers_;
    Id nextId_ = 1;
};

}  // namespace Vantor
