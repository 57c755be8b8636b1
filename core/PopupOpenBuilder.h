#pragma once
// A fluent open request for a popup:
//   PopupSystem::GetOpenBuilder().SetType(PopupType::PopupHint)
//       .SetCurrentPopupBehaviour(CurrentPopupBehaviour::HideTemporary).Open<PopupHint>();
// The typed Open<M> pauses the game first (only when the type has a template); the untyped Open does not.
#include <functional>

#include "core/CurrentPopupBehaviour.h"
#include "core/GameManager.h"
#include "core/PopupType.h"
#include "engine/scene/Object.h"

class PopupBase;
class PopupSystem;

class PopupOpenBuilder {
public:
    // Bound to `system`; the default back action closes the top popup of that system.
    explicit PopupOpenBuilder(PopupSystem* system);

    PopupType type = PopupType::None;
    CurrentPopupBehaviour currentPopupBehaviour = CurrentPopupBehaviour::Close;
    bool backgroundEffectEnabled = true;
    bool cancelable = true;
    std::function<void()> backBlockerEvent;
    float delayTime = 0;
    engine::Ref<PopupSystem> popupSystem;

    PopupOpenBuilder& SetType(PopupType value);
    PopupOpenBuilder& SetCurrentPopupBehaviour(CurrentPopupBehaviour value);
    PopupOpenBuilder& SetBackgroundEffectEnabled(bool value);
    PopupOpenBuilder& SetBackBlockerEvent(std::function<void()> value);
    PopupOpenBuilder& SetDelayTime(float seconds);
    PopupOpenBuilder& SetCancelable(bool value);

    // Opens with the blocker; returns the popup or null. Does not pause.
    PopupBase* Open() const;

    // Pauses the game, then opens; null when the popup is not an M. A type without a template logs
    // an error and neither pauses nor opens.
    template <class M>
    M* Open(bool blockActive = true) const {
        if (!CanOpen()) return nullptr;
        GameManager::SwitchGameState(::GameState::Pause);
        return dynamic_cast<M*>(OpenWithBlocker(blockActive));
    }

private:
    // The system exists and has a template for the type (logs the error otherwise).
    bool CanOpen() const;
    PopupBase* OpenWithBlocker(bool showBlocker) const;
};
