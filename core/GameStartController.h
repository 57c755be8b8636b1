#pragma once
// The start-up scene's controller: sets the engine up and loads the room table, the record and the
// string table when created; on its first frame asks for consent, and once consent answered fills
// the loading bar (from kBarStart by kBarStep every loading time / 100 of real time), holds the full
// bar for kFullBarSeconds and loads "GameScene", behind an app-open ad when showOpenAdAtStart is on.
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"

namespace engine {
class Slider;
}

class GameStartController : public engine::Behaviour {
public:
    TH_COMPONENT(GameStartController)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr int kTargetFrameRate = 60;
    static constexpr int kTweenCapacity = 3000;
    static constexpr int kSequenceCapacity = 1000;
    static constexpr float kBarStart = 0.1f;
    static constexpr double kBarStep = 1.0 / 110.0;
    static constexpr float kLoadingTime = 2.0f;  // DoLoading's time: a step every 0.02 s
    static constexpr double kFullBarSeconds = 1.0;
    // Screen height / width from which the start-up canvases match height.
    static constexpr float kTallScreenRatio = 1.7777778f;

    engine::Ref<engine::Slider> loading;  // the loading bar, 0 to 1

    void LoadSceneGamePlay();
    // The loading-bar routine, in real time: each step comes `time` / 100 seconds after the previous
    // one was due, so a slow frame catches up instead of stretching the bar.
    engine::Routine DoLoading(float time);
    // Match height (1) on screens at least kTallScreenRatio tall, else width (0), when this object
    // carries a canvas.
    void ResetUI();

    float barValue() const { return static_cast<float>(bar_); }
    bool loadingStarted() const { return loadingStarted_; }
    bool gameSceneRequested() const { return gameSceneRequested_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetBar(double value);
    // Either consent callback: starts the bar once.
    void StartLoading();

    double bar_ = 0;
    bool loadingStarted_ = false;
    bool gameSceneRequested_ = false;
};
