#include "core/GameStartController.h"

#include <algorithm>

#include "core/AppDisplaySettings.h"
#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/LoadSceneUtility.h"
#include "core/Model.h"
#include "core/PlayerData.h"
#include "core/RoomDataTable.h"
#include "core/StartupAdCalls.h"
#include "engine/device/Device.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "platform/Haptics.h"
#include "services/TrackerController.h"
#include "services/UMPManager.h"

void GameStartController::Fields(engine::FieldVisitor& visitor) { visitor.Field("loading", loading); }

void GameStartController::OnCreate() {
    AppDisplaySettings::vSyncCount = 0;
    AppDisplaySettings::targetFrameRate = kTargetFrameRate;
    AppDisplaySettings::orientation = ScreenOrientation::Portrait;

    // Recycling and safe mode are how the tween manager always works.
    engine::TweenManager::Get().SetCapacity(kTweenCapacity, kSequenceCapacity);

    // In this order: the record is reconciled with the room table, the string table writes the
    // chosen language into the record.
    RoomDataTable::Instance();
    Model::Instance().Load();
    CustomLocalization::Load();

    ResetUI();
}

void GameStartController::ResetUI() {
    engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) return;
    const float width = static_cast<float>(std::max(1, engine::Device::ScreenWidth()));
    const float height = static_cast<float>(engine::Device::ScreenHeight());
    canvas->matchWidthOrHeight = height / width >= kTallScreenRatio ? 1.0f : 0.0f;
}

void GameStartController::OnStart() {
    SetBar(kBarStart);

    // The analytics gate opens once its dependency check (on the controller's first frame) passes.
    TrackerController::Instance();

    engine::Ref<GameStartController> self(this);
    UMPManager::Instance()->Init(
        [self](bool) {
            if (GameStartController* controller = self.get()) controller->StartLoading();
        },
        [self] {
            if (GameStartController* controller = self.get()) controller->StartLoading();
        });

    AudioManager* audio = AudioManager::Instance();
    if (const auto& record = PlayerData::current) {
        audio->SetMusicEnable(record->settingData.musicState);
        audio->SetEffectEnable(record->settingData.soundState);
    }
    platform::Haptics::Init();
    audio->PlayMusic(AudioClipId::BGMusic, true);
}

void GameStartController::StartLoading() {
    if (loadingStarted_) return;  // the consent flow answers once; a second answer changes nothing
    loadingStarted_ = true;
    StartRoutine(DoLoading(kLoadingTime));
}

void GameStartController::SetBar(double value) {
    bar_ = std::clamp(value, 0.0, 1.0);
    if (engine::Slider* slider = loading.get()) slider->SetValue(static_cast<float>(bar_));
}

engine::Routine GameStartController::DoLoading(float time) {
    const double interval = time / 100.0;
    double due = engine::time::RealNow();
    // Step count, not float sums, decides the end: from kBarStart that is 99 steps.
    int steps = 0;
    const double start = bar_;
    while (bar_ < 1.0 - 1e-9) {
        ++steps;
        SetBar(start + steps * kBarStep);
        due += interval;
        const double wait = due - engine::time::RealNow();
        if (wait > 1e-9) co_await engine::RealSeconds(wait);
    }
    SetBar(1.0);
    co_await engine::RealSeconds(kFullBarSeconds);

    if (!StartupAdCalls::ShowOpenAdAtStart()) {
        LoadSceneGamePlay();
        co_await engine::NextFrame();
        co_return;
    }
    engine::Ref<GameStartController> self(this);
    auto load = [self] {
        if (GameStartController* controller = self.get()) controller->LoadSceneGamePlay();
    };
    StartupAdCalls::ShowAppOpenAd(load, load);
}

void GameStartController::LoadSceneGamePlay() {
    if (gameSceneRequested_) return;  // the game scene is loaded once in a run
    gameSceneRequested_ = true;
    LoadSceneUtility::LoadScene(LoadSceneUtility::GameSceneName);
}
