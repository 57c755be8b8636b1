/*
 * Waits for the SDK init, then decides whether the player gets an update prompt. Init subscribes
 * to the event, the event adds the component, OnCreate starts Check, and Check picks the form and
 * instantiates the prompt. The flag, the subscription and the shown prompt live at file level, so
 * they do not depend on one component instance.
 */
#include "services/CorePopupForceUpdate.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Template.h"
#include "services/VantorPopupForceUpdate.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VantorConfig.h"
#include "services/vantor/VantorMain.h"

namespace {
// Set when the check starts, not when a prompt appears: a check that finds nothing to show, or
// whose prompt fails to load, is not repeated until Reset.
bool g_checked = false;
Vantor::VEvent::Id g_subscription = 0;
engine::Ref<VantorPopupForceUpdate> g_shown;
}  // namespace

void CorePopupForceUpdate::Init() {
    // A nonzero id marks a live subscription, so a second Init adds no second handler. Reset puts
    // it back to 0 to let Init subscribe again.
    if (g_subscription) return;
    g_subscription = Vantor::VantorMain::OnInitComplete.Subscribe(
        [] { Vantor::VGameObj::Instance()->AddIfNotExist<CorePopupForceUpdate>(); });
}

VantorPopupForceUpdate* CorePopupForceUpdate::Shown() { return g_shown.get(); }

void CorePopupForceUpdate::Reset() {
    g_checked = false;
    if (g_subscription) Vantor::VantorMain::OnInitComplete.Unsubscribe(g_subscription);
    g_subscription = 0;
    g_shown.Reset();
}

void CorePopupForceUpdate::OnCreate() {
    if (g_checked) return;
    g_checked = true;
    StartRoutine(Check());
}

engine::Routine CorePopupForceUpdate::Check() {
    // This local outlives the wait below; the store link is read from it afterwards.
    const auto config = Vantor::VantorConfig::Instance<Vantor::ForceUpdateConfig>();
    const Vantor::ForceUpdateForm form = Vantor::DecideForceUpdate(*config, Vantor::VDeviceInfoRepo::AppVersion());
    // Decided before anything loads, so an app that needs no update never instantiates the
    // template.
    if (form == Vantor::ForceUpdateForm::None) co_return;
    co_await engine::NextFrame();  // the prompt loads on a later frame
    auto result = engine::Template::Instantiate(VantorPopupForceUpdate::kTemplate);
    if (!result) {
        TH_LOG_ERROR("Vantor: the update prompt did not load: ", result.ErrorText());
        co_return;
    }
    engine::SceneObject* object = result.object;
    engine::World::Current().DontDestroyOnLoad(object);
    auto* popup = object->GetComponent<VantorPopupForceUpdate>();
    if (!popup) {
        TH_LOG_ERROR("Vantor: ", VantorPopupForceUpdate::kTemplate, " has no VantorPopupForceUpdate component");
        co_return;
    }
    popup->Show(form,
                Vantor::ForceUpdateStoreLink(config->v_core_popupUpdate_url_store_android, engine::Device::AppId()),
                Vantor::VDeviceInfoRepo::Language());
    // Reached only after Show, so the early exits above leave Shown() as it was.
    g_shown = popup;
    TH_LOG_INFO("Vantor: update prompt shown (", form == Vantor::ForceUpdateForm::OkOnly ? "must" : "may", " update)");
}
