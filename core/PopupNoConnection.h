#pragma once
// The no-connection notice: a panel with a message and an OK button. It shows and closes with the
// popups' standard animations (scale 0.85 -> 1 with an out-back ease, then 1 -> 0.8), and allows
// closing once it has fully shown.
#include "core/PopupBase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"

class PopupNoConnection : public PopupBase {
public:
    TH_COMPONENT(PopupNoConnection)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kShowFrom = 0.85f;
    static constexpr float kHideTo = 0.8f;
    static constexpr float kAnimationSeconds = 0.25f;

    // The part that scales; the popup's own object when unset.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Button> closeButton;

    void Show() override;
    void Close(bool forceDestroying) override;

protected:
    void OnCreate() override;

private:
    engine::SceneObject* Panel() const;
    bool hiding_ = false;
    bool hideForDestroy_ = false;
};
