#pragma once
// The SDK's thread-safe FIFO queues. Any thread may call any operation.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Vantor {

template <class T>
class VQueue {
public:
    virtual ~VQueue() = default;

    virtual void Enqueue(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    std::optional<T> TryDequeue() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    bool IsEmpty() const { return Count() == 0; }
    // Every item, oldest first, without taking them out.
    std::vector<T> ToList() const {
        std::lock_guard lock(mutex_);
        return {items_.begin(), items_.end()};
    }
    // Takes every item out, oldest first.
    std::vector<T> Clear() {
        std::lock_guard lock(mutex_);
        std::vector<T> out(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
        items_.clear();
        return out;
    }
    void EnqueueAll(std::vector<T> items) {
        for (auto& item : items) Enqueue(std::move(item));
    }
    // Removes the first equal item; the others keep their order. False when absent.
    bool Remove(const T& item) {
        std::lock_guard lock(mutex_);
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (*it == item) {
                items_.erase(it);
                return true;
            }
        return false;
    }
    // Removes every item for which pred(item) holds; the others keep their order. The number removed.
    template <class P>
    size_t RemoveWhere(P&& pred) {
        std::lock_guard lock(mutex_);
        const size_t before = items_.size();
        std::erase_if(items_, pred);
        return before - items_.size();
    }

protected:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

// A queue that drops its oldest item when it holds more than maxSize before an add, so it holds at
// most maxSize + 1 items.
template <class T>
class VLimitQueue : public VQueue<T> {
public:
    explicit VLimitQueue(size_t maxSize) : maxSize_(maxSize) {}

    void Enqueue(T item) override { EnqueueDropsOldest(std::move(item)); }
    // Enqueue; true when the oldest item was dropped to make room.
    bool EnqueueDropsOldest(T item) {
        std::lock_guard lock(this->mutex_);
        const bool drop = this->items_.size() > maxSize_;
        if (drop) this->items_.pop_front();
        this->items_.push_back(std::move(item));
        return drop;
    }
    size_t maxSize() const { return maxSize_; }

private:
    size_t maxSize_;
};

}  // namespace Vantor
