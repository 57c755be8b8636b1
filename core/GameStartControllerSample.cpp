/*
 * Drives a start-up screen with a loading bar and two buttons. OnCreate applies the display,
 * tween, language and canvas settings, and OnStart puts the bar at its start value. DoLoading, run
 * as a routine, fills the bar in real time and then loads the game scene, while ActiveButtons
 * hides the bar and brings in the buttons. Both loading and button references may be empty.
 */
#include "core/GameStartControllerSample.h"

#include <algorithm>

#include "core/AppDisplaySettings.h"
#include "core/CustomLocalization.h"
#include "core/GameStartController.h"
#include "core/LoadSceneUtility.h"
#include "core/UIManager.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

void GameStartControllerSample::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("btnPlay", btnPlay);
    visitor.Field("btnPolicy", btnPolicy);
    visitor.Field("loading", loading);
    visitor.Field("nativeAdParent", nativeAdParent);
    visitor.Field("animLogoRectTransform", animLogoRectTransform);
}

void GameStartControllerSample::OnCreate() {
    AppDisplaySettings::vSyncCount = 0;
    AppDisplaySettings::targetFrameRate = GameStartController::kTargetFrameRate;
    engine::TweenManager::Get().SetCapacity(GameStartController::kTweenCapacity, GameStartController::kSequenceCapacity);
    CustomLocalization::Load();
    UIManager::ApplyScreenMatch(gameObject()->GetComponent<engine::Canvas>());
}

void GameStartControllerSample::OnStart() { SetBar(GameStartController::kBarStart); }

void GameStartControllerSample::SetBar(double value) {
    // The value is kept in bar_ even without a slider, because DoLoading's loop ends on bar_ and
    // would otherwise not finish.
    bar_ = std::clamp(value, 0.0, 1.0);
    if (engine::Slider* slider = loading.get()) slider->SetValue(static_cast<float>(bar_));
}

void GameStartControllerSample::ActiveButtons() {
    if (engine::Slider* slider = loading.get()) slider->gameObject()->SetActive(false);
    const std::pair<engine::Button*, float> buttons[] = {{btnPlay.get(), kPlayButtonScale},
                                                         {btnPolicy.get(), kPolicyButtonScale}};
    for (const auto& [button, scale] : buttons) {
        if (!button) continue;
        engine::SceneObject* object = button->gameObject();
        object->SetActive(true);
        // Scale starts at zero so that the tween grows the button to its own final size; a
        // repeated call plays the growth again.
        object->SetLocalScale({0, 0, 0});
        engine::Tween::Scale(object, scale, kButtonShowSeconds);
    }
}

engine::Routine GameStartControllerSample::DoLoading(float time) {
    const double interval = time / 100.0;
    // An absolute deadline moved on by one interval per step, so late frames do not add up.
    double due = engine::time::RealNow();
    int steps = 0;
    const double start = bar_;
    // The tolerance absorbs rounding, so a sum landing a hair below 1 still ends the loop.
    while (bar_ < 1.0 - 1e-9) {
        ++steps;
        // Computed from the step count instead of adding to bar_: from 0.1, 99 steps of 1/110 add
        // 0.9 and reach 1.
        SetBar(start + steps * GameStartController::kBarStep);
        due += interval;
        const double wait = due - engine::time::RealNow();
        // With time 2 the interval is 0.02 s. If the first wait ends at 0.05 s, the second step,
        // due at 0.04, goes on at once and the third waits 0.01 s until 0.06.
        if (wait > 1e-9) co_await engine::RealSeconds(wait);
    }
    SetBar(1.0);
    co_await engine::RealSeconds(GameStartController::kFullBarSeconds);
    LoadSceneGamePlay();
}

void GameStartControllerSample::LoadSceneGamePlay() { LoadSceneUtility::LoadScene(LoadSceneUtility::GameSceneName); }
