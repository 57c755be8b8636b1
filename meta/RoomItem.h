#pragma once
// One room card of the home screen: the room locked, open or completed. Tapping an open or completed
// card enters the room; tapping a locked one offers to unlock it for one rewarded ad, or every room
// for three. After a room is completed the card plays its completion animation, and the card of the
// room just unlocked its unlock animation; while one plays the card takes no taps.
#include <vector>

#include "core/DataRoom.h"
#include "core/LevelType.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HomeScreen;

class RoomItem : public engine::Behaviour {
public:
    TH_COMPONENT(RoomItem)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr engine::Color kNameOpen{86 / 255.0f, 134 / 255.0f, 165 / 255.0f, 1};
    static constexpr engine::Color kNameLocked{136 / 255.0f, 136 / 255.0f, 136 / 255.0f, 1};
    static constexpr float kEnterRoomDelay = 2.3f;
    static constexpr int kAdsForAllRooms = 3;
    // Unlock animation.
    static constexpr float kShakeDelay = 0.5f;
    static constexpr float kShakeAngle = 20;
    static constexpr float kShakeSeconds = 0.075f;
    static constexpr int kShakeLoops = 5;
    static constexpr float kLockScaleTo = 3.5f;
    static constexpr float kLockOutSeconds = 0.25f;
    static constexpr float kLockFadeDelay = 0.1f;
    static constexpr float kUnlockFillSeconds = 0.75f;
    // Completion animation.
    static constexpr float kCompleteFillSeconds = 0.5f;
    static constexpr float kSparkleSeconds = 0.9f;

    LevelType levelType = LevelType::Kitchen;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Button> btn;  // bound to OnChooseLvType
    engine::Ref<engine::Text> txtRoomName;
    engine::Ref<engine::Image> imgRoom;
    engine::Ref<engine::Image> imgRoomAnim;  // filled overlay of the two animations
    // Sparkle of the completion animation. A UI burst rather than a world particle system: the card
    // is UI, and world particles draw behind every canvas.
    engine::Ref<engine::SceneObject> unlockAnim;
    std::vector<engine::AssetRef<engine::Sprite>> bgRoom;  // [0] completed, [1] open, [2] locked
    int isActive = 1;  // 1 locked, 0 open, -1 completed
    int adCount = 0;   // rewarded ads watched on this card in this run; never saved
    DataRoom dataRoom;  // run time: the saved room given to the last Init

    void Init(const DataRoom& room);
    void OnChooseLvType();
    void EnterRoom();

    // True from the start of a card animation until its end.
    bool IsAnimating() const { return animating_; }

protected:
    void OnCreate() override { BindButton(); }

private:
    void BindButton();
    void SetPlainLook();
    void StartUnlockAnimation();
    void StartCompletionAnimation();
    void OnUnlockAd(bool all);
    std::shared_ptr<engine::Sprite> Picture(size_t index) const;
    static HomeScreen* Home();

    bool bound_ = false;
    bool animating_ = false;
};
