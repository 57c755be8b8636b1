#pragma once
// The popup manager: popups open from templates registered by PopupType, stack up, and close
// top-first. A full-screen blocker sits directly below the top popup (a tap on it, or the back key,
// runs the top popup's back action: by default closing it when it allows it), a background effect
// shows behind the popups, and the popup layer (popupCamera) shows while popups are up.
//
// Opening applies the request's CurrentPopupBehaviour to the popup on top: KeepShowing leaves it,
// HideTemporary hides it until the popups above it close (then it shows again, its Show() replayed),
// Close closes it for good. The framework does not restore the game state: a typed open pauses, and
// popups or their openers resume play themselves (usually in OnCloseEvent).
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/BlockingImage.h"
#include "core/CurrentPopupBehaviour.h"
#include "core/PopupBackgroundEffect.h"
#include "core/PopupInfo.h"
#include "core/PopupOpenBuilder.h"
#include "core/PopupType.h"
#include "core/PopupTypeTemplatePair.h"
#include "core/SingletonComponent.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/UiEvent.h"

class PopupBase;

class PopupSystem : public SingletonComponent<PopupSystem> {
public:
    TH_COMPONENT(PopupSystem)
    void Fields(engine::FieldVisitor& visitor) override;

    // The layer that draws the popups (the popup canvas); shown while popups are up.
    engine::Ref<engine::SceneObject> popupCamera;
    engine::Ref<PopupBackgroundEffect> bgEffect;
    engine::Ref<BlockingImage> backBlocker;
    // Parent of the popup instances and of the blocker.
    engine::Ref<engine::SceneObject> rootTransform;
    // Add-on layer; its first child holds the toast.
    engine::Ref<engine::SceneObject> addOnTransform;
    // The open popups, the top one last.
    std::vector<PopupInfo> popupInfoStack;
    // Authored: the template of each popup type (unique types; a duplicate is logged and skipped).
    std::vector<PopupTypeTemplatePair> popupList;

    engine::UiEvent<PopupBase*> ShowPopupEvent;
    engine::UiEvent<PopupBase*> ClosePopupEvent;
    engine::UiEvent<> ClearPopupEvent;
    engine::UiEvent<PopupType> PlaySFXOnShowEvent;
    engine::UiEvent<PopupType> PlaySFXOnCloseEvent;

    // A new open request bound to Instance().
    static PopupOpenBuilder GetOpenBuilder();

    // Opens the request's popup: see the class comment; null (logged) when the type has no template.
    // With a delay the popup exists and is stacked at once but shows `delayTime` seconds later, unless
    // it was closed, hidden or destroyed meanwhile.
    PopupBase* Open(const PopupOpenBuilder& request, bool showBlocker);
    // The older open calls: the popup's cancelable is left alone, the blocker always shows.
    PopupBase* ShowPopup(PopupType type, CurrentPopupBehaviour behaviour, bool exitByBackBlocker,
                         bool enableBackgroundEffect, float delayTime);
    PopupBase* ShowPopup(PopupType type, CurrentPopupBehaviour behaviour, std::function<void()> backBlockerPressedEvent,
                         bool enableBackgroundEffect, float delayTime);

    // Closes the top popup when its CanClose() allows it; the one below shows again.
    void ClosePopup();
    // Closes the popup without touching the stack.
    void ClosePopup(PopupBase* popup, bool forceDestroying);
    // Closes every stacked popup top-down whatever CanClose says, empties the stack, fades the effect out.
    void CloseAllPopups();
    // The same with the effect switched off at once.
    void CloseAllPopupsImmediately();
    bool IsShowingPopup() const { return !popupInfoStack.empty(); }
    void ForceBackgroundEffectActive(bool flag);
    void SetBackBlockerPressedEventOfCurrentPopup(std::function<void()> action);
    // Called by every popup that terminates, also when it is only hidden.
    void OnPopupTerminate();

    // Whether the type has a template; logs the error when it has none.
    bool CheckTemplate(PopupType type) const;
    bool HasTemplate(PopupType type) const { return popupTable.count(type) > 0; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct OpenOptions {
        PopupType type = PopupType::None;
        CurrentPopupBehaviour behaviour = CurrentPopupBehaviour::Close;
        bool backgroundEffectEnabled = true;
        bool setCancelable = false;
        bool cancelable = true;
        std::function<void()> backAction;
        float delayTime = 0;
        bool showBlocker = true;
        bool armBlockerBeforePush = false;
    };
    PopupBase* OpenPopup(OpenOptions options);
    void ApplyBehaviourToTop(CurrentPopupBehaviour behaviour);
    void ArmBlocker(int siblingIndex, bool active, std::function<void()> action);
    void ShowDelayed(engine::Ref<PopupBase> popup, bool backgroundEffectEnabled);
    void CloseAll(bool immediately);
    void SetEffect(bool flag);
    void SetLayerActive(bool active);
    int RootChildCount() const;

    std::map<PopupType, engine::TemplateRef> popupTable;
};
