/*
 * Creates popups from templates and keeps them in a stack whose last entry is the top popup. Each
 * open goes through OpenPopup: build, apply the behaviour to the old top, push the entry, then
 * show now or after a delay. ClosePopup pops the top and brings back the one below, while
 * OnPopupTerminate moves the blocker or hides the layers once a popup has really ended. The
 * blocker's place comes from the child count of rootTransform, so sibling order and stack order
 * must stay in step.
 */
#include "core/PopupSystem.h"

#include <algorithm>

#include "core/ExecuteUtility.h"
#include "core/PopupBase.h"
// Every component type the popup templates use registers wherever the popup system is linked in.
#include "core/PopupBlurEffect.h"
#include "core/PopupDarkEffect.h"
#include "core/PopupLiteMessage.h"
#include "core/PopupNoConnection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

void PopupSystem::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("popupCamera", popupCamera);
    visitor.Field("bgEffect", bgEffect);
    visitor.Field("backBlocker", backBlocker);
    visitor.Field("rootTransform", rootTransform);
    visitor.Field("addOnTransform", addOnTransform);
    visitor.Field("popupList", popupList);
}

PopupOpenBuilder PopupSystem::GetOpenBuilder() { return PopupOpenBuilder(Instance()); }

void PopupSystem::OnCreate() {
    SingletonComponent<PopupSystem>::OnCreate();
    if (IsDestroyed()) return;  // a second popup system removes itself
    engine::SceneObject* root = rootTransform.get();
    if (BlockingImage* blocker = backBlocker.get()) {
        // ArmBlocker places the blocker by sibling index among the root's children, which works
        // only if it is a child of the root itself.
        if (root && blocker->gameObject()->parent() != root) blocker->gameObject()->SetParent(root, false);
        blocker->gameObject()->SetActive(false);
    }
    for (const PopupTypeTemplatePair& pair : popupList) {
        if (pair.popupTemplate.empty()) {
            engine::log::Error("PopupSystem: " + PopupTypeName(pair.type) + " is listed without a template; skipped");
            continue;
        }
        // emplace does not overwrite, so for a type listed twice the first template stays and
        // .second is false.
        if (!popupTable.emplace(pair.type, pair.popupTemplate).second)
            engine::log::Error("PopupSystem: " + PopupTypeName(pair.type) + " is listed twice; " +
                               pair.popupTemplate.text() + " is skipped, " + popupTable[pair.type].text() +
                               " stays");
    }
    if (engine::SceneObject* camera = popupCamera.get()) camera->SetActive(false);
    if (engine::SceneObject* layer = addOnTransform.get()) layer->SetActive(false);
}

void PopupSystem::OnUpdate() {
    // The back key acts as a tap on the blocker; the screens under the popups do not see it.
    engine::Input& input = engine::Input::Get();
    // With no popup open the key is left unused, so other code can still react to it.
    if (popupInfoStack.empty() || !input.GetKeyDown(engine::Key::Escape)) return;
    input.UseKey(engine::Key::Escape);
    // Copied, because the action may close the popup and so destroy the stack entry that holds the
    // original.
    std::function<void()> action = popupInfoStack.back().backBlockerPressedEvent;
    if (action) action();
}

bool PopupSystem::CheckTemplate(PopupType type) const {
    if (HasTemplate(type)) return true;
    engine::log::Error("PopupSystem: no template is registered for " + PopupTypeName(type) + "; nothing opens");
    return false;
}

PopupBase* PopupSystem::Open(const PopupOpenBuilder& request, bool showBlocker) {
    OpenOptions options;
    options.type = request.type;
    options.behaviour = request.currentPopupBehaviour;
    options.backgroundEffectEnabled = request.backgroundEffectEnabled;
    options.setCancelable = true;
    options.cancelable = request.cancelable;
    options.backAction = request.backBlockerEvent;
    options.delayTime = request.delayTime;
    options.showBlocker = showBlocker;
    return OpenPopup(std::move(options));
}

