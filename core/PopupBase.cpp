/*
 * Carries a popup from its close request to its end and runs its delayed work. CloseInternal goes
 * through PopupSystem, while Close leads straight to TerminateInternal, which destroys or hides
 * the object, reports to PopupSystem and then raises the close hook. Delays, condition loops and
 * web requests are routines started on the popup, and each is refused while the object is inactive
 * in the hierarchy.
 */
#include "core/PopupBase.h"

#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "engine/net/AsyncRequest.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void PopupBase::OnCreate() {
    canvasGroup_ = gameObject()->GetComponent<engine::CanvasGroup>();
}

engine::SceneObject* PopupBase::cachedTransform() const { return gameObject(); }

engine::CanvasGroup* PopupBase::canvasGroup() const {
    // Before the first activation the handler has not run yet: look it up directly.
    if (!hasCreated()) return gameObject()->GetComponent<engine::CanvasGroup>();
    return canvasGroup_.get();
}

// Separate from the virtual Fields so that a derived popup's override can still list these two
// beside its own.
void PopupBase::PopupFields(engine::FieldVisitor& visitor) {
    visitor.Field("info", info);
    visitor.Field("cancelable", cancelable);
}

void PopupBase::Close(bool forceDestroying) { TerminateInternal(forceDestroying); }

void PopupBase::CloseInternal() { PopupSystem::Instance()->ClosePopup(); }

void PopupBase::TerminateInternal(bool forceDestroying) {
    if (terminated_ || IsDestroyed()) return;
    if (forceDestroying) {
        // Set before the calls below, so a Close made again from PopupSystem or from OnCloseEvent
        // stops at the guard above. Hiding does not set it, so a hidden popup can still be closed
        // for good later.
        terminated_ = true;
        engine::SceneObject::Destroy(gameObject());
    } else {
        gameObject()->SetActive(false);
    }
    // Reported for hiding as well as destroying, and before the hook, so OnCloseEvent runs after
    // PopupSystem has dealt with the termination.
    PopupSystem::Instance()->OnPopupTerminate();
    if (forceDestroying && OnCloseEvent) {
        // Copied: the callback may reassign the popup's hooks.
        std::function<void()> onClose = OnCloseEvent;
        onClose();
    }
}

void PopupBase::DelayDo(std::function<void()> action) { DelayDo(engine::EndOfFrame(), std::move(action)); }

void PopupBase::DelayDo(engine::WaitAwaiter wait, std::function<void()> action) {
    // An inactive popup drops the action; it is not kept for the next activation.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(AfterWait(std::move(wait), std::move(action)));
}

void PopupBase::LoopDelayDo(std::function<bool()> condition, std::function<void()> action) {
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(WhileThenDo(std::move(condition), std::move(action)));
}

// Parameters are taken by value because they then live in the coroutine's frame; references could
// dangle once the caller has returned.
engine::Routine PopupBase::AfterWait(engine::WaitAwaiter wait, std::function<void()> action) {
    co_await wait;
    if (action) action();
}

// The condition is tested before the first wait. Answers of true, true, false wait for two frame
// ends and then run the action; an empty condition counts as false.
engine::Routine PopupBase::WhileThenDo(std::function<bool()> condition, std::function<void()> action) {
    while (condition && condition()) co_await engine::EndOfFrame();
    if (action) action();
}

engine::RoutineHandle PopupBase::StartWebRequest(engine::net::HttpRequest request,
                                                 std::function<void(const std::string&)> action) {
    return StartWebRequest(std::move(request), [action = std::move(action)](const engine::net::HttpResponse& response) {
        if (response.transportError != engine::net::TransportError::None)
            engine::log::Warning(engine::Str("Popup web request failed: ", engine::net::TransportErrorName(response.transportError),
                                             " (", response.errorText.substr(0, 200), ")"));
        else if (!response.ok)
            engine::log::Warning(engine::Str("Popup web request answered with status ", response.status));
        // Only a transport failure empties the text. A 404 answer is logged, yet its body still
        // reaches the action.
        if (action) action(response.transportError == engine::net::TransportError::None ? response.body : std::string());
    });
}

engine::RoutineHandle PopupBase::StartWebRequest(engine::net::HttpRequest request,
                                                 std::function<void(const engine::net::HttpResponse&)> action) {
    if (!gameObject()->activeInHierarchy()) return {};
    return StartRoutine(AwaitAnswer(std::make_unique<engine::net::AsyncRequest>(std::move(request)), std::move(action)));
}

engine::Routine PopupBase::AwaitAnswer(std::unique_ptr<engine::net::AsyncRequest> request,
                                       std::function<void(const engine::net::HttpResponse&)> action) {
    // Never inside the frame that asked, however fast the answer.
    co_await engine::NextFrame();
    // The predicate borrows a plain pointer while the routine's frame keeps ownership, since the
    // request is needed again for its response.
    engine::net::AsyncRequest* pending = request.get();
    co_await engine::Until([pending] { return pending->IsDone(); });
    if (action) action(request->Response());
}
