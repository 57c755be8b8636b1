/*
 * Adds two stove steps to the shared step machinery of the base level and adjusts its throwing and
 * arranging steps to suit them. Init puts both builders into stepActions and then starts the first
 * step. In each stove step the knob listeners do the visible work and count presses in a shared
 * GasStepState, while onExecute watches the knobs themselves to decide when the step is over.
 * TurnOnGas relies on what TurnOffGas leaves behind: hidden knobs with a blank sprite and
 * listeners that have to be replaced.
 */
#include "levels/Lv4KitChen.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameRemoteConfigHandler.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

// Wraps a step builder as a parameterless callback for stepActions. The builder does not run here
// but when ChangeStep hands it three actions to fill, so a stove step gets a new GasStepState each
// time it is built.
std::function<void()> Lv4KitChen::Entry(
    void (Lv4KitChen::*builder)(MainStep::Action&, MainStep::Action&, MainStep::Action&)) {
    // Through the member pointer, so an override of the builder is the one used.
    return [this, builder] {
        _mainStep.ChangeStep([this, builder](MainStep::Action& onEnter, MainStep::Action& onExecute,
                                             MainStep::Action& onExit) { (this->*builder)(onEnter, onExecute, onExit); });
    };
}

void Lv4KitChen::Init() {
    BaseLvType1::Init();
    StartFireSound();
    // Both kinds are registered before StartStep, so the opening step can already be one of them.
    stepActions[StepType::TurnOffGas] = Entry(&Lv4KitChen::TurnOffGas);
    stepActions[StepType::TurnOnGas] = Entry(&Lv4KitChen::TurnOnGas);
    StartStep();
}

void Lv4KitChen::StartFireSound() {
    // A looping clip on the effects source: StopEffect ends it.
    AudioManager::Instance()->PlaySfxMulti(AudioClipId::FireGasStove);
}

// One remote flag drives both effect arguments of tile 0. An index outside 0 to 3 places nothing.
void Lv4KitChen::SpawnTileMap(int index, engine::Vec3 pos) {
    if (index == 0) {
        const bool effect = GameRemoteConfigHandler::tool_effect;
        PlaceTileWithScalingAndRotation(tileMap.get(), tiles, pos, 0, effect, effect, false);
    } else if (index >= 1 && index <= 3) {
        BaseLvType1::SpawnTileMap(index, pos);
    }
}

void Lv4KitChen::SetTrashColliders(bool enabled) {
    for (const auto& trash : liTrashObs)
        if (trash)
            if (auto* collider = trash->sceneObject()->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

void Lv4KitChen::StopSmoke() {
    if (smoke1) smoke1->Stop();
    if (smoke2) smoke2->Stop();
}

void Lv4KitChen::ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ThrowTrashStep(onEnter, onExecute, onExit);
    // Appended after the base entry. It undoes the lock set by TurnOffGas, without which the trash
    // colliders would stay disabled.
    onEnter += [this] { SetTrashColliders(true); };
}

void Lv4KitChen::ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);
    onEnter += [this] {
        const engine::Ref<engine::SceneObject> targets[] = {defaultPos1, defaultPos2};
        // The two slots are handled separately: an incomplete one is logged and skipped, and the
        // other item still slides.
        for (size_t i = 0; i < 2; ++i) {
            if (i >= listItem.size() || !listItem[i] || !targets[i]) {
                TH_LOG_ERROR("Lv4KitChen: listItem[", i, "] and defaultPos", i + 1, " must be set; the item stays");
                continue;
            }
            engine::Tween::Move(listItem[i]->sceneObject(), targets[i]->position(), kItemSlideSeconds);
        }
        StopSmoke();
    };
}

bool Lv4KitChen::ShouldThrowTrash(float x, float y) {
    if (!posThrowMin || !posThrowMax) {
        TH_LOG_ERROR("Lv4KitChen: posThrowMin and posThrowMax must be set; nothing is thrown");
        return false;
    }
    // Both comparisons are strict and z is ignored. With corners (0, 0) and (2, 1), the point (1,
    // 0.5) is thrown but (2, 0.5) on the edge is not. posThrowMin must lie below and to the left
    // of posThrowMax, or no point passes.
    const engine::Vec3 lo = posThrowMin->position(), hi = posThrowMax->position();
    return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
}