PopupBase* PopupSystem::ShowPopup(PopupType type, CurrentPopupBehaviour behaviour, bool exitByBackBlocker,
                                  bool enableBackgroundEffect, float delayTime) {
    // Stays empty when exitByBackBlocker is false. OnUpdate then still uses up the back key but
    // runs nothing.
    std::function<void()> back;
    if (exitByBackBlocker) {
        engine::Ref<PopupSystem> self(this);
        back = [self] {
            if (PopupSystem* s = self.get()) s->ClosePopup();
        };
    }
    return ShowPopup(type, behaviour, std::move(back), enableBackgroundEffect, delayTime);
}

PopupBase* PopupSystem::ShowPopup(PopupType type, CurrentPopupBehaviour behaviour,
                                  std::function<void()> backBlockerPressedEvent, bool enableBackgroundEffect,
                                  float delayTime) {
    OpenOptions options;
    options.type = type;
    options.behaviour = behaviour;
    options.backgroundEffectEnabled = enableBackgroundEffect;
    options.backAction = std::move(backBlockerPressedEvent);
    options.delayTime = delayTime;
    options.showBlocker = true;
    options.armBlockerBeforePush = true;
    return OpenPopup(std::move(options));
}

// The order of the steps matters. The new popup is built before the old top is touched, so a
// failed build leaves the open popups as they were. The old top is handled before the push, while
// it is still the last entry.
PopupBase* PopupSystem::OpenPopup(OpenOptions options) {
    if (!CheckTemplate(options.type)) return nullptr;
    const engine::TemplateRef& tpl = popupTable.at(options.type);
    engine::TemplateResult built = tpl.Instantiate(rootTransform.get());
    if (!built) {
        engine::log::Error("PopupSystem: " + PopupTypeName(options.type) + " did not build from " + tpl.text());
        return nullptr;
    }
    PopupBase* popup = built.object->GetComponent<PopupBase>();
    if (!popup) {
        engine::log::Error("PopupSystem: " + tpl.text() + " has no popup component on its root; " +
                           PopupTypeName(options.type) + " does not open");
        // The object was already built under the root, so it must be destroyed or it would stay
        // there without a stack entry.
        engine::SceneObject::Destroy(built.object);
        return nullptr;
    }
    engine::SceneObject* object = popup->gameObject();
    // The blocker index below is counted from the end of the root's children, so the new popup has
    // to be the last one.
    object->SetAsLastSibling();
    popup->type = options.type;
    if (options.setCancelable) popup->cancelable = options.cancelable;
    const bool delayed = options.delayTime > 0;
    // A delayed popup is built and stacked now but kept inactive until ShowDelayed runs.
    if (delayed) object->SetActive(false);

    SetLayerActive(true);
    ShowPopupEvent.Invoke(popup);
    ApplyBehaviourToTop(options.behaviour);
    // A top popup that terminated at once above found an empty stack and hid the layer.
    SetLayerActive(true);

    // Count - 2 is the place just below the last child. With children blocker, A and the new B,
    // the count is 3 and the index 1, which gives A, blocker, B.
    if (options.armBlockerBeforePush) ArmBlocker(RootChildCount() - 2, true, options.backAction);
    PopupInfo entry;
    entry.type = options.type;
    entry.instance = popup;
    entry.enableBackgroundEffect = options.backgroundEffectEnabled;
    entry.backBlockerPressedEvent = options.backAction;
    entry.pendingShow = delayed;
    popupInfoStack.push_back(std::move(entry));

    // Show and the event listeners can run code that destroys the popup. Returning through the Ref
    // then gives null instead of a dangling pointer.
    engine::Ref<PopupBase> ref(popup);
    if (delayed) {
        const bool effect = options.backgroundEffectEnabled;
        ExecuteUtility::ExecuteAfterSeconds(this, options.delayTime, [this, ref, effect] { ShowDelayed(ref, effect); });
    } else {
        object->SetActive(true);
        popup->Show();
        SetEffect(options.backgroundEffectEnabled);
        PlaySFXOnShowEvent.Invoke(options.type);
    }
    // Runs after Show, so it replaces whatever Show did to the blocker, while the ShowPopup path
    // armed it earlier and keeps such changes. For a delayed popup the blocker is armed at once,
    // before the popup is visible.
    if (!options.armBlockerBeforePush) ArmBlocker(RootChildCount() - 2, options.showBlocker, options.backAction);
    return ref.get();
}

