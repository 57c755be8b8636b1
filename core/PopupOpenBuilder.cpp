/*
 * Collects the settings of one open request and hands them to the popup system. The setters return
 * the builder itself so calls can be chained, and nothing opens until an Open call. The system is
 * held through a Ref, so a builder that outlives it logs an error and opens nothing.
 */
#include "core/PopupOpenBuilder.h"

#include "core/PopupSystem.h"
#include "engine/log/Log.h"

PopupOpenBuilder::PopupOpenBuilder(PopupSystem* system) : popupSystem(system) {
    // The action is copied into the popup's stack entry and may run much later, so it captures a
    // Ref and does nothing once the system is gone.
    engine::Ref<PopupSystem> bound(system);
    backBlockerEvent = [bound] {
        if (PopupSystem* s = bound.get()) s->ClosePopup();
    };
}

PopupOpenBuilder& PopupOpenBuilder::SetType(PopupType value) {
    type = value;
    return *this;
}
PopupOpenBuilder& PopupOpenBuilder::SetCurrentPopupBehaviour(CurrentPopupBehaviour value) {
    currentPopupBehaviour = value;
    return *this;
}
PopupOpenBuilder& PopupOpenBuilder::SetBackgroundEffectEnabled(bool value) {
    backgroundEffectEnabled = value;
    return *this;
}
// Replaces the default close. With an empty function the back key closes nothing.
PopupOpenBuilder& PopupOpenBuilder::SetBackBlockerEvent(std::function<void()> value) {
    backBlockerEvent = std::move(value);
    return *this;
}
PopupOpenBuilder& PopupOpenBuilder::SetDelayTime(float seconds) {
    delayTime = seconds;
    return *this;
}
PopupOpenBuilder& PopupOpenBuilder::SetCancelable(bool value) {
    cancelable = value;
    return *this;
}

PopupBase* PopupOpenBuilder::Open() const { return OpenWithBlocker(true); }

// The typed Open calls this before it pauses, so a request without a system or template does not
// leave the game paused.
bool PopupOpenBuilder::CanOpen() const {
    PopupSystem* system = popupSystem.get();
    if (!system) {
        engine::log::Error("PopupOpenBuilder: the popup system is gone; " + PopupTypeName(type) + " does not open");
        return false;
    }
    return system->CheckTemplate(type);
}

PopupBase* PopupOpenBuilder::OpenWithBlocker(bool showBlocker) const {
    // Checked again because the untyped Open comes here without passing CanOpen.
    PopupSystem* system = popupSystem.get();
    if (!system) {
        engine::log::Error("PopupOpenBuilder: the popup system is gone; " + PopupTypeName(type) + " does not open");
        return nullptr;
    }
    return system->Open(*this, showBlocker);
}
