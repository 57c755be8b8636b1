#pragma once
// The energy refill countdown: started by OnCountDownTimer and stopped by OnStopCountDown on the
// event bus; while it runs it shows the time left as "mm:ss" and, at zero, adds one energy, raises
// OnUpdateUIEnergy and stops with the zero text shown. Each run after the first lasts 5 s. It
// leaves the bus when it is destroyed.
#include "core/QDEventDispatcher.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

class Timer : public engine::Behaviour {
public:
    TH_COMPONENT(Timer)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kRunSeconds = 5;

    engine::Ref<engine::Text> timerText;
    float remainingTime = kRunSeconds;  // the first run's length is set in the scene
    bool _isCountingDown = false;

    void StartCountDown();
    void StopCountDown();
    // "01:15" for 75.4 s: whole minutes and the whole seconds left of them.
    static std::string Format(float seconds);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    QDEventDispatcher::Callback onStart_;
    QDEventDispatcher::Callback onStop_;
};