void PopupSystem::ApplyBehaviourToTop(CurrentPopupBehaviour behaviour) {
    if (popupInfoStack.empty()) return;
    switch (behaviour) {
        case CurrentPopupBehaviour::KeepShowing: return;
        case CurrentPopupBehaviour::HideTemporary: {
            // Cancels a delayed show that is still waiting, or the timer would bring the popup up
            // although another one now covers it. The entry stays stacked so that ClosePopup can
            // show it again.
            popupInfoStack.back().pendingShow = false;
            if (PopupBase* top = popupInfoStack.back().instance.get()) top->Close(false);
            return;
        }
        case CurrentPopupBehaviour::Close: {
            // The entry is removed before Close, so an OnPopupTerminate called from within Close
            // sees the stack without this popup. The Ref is copied first because pop_back destroys
            // the entry.
            engine::Ref<PopupBase> top = popupInfoStack.back().instance;
            popupInfoStack.pop_back();
            if (PopupBase* popup = top.get()) popup->Close(true);
            return;
        }
    }
}

void PopupSystem::ShowDelayed(engine::Ref<PopupBase> ref, bool backgroundEffectEnabled) {
    PopupBase* popup = ref.get();
    if (!popup) return;
    // Looks the popup up again, since the stack may have changed during the delay. A missing entry
    // or a cleared pendingShow means it was closed, hidden or already shown.
    auto entry = std::find_if(popupInfoStack.begin(), popupInfoStack.end(),
                              [popup](const PopupInfo& info) { return info.instance.get() == popup; });
    if (entry == popupInfoStack.end() || !entry->pendingShow) return;
    entry->pendingShow = false;
    // Copied before Show, which may change the stack and make the iterator invalid.
    const PopupType type = entry->type;
    popup->gameObject()->SetActive(true);
    popup->Show();
    SetEffect(backgroundEffectEnabled);
    PlaySFXOnShowEvent.Invoke(type);
}

// Removes the top entry and restores the state of the one below: its visibility, back action and
// background effect. It does not hide the popup layer when the stack runs empty; OnPopupTerminate
// does, so a closing animation can still be seen.
void PopupSystem::ClosePopup() {
    if (popupInfoStack.empty()) return;
    // An entry whose popup no longer exists skips the CanClose check and the close events, but is
    // still popped so that the one below can return.
    PopupBase* popup = popupInfoStack.back().instance.get();
    if (popup && !popup->CanClose()) return;
    // Copied and popped before the events and Close run, so code called from them already finds
    // the popup below on top.
    const PopupInfo closing = popupInfoStack.back();
    popupInfoStack.pop_back();
    if (popup) {
        ClosePopupEvent.Invoke(popup);
        popup->Close(true);
        PlaySFXOnCloseEvent.Invoke(closing.type);
    }
    if (!popupInfoStack.empty()) {
        // A copy, because Show may change the stack while the entry's values are still needed
        // below.
        const PopupInfo below = popupInfoStack.back();
        if (PopupBase* next = below.instance.get()) {
            // Only an inactive popup is shown again: one hidden by HideTemporary or one still
            // waiting for its delay. One left visible by KeepShowing does not replay its Show.
            if (!next->gameObject()->activeSelf()) {
                // The popup is shown now, so a delay still running must not show it a second time.
                popupInfoStack.back().pendingShow = false;
                next->gameObject()->SetActive(true);
                next->Show();
            }
        }
        if (BlockingImage* blocker = backBlocker.get()) blocker->PointerDownAction = below.backBlockerPressedEvent;
        SetEffect(below.enableBackgroundEffect);
    } else {
        ClearPopupEvent.Invoke();
        SetEffect(false);
    }
}

