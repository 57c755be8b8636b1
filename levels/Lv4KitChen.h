#pragma once
// The kitchen level with two burning gas stoves: both knobs are pressed to turn the stoves off (step
// kind TurnOffGas), the kitchen is cleaned (trash, wipes), the two cooking items are put on the
// stoves, and the knobs are pressed again to light them (TurnOnGas), with boiling and frying sounds.
// The fire sound loops from the start until the stoves are off and again once one is lit.
//
// Template: two knobs in `btnStoveOff`, each object with a sprite renderer; `imgFire` with at least as
// many flames as knobs (knob i hides flame i when turned off and shows flame count-1-i when lit);
// `listItem[i]` is the cookware of knob i, whose first child has an animator and that child's first
// child a particle emitter.
#include <memory>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/ui/Button.h"
#include "gameplay/BaseLvType1.h"

class Lv4KitChen : public BaseLvType1 {
    TH_COMPONENT(Lv4KitChen)
public:
    static constexpr float kProgressPerKnob = 0.5f;
    static constexpr float kTurnOffAdvanceDelay = 0.5f;
    static constexpr float kItemSlideSeconds = 0.3f;

    // What a turn-off or turn-on step counts while it is in play (a fresh record per entry).
    struct GasStepState {
        int pressed = 0;
        bool finished = false;
    };

    std::vector<engine::Ref<engine::Button>> btnStoveOff;  // the stove knobs
    std::vector<engine::Ref<engine::SceneObject>> imgFire;
    engine::AssetRef<engine::Sprite> stoveOnSprite;  // a knob's look once turned on
    engine::Ref<engine::SceneObject> defaultPos1, defaultPos2;  // where listItem[0] and [1] slide to
    engine::Ref<engine::ParticleEmitter> smoke1, smoke2;

    void Init() override;
    // Tile 0 pops in at a fixed angle (under the remote tool_effect flag); tiles 1 to 3 are plain.
    void SpawnTileMap(int index, engine::Vec3 pos) override;
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // Thrown only strictly inside the bin's opening.
    bool ShouldThrowTrash(float x, float y) override;
    virtual void TurnOffGas(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    virtual void TurnOnGas(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // Gives the button's sprite renderer the sprite, when the button's object has one.
    void ChangeButtonImage(engine::Button* button, const std::shared_ptr<engine::Sprite>& sprite);

    // The gas step in play (null while another kind plays); read by tests.
    const GasStepState* CurrentGasState() const { return gasState_.get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    void SetTrashColliders(bool enabled);
    void StopSmoke();
    void StartFireSound();
    void LightCookware(size_t index);
    std::function<void()> Entry(void (Lv4KitChen::*builder)(MainStep::Action&, MainStep::Action&, MainStep::Action&));

    std::shared_ptr<GasStepState> gasState_;
};
