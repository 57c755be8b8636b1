/*
 * Finds or makes the single host component and turns engine callbacks into SDK events. Pause,
 * focus and quit all lead to StopCheck or ContinueCheck, where gameStop lets a repeated signal
 * pass without effect. Frame updates raise their event and count play time towards the periodic
 * pool save. The service lists are made on first use and kept until Reset.
 */
#include "services/vantor/VGameObj.h"

#include <optional>

#include "engine/runtime/World.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VGenerics.h"

namespace Vantor {

namespace {
// An unset optional means not made yet, which differs from a list that was made and came out
// empty.
std::optional<std::vector<std::shared_ptr<IPioneerService>>> g_pioneers;
std::optional<std::vector<std::shared_ptr<ITerminalService>>> g_terminals;
}  // namespace

VGameObj* VGameObj::Instance() {
    if (VGameObj* host = instance_.get()) return host;
    engine::World& world = engine::World::Current();
    // An existing object and component are reused before new ones are made, so a call after Reset
    // picks up a host that is still in the world.
    engine::SceneObject* object = world.FindObject(kObjectName);
    if (!object) object = engine::SceneObject::Create(kObjectName);
    VGameObj* host = object->GetComponent<VGameObj>();
    if (!host) host = object->AddComponent<VGameObj>();
    host->SetEnabled(true);
    object->SetActive(true);
    world.DontDestroyOnLoad(object);
    instance_ = host;
    applicationRunning_.store(true, std::memory_order_release);
    return host;
}

// A service registered after the first call is not in the list until Reset. The returned reference
// is also good only until then.
const std::vector<std::shared_ptr<IPioneerService>>& VGameObj::PioneerServices() {
    if (!g_pioneers) g_pioneers = VGenerics::GetInstances<IPioneerService>();
    return *g_pioneers;
}

const std::vector<std::shared_ptr<ITerminalService>>& VGameObj::TerminalServices() {
    if (!g_terminals) g_terminals = VGenerics::GetInstances<ITerminalService>();
    return *g_terminals;
}

void VGameObj::OnCreate() {
    if (!instance_) instance_ = this;
    applicationRunning_.store(true, std::memory_order_release);
}

void VGameObj::OnDestroy() {
    // Only the host in use clears the reference; another instance being destroyed leaves it alone.
    if (instance_.GetEvenIfDestroyed() == this) instance_.Reset();
}

void VGameObj::OnUpdate() {
    // Raised before the gameStop test, so subscribers keep running on any frame updated while
    // stopped.
    OnUpdateEvent.Raise();
    if (gameStop) return;
    playSinceSave_ += engine::time::UnscaledDelta();
    // The small tolerance lets a sum of frame times that rounds to just under 30 count as 30. The
    // counter then restarts at zero, so one frame of 95 s causes one save, not three.
    if (playSinceSave_ + 1e-9 < kAutoSaveSeconds) return;
    playSinceSave_ = 0;
    VDataPool::Instance().SaveIfChanged();
}

void VGameObj::OnAppPause(bool paused) {
    if (!ApplicationRunning()) return;
    if (paused)
        StopCheck();
    else
        ContinueCheck();
}

void VGameObj::OnAppFocus(bool focused) {
    if (!ApplicationRunning()) return;
    if (!focused)
        StopCheck();
    else
        ContinueCheck();
}

void VGameObj::OnAppQuit() {
    // Cleared before StopCheck, so subscribers and services already see the application as not
    // running, and later pause or focus signals cannot continue the game.
    applicationRunning_.store(false, std::memory_order_release);
    StopCheck();
}

void VGameObj::StopCheck() {
    if (gameStop) return;
    // Set before the event, so a subscriber that triggers StopCheck again returns at once.
    // Terminal services run after the subscribers and can therefore still store what those
    // changed.
    gameStop = true;
    OnGameStop.Raise();
    for (const auto& service : TerminalServices()) service->OnPostStop();
    playSinceSave_ = 0;
}

void VGameObj::ContinueCheck() {
    if (!gameStop) return;
    gameStop = false;
    // Services go first, so subscribers of OnGameContinue find them already prepared.
    for (const auto& service : PioneerServices()) service->OnPreContinue();
    OnGameContinue.Raise();
}

void VGameObj::Reset() {
    instance_.Reset();
    applicationRunning_.store(false, std::memory_order_release);
    OnGameStop.Clear();
    OnGameContinue.Clear();
    OnUpdateEvent.Clear();
    g_pioneers.reset();
    g_terminals.reset();
}

}  // namespace Vantor