void PopupSystem::ClosePopup(PopupBase* popup, bool forceDestroying) {
    if (popup) popup->Close(forceDestroying);
}

void PopupSystem::CloseAllPopups() { CloseAll(false); }

void PopupSystem::CloseAllPopupsImmediately() { CloseAll(true); }

void PopupSystem::CloseAll(bool immediately) {
    // Works on a copy, since a closing popup may run code that changes the stack during the loop.
    // Reverse order closes the top popup first.
    const std::vector<PopupInfo> open = popupInfoStack;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (PopupBase* popup = it->instance.get()) popup->Close(true);
    popupInfoStack.clear();
    // The blocker is switched off after the loop because popups that terminate during it still
    // find a filled stack, and OnPopupTerminate then arms the blocker again.
    if (BlockingImage* blocker = backBlocker.get()) {
        blocker->gameObject()->SetActive(false);
        blocker->PointerDownAction = nullptr;
    }
    if (PopupBackgroundEffect* effect = bgEffect.get()) {
        if (immediately)
            effect->SetActiveImmediately(false);
        else
            effect->SetActive(false);
    }
}

void PopupSystem::ForceBackgroundEffectActive(bool flag) { SetEffect(flag); }

void PopupSystem::SetBackBlockerPressedEventOfCurrentPopup(std::function<void()> action) {
    if (popupInfoStack.empty()) return;
    // The action is kept in two places: the back key reads the stack entry and a tap reads the
    // blocker. Both must change together.
    popupInfoStack.back().backBlockerPressedEvent = action;
    if (BlockingImage* blocker = backBlocker.get()) blocker->PointerDownAction = std::move(action);
}

void PopupSystem::OnPopupTerminate() {
    // With children A, blocker and the terminating B, the count is 3 and the index 0, which gives
    // blocker, A, B: the blocker is now directly below A. With two children the result would be
    // -1, so it is clamped to 0.
    if (!popupInfoStack.empty()) {
        // The terminating popup is still a child until the end of the frame.
        ArmBlocker(std::max(RootChildCount() - 3, 0), true, popupInfoStack.back().backBlockerPressedEvent);
        return;
    }
    if (BlockingImage* blocker = backBlocker.get()) {
        blocker->gameObject()->SetActive(false);
        blocker->PointerDownAction = nullptr;
    }
    SetLayerActive(false);
    // The toast lives in this layer, so one that is still showing disappears with the last popup.
    if (engine::SceneObject* layer = addOnTransform.get()) layer->SetActive(false);
}

void PopupSystem::ArmBlocker(int siblingIndex, bool active, std::function<void()> action) {
    BlockingImage* blocker = backBlocker.get();
    if (!blocker) return;
    // Clamped because the callers subtract from the child count, which is 0 without a root: 0 - 2
    // would give -2.
    blocker->gameObject()->SetSiblingIndex(std::max(siblingIndex, 0));
    blocker->gameObject()->SetActive(active);
    blocker->PointerDownAction = std::move(action);
}

void PopupSystem::SetEffect(bool flag) {
    if (PopupBackgroundEffect* effect = bgEffect.get()) effect->SetActive(flag);
}

void PopupSystem::SetLayerActive(bool active) {
    if (engine::SceneObject* camera = popupCamera.get()) camera->SetActive(active);
}

// Counts the blocker and inactive popups too, so the index arithmetic of the callers includes
// them.
int PopupSystem::RootChildCount() const {
    const engine::SceneObject* root = rootTransform.get();
    return root ? static_cast<int>(root->childCount()) : 0;
}
