/*
 * Reports memory sizes and turns the share of available memory into usage levels for listeners.
 * PollDevice reads the system's text and gives it to Poll, which works out a level and raises it
 * only when it differs from the previous poll. Sizes, listeners and the last level share one
 * static state, which Reset replaces as a whole.
 */
#include "platform/DeviceMemory.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/device/Device.h"
#include "engine/render/Texture.h"

namespace platform {

namespace {
struct State {
    std::optional<int> systemMb, graphicsMb;
    std::map<int, std::function<void(MemoryUsageLevel)>> listeners;
    int nextId = 1;
    // LevelFor never returns Unknown, so the first poll with usable figures always raises a level.
    MemoryUsageLevel lastPolled = MemoryUsageLevel::Unknown;
    int unloads = 0;
    bool polling = true;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

const char* DeviceMemory::LevelName(MemoryUsageLevel level) {
    switch (level) {
        case MemoryUsageLevel::Low: return "Low";
        case MemoryUsageLevel::Medium: return "Medium";
        case MemoryUsageLevel::High: return "High";
        case MemoryUsageLevel::Critical: return "Critical";
        case MemoryUsageLevel::Unknown: break;
    }
    return "Unknown";
}

int DeviceMemory::SystemMemoryMb() {
    if (GetState().systemMb) return *GetState().systemMb;
    return engine::Device::SystemMemoryMb();
}

int DeviceMemory::GraphicsMemoryMb() {
    if (GetState().graphicsMb) return *GetState().graphicsMb;
    return engine::Device::GraphicsMemoryMb();
}

// Both overrides are replaced on each call, so passing nullopt for one drops its earlier fixed
// size.
void DeviceMemory::SetSizes(std::optional<int> systemMb, std::optional<int> graphicsMb) {
    GetState().systemMb = systemMb;
    GetState().graphicsMb = graphicsMb;
}

int DeviceMemory::AddUsageListener(std::function<void(MemoryUsageLevel)> listener) {
    State& state = GetState();
    // Ids count up from 1 and are not reused after a removal; only Reset starts them again.
    state.listeners[state.nextId] = std::move(listener);
    return state.nextId++;
}

void DeviceMemory::RemoveUsageListener(int id) { GetState().listeners.erase(id); }

void DeviceMemory::RaiseUsageChanged(MemoryUsageLevel level) {
    // A copy: a listener may add or remove listeners.
    const auto listeners = GetState().listeners;
    // Because the loop runs over the copy, a listener removed during the round is still called in
    // it, and one added waits for the next. Raising a level directly leaves lastPolled alone.
    for (const auto& [id, listener] : listeners)
        if (listener) listener(level);
}

// Each bound belongs to the milder level: 1200 of 8000 is exactly 0.15 and gives Medium, not High.
MemoryUsageLevel DeviceMemory::LevelFor(double share) {
    if (share < 0.05) return MemoryUsageLevel::Critical;
    if (share < 0.15) return MemoryUsageLevel::High;
    if (share < 0.30) return MemoryUsageLevel::Medium;
    return MemoryUsageLevel::Low;
}

void DeviceMemory::Poll(const std::string& meminfo) {
    std::istringstream in(meminfo);
    std::string key;
    long long value = 0, total = 0, available = -1;
    std::string unit;
    // Reads a name, a number and the rest of the line, so lines with and without a unit both work.
    // A line without a number in second place ends the loop.
    while (in >> key >> value) {
        std::getline(in, unit);
        if (key == "MemTotal:") total = value;
        if (key == "MemAvailable:") available = value;
    }
    // Both figures are needed, and a zero total would divide by zero. `available` starts at -1 so
    // that a real 0 still counts, as Critical.
    if (total <= 0 || available < 0) return;
    const MemoryUsageLevel level = LevelFor(static_cast<double>(available) / static_cast<double>(total));
    if (level == GetState().lastPolled) return;
    // Stored before the listeners run, so a listener that polls again at the same level does not
    // raise it twice.
    GetState().lastPolled = level;
    RaiseUsageChanged(level);
}

void DeviceMemory::SetDevicePolling(bool on) { GetState().polling = on; }

void DeviceMemory::PollDevice() {
    if (!GetState().polling) return;
    std::ifstream file("/proc/meminfo");
    std::ostringstream text;
    text << file.rdbuf();
    // Only the first 8192 characters are parsed. If the file cannot be opened the text is empty
    // and Poll does nothing.
    Poll(text.str().substr(0, 8192));
}

void DeviceMemory::UnloadUnusedAssets() {
    ++GetState().unloads;
    engine::Texture::ClearCache();
}

int DeviceMemory::unloadCount() { return GetState().unloads; }

void DeviceMemory::Reset() { GetState() = State(); }

}  // namespace platform
