#pragma once
// The SDK's host: one component on the persistent object "Vantor", made on first use. It runs the
// SDK's routines, turns the app's focus, pause and quit signals into one game-stop and one
// game-continue event, and raises a per-frame event on which the action scheduler and the
// main-thread queue run. Main thread only.
//
// Stop: focus lost, paused, or quit while running -> OnGameStop once, then every terminal service
// (the pool writes its file). Continue: focus back or resumed after a stop -> every pioneer service,
// then OnGameContinue once. While running it also writes the pool every 30 s of play when something
// changed, so a run that ends without a stop signal loses at most that much.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "services/vantor/HostServices.h"
#include "services/vantor/VEvent.h"

namespace Vantor {

class VGameObj : public engine::Behaviour {
public:
    TH_COMPONENT(VGameObj)

    static constexpr const char* kObjectName = "Vantor";
    static constexpr double kAutoSaveSeconds = 30.0;

    // The host component: the object "Vantor" when one exists, else a new one; kept across scene loads.
    static VGameObj* Instance();
    // True from the host's creation until the quit signal.
    static bool ApplicationRunning() { return applicationRunning_.load(std::memory_order_acquire); }

    static inline VEvent OnGameStop;
    static inline VEvent OnGameContinue;
    // Once per frame (the engine's update pass). Named apart from the OnUpdate hook it is raised from.
    static inline VEvent OnUpdateEvent;

    template <class T>
    T* AddIfNotExist() {
        if (T* existing = gameObject()->GetComponent<T>()) return existing;
        return gameObject()->AddComponent<T>();
    }

    static const std::vector<std::shared_ptr<IPioneerService>>& PioneerServices();
    static const std::vector<std::shared_ptr<ITerminalService>>& TerminalServices();

    bool gameStop = false;

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;

    void StopCheck();
    void ContinueCheck();

    // Tests: no host, no subscribers, services made again on next use.
    static void Reset();

private:
    static inline std::atomic<bool> applicationRunning_{false};
    static inline engine::Ref<VGameObj> instance_;
    double playSinceSave_ = 0;
};

}  // namespace Vantor
