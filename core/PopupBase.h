#pragma once
// Base of every popup. A popup shows through Show() (its show animation, at whose end it sets
// canClose), closes through Close() (its hide animation, then the base terminates it) and asks the
// popup system to close it through CloseInternal(). Termination destroys or hides the object, tells
// the popup system, and, when the popup is destroyed (closed for good), runs OnCloseEvent.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/CurrencyInfo.h"
#include "core/PopupType.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
namespace net {
class AsyncRequest;
struct HttpRequest;
struct HttpResponse;
}  // namespace net
}  // namespace engine

class PopupBase : public engine::Behaviour {
public:
    CurrencyInfo info;
    // Hooks for the popups' own animations; the framework raises none of them.
    std::function<void()> PostAnimateShowEvent;
    std::function<void()> PreAnimateHideEvent;
    std::function<void()> PostAnimateHideEvent;
    // Runs once when the popup is closed for good (not when HideTemporary only hides it).
    std::function<void()> OnCloseEvent;
    // Raised by the popups themselves (accept / deny buttons).
    std::function<void(const std::any&)> AcceptEvent;
    std::function<void(const std::any&)> DenyEvent;
    // Overwritten by the open request.
    bool cancelable = true;
    // Set by the popup itself, normally when its show animation ends.
    bool canClose = false;
    PopupType type = PopupType::None;

    // Own object and canvas group (null when it has none), taken when the component is created.
    engine::SceneObject* cachedTransform() const;
    engine::CanvasGroup* canvasGroup() const;

    virtual bool CanClose() const { return canClose && cancelable; }
    virtual void Show() {}
    // The base terminates at once; popups with a hide animation play it first, then call the base.
    virtual void Close(bool forceDestroying);
    // What the popup's own close button does: asks the popup system to close the top popup.
    virtual void CloseInternal();

    // Destroys (forceDestroying) or deactivates the object, tells the popup system, then runs
    // OnCloseEvent when destroyed. A popup terminates for good once; later calls do nothing.
    void TerminateInternal(bool forceDestroying);

    // While the object is active: runs the action at the end of this frame (or after the given wait).
    void DelayDo(std::function<void()> action);
    void DelayDo(engine::WaitAwaiter wait, std::function<void()> action);
    // While active: asks the condition once per frame, at the end of the frame, until it is false,
    // then runs the action.
    void LoopDelayDo(std::function<bool()> condition, std::function<void()> action);

    // While active: sends the request off the main thread and hands the answer to the action on a
    // later frame: the body (empty when no answer came; the failure is logged), or in the second
    // form the whole response. A popup closed (hidden or destroyed) before the answer stops the
    // request and gets no callback. Returns the routine (none when the popup is inactive).
    engine::RoutineHandle StartWebRequest(engine::net::HttpRequest request, std::function<void(const std::string&)> action);
    engine::RoutineHandle StartWebRequest(engine::net::HttpRequest request,
                                          std::function<void(const engine::net::HttpResponse&)> action);

    void Fields(engine::FieldVisitor& visitor) override { PopupFields(visitor); }

protected:
    void OnCreate() override;
    void PopupFields(engine::FieldVisitor& visitor);

private:
    engine::Routine AfterWait(engine::WaitAwaiter wait, std::function<void()> action);
    engine::Routine WhileThenDo(std::function<bool()> condition, std::function<void()> action);
    engine::Routine AwaitAnswer(std::unique_ptr<engine::net::AsyncRequest> request,
                                std::function<void(const engine::net::HttpResponse&)> action);

    engine::Ref<engine::CanvasGroup> canvasGroup_;
    bool terminated_ = false;
};
