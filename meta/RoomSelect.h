#pragma once
// The screen of one room (gameData.currentRoom). An ordinary room shows its picture with one level
// spot per level and its decoration layers, all in world space under the room picture; the house-work
// room shows a scrolling list of special level cards and two coming-soon cards instead. Arriving just
// after completing the room plays the room-complete effect over the spots, then announces the next
// room. Tutorials point at the first level, at the replay of level 2 and, after 10 idle seconds, at
// the next level to clean. Spots and layers are built at every activation and destroyed at the next
// and when the screen hides.
//
// "Just completed" is showUnlockRoomAnim on a room that is completed: the flag never acts on another
// room (after winning a room's last level and going home, the next room's spots take taps as usual).
#include <vector>

#include "core/LevelSo.h"
#include "core/LocalizationText.h"
#include "core/ScreenUI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Button.h"
#include "meta/BaseItemView.h"
#include "meta/LevelItem.h"

class RoomCompleteEffect;

class RoomSelect : public ScreenUI {
public:
    TH_COMPONENT(RoomSelect)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kEffectDelay = 0.25f;
    static constexpr float kNextRoomPopupDelay = 3.0f;
    static constexpr float kTutorialDelay = 1.0f;
    static constexpr float kIdlePointerDelay = 10.0f;
    static constexpr float kHideAnimSeconds = 15.0f;

    engine::Ref<LocalizationText> keyText;          // the room title
    engine::Ref<engine::SpriteRenderer> bgRoomFinish;  // hidden copy of the picture, last effect item
    engine::Ref<engine::SpriteRenderer> bgRoom;     // the room picture; spots and layers are its children
    // Parent of the room's completion animation object; the room picture's own object in this game's
    // scene, so the clearing of the picture's children removes an earlier one too.
    engine::Ref<engine::SceneObject> rectBgRoom;
    engine::TemplateRef pbLevel;
    engine::TemplateRef pbSpecialLv;
    engine::TemplateRef pbLayer;
    engine::TemplateRef pbLevelComingSoon;
    engine::Ref<engine::SceneObject> objTopUI;
    std::vector<engine::Ref<LevelItem>> levels;     // run time: the cards of the last activation
    engine::Ref<engine::SceneObject> viewPort;      // UI parent of the tutorial hand
    // The room-complete effect (a component implementing RoomCompleteEffect); may be unset.
    engine::Ref<engine::Behaviour> decorCompleteEffect;
    engine::Ref<engine::SceneObject> _animRoom;     // run time: the last completion animation object
    engine::RoutineHandle hideAnim;                 // run time: the replay key's hide routine
    engine::Ref<engine::SceneObject> scrollNormalRoom;
    engine::Ref<engine::SceneObject> scrollSpecialRoom;
    engine::Ref<engine::SceneObject> viewPortSpecialLv;
    // The scene's click bindings.
    engine::Ref<engine::Button> backButton;     // OnBack
    engine::Ref<engine::Button> settingButton;  // OpenSetting

    void Active() override;
    void DeActive() override;
    void SetBgRoom();
    void InitLevel();
    void InitLvHouseWork();
    void ShowTu();
    void ShowTuSpecialLv();
    void OnBack();
    void OpenSetting();

    // showUnlockRoomAnim on the current room while that room is completed.
    bool RoomJustCompleted() const;
    // The current room's table entry, or null (logged once per activation).
    const LevelSo* CurrentRoomSo() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    static void DestroyChildren(engine::SceneObject* parent);
    RoomCompleteEffect* Effect() const;
    // The effect over the items, or, without an effect, the items at once in their after pictures.
    void PlayEffect(const std::vector<engine::Ref<BaseItemView>>& items, std::function<void()> completeEvent);
    void PrepareFinishView();
    void CreateRoomAnim();
    void OnRoomCompleteShown();
    void ReplayRoomEffect();
    engine::Routine HideAnimAfter(float seconds);
    int MaxUnlockedLevelId() const;
    LevelItem* CardWithIndex(int index) const;
    bool IsShownNow() const;
    void BindButtons();

    bool bound_ = false;
    bool leaving_ = false;  // the back key asked to leave; cleared at each activation
};