void Lv4KitChen::TurnOffGas(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    // The lambdas share this record by shared_ptr, so it outlives the builder call and presses are
    // counted apart from those of another entry.
    auto state = std::make_shared<GasStepState>();
    gasState_ = state;
    onEnter = [this, state] {
        SetTrashColliders(false);  // trash cannot be picked up before its step
        for (size_t i = 0; i < btnStoveOff.size(); ++i) {
            engine::Button* knob = btnStoveOff[i].get();
            if (!knob) continue;
            knob->onClick.AddListener([this, state, i] {
                engine::Button* pressed = btnStoveOff[i].get();
                if (!pressed) return;
                AudioManager::Instance()->PlaySFX(AudioClipId::TurnOffStove, 1);
                pressed->sceneObject()->SetActive(false);
                // The blank sprite stays on the renderer after the knob is shown again; a press in
                // TurnOnGas replaces it with stoveOnSprite.
                if (auto* look = pressed->sceneObject()->GetComponent<engine::SpriteRenderer>()) look->SetSprite(std::shared_ptr<engine::Sprite>());
                if (i < imgFire.size() && imgFire[i]) imgFire[i]->SetActive(false);
                state->pressed += 1;
            });
        }
    };
    onExecute = [this, state] {
        // The step stays in play for kTurnOffAdvanceDelay after the last knob. Without this check
        // OnStepEnd and the delayed advance would be repeated on each run in that time.
        if (state->finished) return;
        percentStep = static_cast<float>(state->pressed) * kProgressPerKnob;
        // The end depends on active knobs, not on the press count. Null entries count as off, and
        // an empty list ends the step at once.
        const bool allOff = std::none_of(btnStoveOff.begin(), btnStoveOff.end(), [](const engine::Ref<engine::Button>& knob) {
            return knob && knob->sceneObject()->activeSelf();
        });
        if (!allOff) return;
        OnStepEnd();
        Invoke("NextStepOrWin", kTurnOffAdvanceDelay);
        state->finished = true;
    };
    onExit = [] { AudioManager::Instance()->StopEffect(); };  // the fire falls silent
}

// Follows first children only: cookware, then the pot with its animator, then the steam emitter. A
// break in that chain ends the work quietly, so a pot without children still gets its animator
// enabled.
void Lv4KitChen::LightCookware(size_t index) {
    if (index >= listItem.size() || !listItem[index]) return;
    const auto& children = listItem[index]->sceneObject()->children();
    if (children.empty()) return;
    engine::SceneObject* pot = children.front();
    if (auto* animator = pot->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (pot->children().empty()) return;
    if (auto* steam = pot->children().front()->GetComponent<engine::ParticleEmitter>()) {
        steam->Play();
        steam->prewarm = true;
    }
}

void Lv4KitChen::TurnOnGas(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
    auto state = std::make_shared<GasStepState>();
    gasState_ = state;
    onEnter = [this, state] {
        StopSmoke();
        for (size_t i = 0; i < btnStoveOff.size(); ++i) {
            engine::Button* knob = btnStoveOff[i].get();
            if (!knob) continue;
            knob->sceneObject()->SetActive(true);
            // Drops the turn-off listeners; otherwise a press would also hide the knob again and
            // put its flame out.
            knob->onClick.RemoveAllListeners();
            knob->onClick.AddListener([this, state, i] {
                engine::Button* pressed = btnStoveOff[i].get();
                if (!pressed) return;
                state->pressed += 1;
                AudioManager& audio = *AudioManager::Instance();
                audio.PlaySFX(AudioClipId::TurnOffStove, 1);
                if (i == 0) audio.PlaySFX(AudioClipId::HotWater, 1);
                if (i == 1) audio.PlaySFX(AudioClipId::ChienRan, 1);
                ChangeButtonImage(pressed, stoveOnSprite.Shared());
                StartFireSound();
                // Blocks a second press and is also the mark that onExecute reads to see that this
                // knob is lit.
                pressed->interactable = false;
                // Counted from the end of the list, not entry i.
                const size_t fire = imgFire.size() - 1 - i;
                // With two flames, knob 0 lights entry 2 - 1 - 0 = 1 and knob 1 lights entry 0.
                // Testing i against the size also rules out a wrapped unsigned index when the list
                // is shorter or empty.
                if (i < imgFire.size() && imgFire[fire]) imgFire[fire]->SetActive(true);
                LightCookware(i);
            });
        }
    };
    onExecute = [this, state] {
        // With two knobs the progress reads 0.5 after the first press and 1 after the second.
        percentStep = static_cast<float>(state->pressed) * kProgressPerKnob;
        const bool allOn = std::none_of(btnStoveOff.begin(), btnStoveOff.end(), [](const engine::Ref<engine::Button>& knob) {
            return knob && knob->interactable;
        });
        if (!allOn) return;
        OnStepEnd();
        NextStepOrWin();
    };
    onExit.Clear();
}

void Lv4KitChen::ChangeButtonImage(engine::Button* button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!button) return;
    auto* look = button->sceneObject()->GetComponent<engine::SpriteRenderer>();
    if (!look) return;
    engine::log::Info("change btn image");
    look->SetSprite(sprite);
}

void Lv4KitChen::Fields(engine::FieldVisitor& v) {
    BaseLvType1::Fields(v);
    v.Field("btnStoveOff", btnStoveOff);
    v.Field("imgFire", imgFire);
    v.Field("stoveOnSprite", stoveOnSprite);
    v.Field("defaultPos1", defaultPos1);
    v.Field("defaultPos2", defaultPos2);
    v.Field("smoke1", smoke1);
    v.Field("smoke2", smoke2);
}
