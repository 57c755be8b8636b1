#pragma once
// What Device keeps for the process (facts set by the platform layer, the installation id, the URL
// opener, low-memory listeners), shared by Device.cpp and DeviceUrl.cpp. Touched under `mutex`.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace engine::detail {

inline constexpr int kDefaultGraphicsMemoryMb = 1024;
#ifndef TIDYHOME_APP_ID
#error "TIDYHOME_APP_ID comes from the build (the CMake setting of that name)"
#endif
inline constexpr const char* kDefaultAppId = TIDYHOME_APP_ID;
inline constexpr const char* kInstallationIdFile = "installation_id";

struct State {
    std::mutex mutex;
    std::optional<int> systemMemoryMb;
    int graphicsMemoryMb = kDefaultGraphicsMemoryMb;
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 96.0f;
    std::string appId = kDefaultAppId;
    Reachability reachability = Reachability::ViaLocalArea;
    std::string installationId;
    std::uint64_t installationIdGeneration = 0;
    Device::OpenUrlHook openUrlHook;
    std::optional<bool> headless;
    std::string urlOpener = "xdg-open";
    std::vector<std::string> openedUrls;
    std::map<int, std::function<void()>> lowMemoryListeners;
    int nextListenerId = 1;
};

State& GetState();

}  // namespace engine::detail
