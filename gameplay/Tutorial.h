#pragma once
// The teaching overlay: a pointing hand that rests on a target or travels a path, a dark focus panel
// with a hole over the thing to look at, a button in the hole that acts like the thing under it, a
// message panel, and the two in-level tutorials (the progress bar and the heart row). Kept across
// screens. While isShowTu is false every operation but ShowMessage, BlinkImg and PlayBlinkEffect
// does nothing.
#include <functional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/render/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GamePlayScreen;

class Tutorial : public popup::SceneSingleton<Tutorial> {
public:
    TH_COMPONENT(Tutorial)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr engine::Vec2 kDefaultOffset{0.2f, -0.5f};
    static constexpr engine::Vec3 kOpenHoleScale{50, 50, 1};
    static constexpr float kHoleGrowSeconds = 0.3f;
    static constexpr float kButtonArmSeconds = 1.0f;  // real time before the panel's buttons react
    static constexpr float kWrapFadeSeconds = 0.5f;
    static constexpr float kBlinkSeconds = 0.4f;
    static constexpr int kBlinkPasses = 12;

    // Fields in declaration order; "run time" ones are set by the overlay.
    bool isShowTu = true;                          // master switch; nothing clears it
    engine::Ref<engine::SceneObject> hand;         // the pointing hand
    engine::Ref<engine::SceneObject> hintFocus;    // run time: the target the hand rests on
    float delayTime = 0.5f;                        // pause at the end of each pass of a hand path
    engine::Ref<engine::Animator> animHand;        // triggers "point" (resting) and "default" (moving)
    engine::Vec2 offSetPos = kDefaultOffset;       // hand offset from its target, world units
    engine::Ref<engine::Image> wrapProgressBar;    // highlight frame around the progress bar
    engine::Ref<engine::Image> wrapHeart;          // highlight frame around the heart row
    engine::Ref<engine::Text> textProgressTu;      // kept for the scene; nothing reads it
    engine::Ref<engine::Text> textAttemptTu;       // kept for the scene; nothing reads it
    engine::Ref<engine::SceneObject> panelFocus;   // the dark focus panel
    engine::Ref<engine::Button> holeBtn;           // the button in the hole
    engine::Ref<engine::Button> darkBtn;           // the button over the dark part of the panel
    engine::Ref<engine::Image> holeUi;             // the hole picture
    engine::Ref<engine::SceneObject> panelMessage;  // optional
    engine::Ref<engine::Text> txtMessage;
    std::string animName;                          // run time: the hand trigger set last
    engine::SequenceHandle sequence;               // run time: the hand path
    bool isPointing = false;
    bool isMoving = false;
    bool isFinisTuFistLv = false;  // kept for the scene; nothing reads it
    engine::Vec2 lposHintFocus;    // kept for the scene; nothing reads it

    // Rests the hand on handFocus (following it) at the custom offset, or at (0.2, -0.5) for (0, 0, 0);
    // the hand goes under parent, or under the overlay when parent is null.
    void OnAnimPoint(engine::SceneObject* handFocus, engine::SceneObject* parent, engine::Vec3 offSetPosCusTom);
    // The hand travels through the world points, `duration` per pass, pausing delayTime at the end; endless.
    void MoveHandFollowPoints(const std::vector<engine::Vec3>& listPoints, engine::SceneObject* parent, float duration);
    // Back to idle: hides the hand, the focus panel and the message panel.
    void DeActiveHandPoint(bool isResetTFParent);
    // Shows the focus panel with the hole at `scale`, or wide open (50, 50, 1) for (0, 0, 0).
    void AppearPanelFocus(engine::Vec3 scale);
    // Puts the hole and its button over tfPos (+ offSetPos). A tap in the hole clicks btnAction when
    // given, else closes the tutorial; the hole's button reacts after one second of real time, and
    // callBack (which points the hand) runs then, once the hole takes the tap.
    void SetHoldBtn(engine::SceneObject* tfPos, engine::Vec3 scale, engine::Button* btnAction, engine::Vec3 offSetPos,
                    std::function<void()> callBack);
    void ShowMessage(const std::string& message);
    // Resumes play and hides the focus and message panels.
    void ClosePanelFocus();
    void OnProgressTu();
    void OnStopProgressTu();
    void OnTryToolTu();
    void OnStopTryToolTu();
    void ChangeAnimHand(const std::string& name);
    // Alpha 1, then 12 fades to 0 and back over 0.4 s each (ends opaque).
    void BlinkImg(engine::Image* img);
    // Alpha 1, then fades to 0 and back over `speed` seconds each, without end.
    void PlayBlinkEffect(engine::Text* img, float speed);
    void Init();

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    engine::SceneObject* Overlay() { return gameObject(); }
    static GamePlayScreen* Screen();
    void PlaceHandAtFocus();
    void ShowHand(bool show);
    // Makes the button clickable one real second from now, then runs `then`.
    void ArmAfterRealSecond(const engine::Ref<engine::Button>& button, std::function<void()> then = {});
    void FadeIn(engine::Image* image);

    engine::Ref<engine::Button> forwardTarget_;  // the button a tap in the hole clicks
};
