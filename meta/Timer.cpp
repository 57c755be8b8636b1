/*
 * Counts frame time down and grants one energy at the end. The bus callbacks registered in OnStart
 * only switch the counting flag and the text's visibility; the counting itself happens in
 * OnUpdate. Stopping keeps remainingTime, so the next start resumes from there, and a finished run
 * sets it back to kRunSeconds.
 */
#include "meta/Timer.h"

#include <cmath>
#include <cstdio>

#include "core/PlayerData.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneObject.h"

void Timer::Fields(engine::FieldVisitor& v) {
    v.Field("timerText", timerText);
    v.Field("remainingTime", remainingTime);
}

void Timer::OnStart() {
    engine::Ref<Timer> self(this);
    onStart_ = QDEventDispatcher::Register(QDEventId::OnCountDownTimer, [self](const std::any&) {
        if (Timer* timer = self.get()) timer->StartCountDown();
    });
    onStop_ = QDEventDispatcher::Register(QDEventId::OnStopCountDown, [self](const std::any&) {
        if (Timer* timer = self.get()) timer->StopCountDown();
    });
}

void Timer::OnDestroy() {
    // The handles are empty if OnStart never ran, and then there is nothing to remove.
    if (onStart_) QDEventDispatcher::Remove(QDEventId::OnCountDownTimer, onStart_);
    if (onStop_) QDEventDispatcher::Remove(QDEventId::OnStopCountDown, onStop_);
    onStart_.reset();
    onStop_.reset();
}

void Timer::StartCountDown() {
    _isCountingDown = true;
    if (engine::Text* text = timerText.get()) text->gameObject()->SetActive(true);
}

void Timer::StopCountDown() {
    _isCountingDown = false;
    if (engine::Text* text = timerText.get()) text->gameObject()->SetActive(false);
}

std::string Timer::Format(float seconds) {
    // Both casts cut toward zero, so 59.9 shows "00:59" and a last frame ending at -0.02 shows
    // "00:00".
    const int minutes = static_cast<int>(seconds / 60);
    const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

void Timer::OnUpdate() {
    if (!_isCountingDown) return;
    remainingTime -= static_cast<float>(engine::World::Current().time().deltaTime);
    if (engine::Text* text = timerText.get()) text->text = Format(remainingTime);
    if (remainingTime > 0) return;
    if (PlayerData* data = PlayerData::current.get()) data->AddEnergyPlay(1);
    // Raised after the energy is added, so listeners that read the record see the new amount; it
    // is raised without a record too.
    QDEventDispatcher::Notify(QDEventId::OnUpdateUIEnergy);
    remainingTime = kRunSeconds;
    _isCountingDown = false;
}
