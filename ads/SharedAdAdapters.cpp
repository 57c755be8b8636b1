/*
 * Collects reset callbacks and runs each of them once on ResetAll.
 */
#include "ads/SharedAdAdapters.h"

#include <utility>
#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SharedAdAdapters::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SharedAdAdapters::ResetAll() {
    // Moved out first, so a reset that registers again cannot disturb the loop.
    std::vector<std::function<void()>> resets = std::move(Resets());
    Resets().clear();
    for (auto& reset : resets) reset();
}
