/*
 * Runs the guided hints: a hand and a focus hole are placed by screen position, and taps on the
 * panel's buttons lead back to play. While isPointing is set, the per-frame update keeps the hand
 * on its target; while isMoving is set, a looping tween sequence drives it, and the methods here
 * never set both flags together. The in-level tutorials pause the game, open the panel, place the
 * hole and arm the buttons after a delay. The button listeners then close the panel and resume
 * play, checking first that the overlay still exists.
 */
#include "gameplay/Tutorial.h"

#include "core/AudioManager.h"
#include "core/CustomLocalization.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"  // the overlay template's canvas
#include "engine/ui/RectTransform.h"
#include "gameplay/GamePlayScreen.h"

namespace {

// Targets and the overlay may sit on different canvases (or in the world), so places are matched on
// the screen: UI elements by their rectangle, world objects through the main camera.
engine::Vec2 ScreenPointOf(const engine::SceneObject* object) {
    // A RectTransform counts only when it belongs to a canvas; without one the object is projected
    // through the camera like any world object.
    if (auto* rect = object->GetComponent<engine::RectTransform>(); rect && rect->canvas()) return rect->ScreenPosition();
    return engine::Camera::MainWorldToScreen(object->position().xy());
}

// A world-unit offset as seen on the screen.
engine::Vec2 ScreenOffsetOf(engine::Vec3 worldOffset) {
    // Subtracting the projected origin cancels the camera's position and leaves only the scaled
    // offset. If one world unit spans 100 pixels, an x offset of 0.2 becomes 20 pixels.
    return engine::Camera::MainWorldToScreen(worldOffset.xy()) - engine::Camera::MainWorldToScreen({0, 0});
}

// Where `mover` must go to show at the screen point: a local position under a UI parent, else a world
// position at depth z.
struct Placement {
    // Tells the caller which setter or move tween to use; value is meaningless if read in the
    // other space.
    bool local = false;
    engine::Vec3 value;
};
Placement PlacementFor(const engine::SceneObject* mover, engine::Vec2 screen, float z) {
    const engine::SceneObject* parent = mover->parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    engine::Vec2 local;
    // The conversion comes last because it needs a parent rectangle on a canvas. If it fails, the
    // world branch is used instead. The local result keeps the mover's own local z, so z matters
    // only for a world placement.
    if (mover->GetComponent<engine::RectTransform>() && parentRect && parentRect->canvas() &&
        parentRect->ScreenPointToLocalPoint(screen, local))
        return {true, {local.x, local.y, mover->localPosition().z}};
    const engine::Vec2 world = engine::Camera::MainScreenToWorld(screen);
    return {false, {world.x, world.y, z}};
}

void PlaceAt(engine::SceneObject* mover, engine::Vec2 screen, float z) {
    const Placement place = PlacementFor(mover, screen, z);
    if (place.local)
        mover->SetLocalPosition(place.value);
    else
        mover->SetPosition(place.value);
}

// Puts `mover` over `target` shifted by a world-unit offset, at the target's depth.
void PlaceOver(engine::SceneObject* mover, const engine::SceneObject* target, engine::Vec3 worldOffset) {
    // The two are added in screen space because the target may be on a canvas while the offset is
    // in world units.
    PlaceAt(mover, ScreenPointOf(target) + ScreenOffsetOf(worldOffset), target->position().z);
}

engine::TweenHandle FadeImage(engine::Graphic* graphic, float alpha, float seconds) {
    // The graphic is given as the tween's target, which lets OnStopProgressTu stop a running blink
    // by naming the image.
    return engine::Tween::To<float>(
        engine::Ref<engine::Object>(graphic), [graphic] { return graphic->alpha(); },
        [graphic](float a) { graphic->SetAlpha(a); }, alpha, seconds);
}

// Compares the squared length, so a vector shorter than 0.00001 counts as zero. Callers use a zero
// vector to ask for the default offset or hole scale.
bool IsZero(engine::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }

}  // namespace

// Lists only the set-up values; hintFocus, animName, the sequence and the mode flags are left out
// because they are filled while the overlay runs.
void Tutorial::Fields(engine::FieldVisitor& v) {
    v.Field("isShowTu", isShowTu);
    v.Field("hand", hand);
    v.Field("delayTime", delayTime);
    v.Field("animHand", animHand);
    v.Field("offSetPos", offSetPos);
    v.Field("wrapProgressBar", wrapProgressBar);
    v.Field("wrapHeart", wrapHeart);
    v.Field("textProgressTu", textProgressTu);
    v.Field("textAttemptTu", textAttemptTu);
    v.Field("panelFocus", panelFocus);
    v.Field("holeBtn", holeBtn);
    v.Field("darkBtn", darkBtn);
    v.Field("holeUi", holeUi);
    v.Field("panelMessage", panelMessage);
    v.Field("txtMessage", txtMessage);
}

// Prefers the manager's UI and falls back to the UI singleton. The result can be null, so callers
// check it before asking for a bar or a fill image.
GamePlayScreen* Tutorial::Screen() {
    UIManager* ui = nullptr;
    if (GameManager* manager = GameManager::Instance()) ui = manager->uiManager.get();
    if (!ui) ui = UIManager::Instance();
    return ui ? ui->GetScreen<GamePlayScreen>() : nullptr;
}

// ---- the hand ------------------------------------------------------------------------------------

void Tutorial::OnUpdate() {
    if (!isShowTu) return;
    const bool active = isPointing || isMoving;
    // Checked before the pointer is read, so a release in this frame cannot show a hand that has
    // lost its target.
    if (isPointing && !hintFocus) {
        // The target went away (its level or card was destroyed): nothing left to point at.
        isPointing = false;
        ShowHand(false);
        return;
    }
    engine::Input& input = engine::Input::Get();
    // The hand hides while the player presses and comes back on release, in the animation of its
    // current mode.
    if (input.pointerUp() && active) {
        ShowHand(true);
        ChangeAnimHand(isPointing ? "point" : "default");
    }
    if (input.pointerHeld() && active) ShowHand(false);
    // Repeated each frame so that the hand follows a moving target, and also while it is hidden,
    // so it reappears in the right place.
    if (isPointing) PlaceHandAtFocus();
}

void Tutorial::OnLateUpdate() {
    // The hand's animator restarts its default state (dropping the trigger) when the hand shows
    // again; put it back into the state of the hand's mode in the same frame.
    engine::Animator* anim = animHand.get();
    if (!isShowTu || !anim || !(isPointing || isMoving) || animName.empty() || !anim->isActiveAndEnabled()) return;
    // A trigger that is still set means the change of state is pending; forcing the state now
    // would cut that transition short.
    if (anim->IsInState(animName) || anim->IsTriggerSet(animName)) return;
    // Play runs only if the controller has a state with the trigger's name, so the triggers and
    // states must share names for this repair to work.
    if (anim->controller() && anim->controller()->FindState(animName)) anim->Play(animName);
}

void Tutorial::ShowHand(bool show) {
    if (engine::SceneObject* h = hand.get()) h->SetActive(show);
}

void Tutorial::PlaceHandAtFocus() {
    engine::SceneObject* h = hand.get();
    engine::SceneObject* target = hintFocus.get();
    if (!h || !target) return;
    PlaceOver(h, target, {offSetPos.x, offSetPos.y, 0});
}

void Tutorial::OnAnimPoint(engine::SceneObject* handFocus, engine::SceneObject* parent, engine::Vec3 offSetPosCusTom) {
    if (!isShowTu) return;
    if (!handFocus) {
        TH_LOG_ERROR("Tutorial::OnAnimPoint: no target to point at; pass the object the hand should rest on");
        return;
    }
    // The mode is recorded before the hand is looked up, so the flags describe pointing even when
    // no hand is assigned.
    hintFocus = handFocus;
    isPointing = true;
    isMoving = false;
    // The offset replaces the field's value and stays there, so a later MoveHandFollowPoints
    // shifts its points by it too. Only x and y are kept.
    offSetPos = IsZero(offSetPosCusTom) ? kDefaultOffset : engine::Vec2{offSetPosCusTom.x, offSetPosCusTom.y};
    engine::SceneObject* h = hand.get();
    if (!h) return;
    // The parent must be set before placing, since PlacementFor chooses local or world coordinates
    // from the parent the hand has at that moment.
    h->SetParent(parent ? parent : Overlay(), true);
    PlaceHandAtFocus();
    ShowHand(true);
    ChangeAnimHand("point");
    // Stops tweens that target the hand, which would otherwise compete with the per-frame
    // placement.
    engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(h));
}

void Tutorial::MoveHandFollowPoints(const std::vector<engine::Vec3>& listPoints, engine::SceneObject* parent,
                                    float duration) {
    if (!isShowTu) return;
    // Clearing this stops OnUpdate from pulling the hand back to the old target while the path
    // plays.
    isPointing = false;
    isMoving = true;
    engine::SceneObject* h = hand.get();
    if (!h) return;
    ShowHand(true);
    h->SetParent(parent ? parent : Overlay(), true);

    engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(h));
    // The old path is killed through its handle before the handle is overwritten; afterwards
    // nothing here could reach it.
    sequence.Kill();
    sequence = engine::Tween::Sequence();
    // Returns before the division by the number of points below. The hand stays visible where it
    // is, with isMoving set.
    if (listPoints.empty()) return;

    const engine::Vec3 offset{offSetPos.x, offSetPos.y, 0};
    // The time is split by points, not by gaps. With duration 2 and four points each leg takes 0.5
    // s, but the first leg goes from the first point to itself, so the hand rests 0.5 s and then
    // travels for 1.5 s.
    const float leg = duration / static_cast<float>(listPoints.size());
    bool first = true;
    for (const engine::Vec3& point : listPoints) {
        // Points are converted once, while the path is built, so a camera move afterwards does not
        // change the stored targets.
        const Placement place = PlacementFor(h, engine::Camera::MainWorldToScreen((point + offset).xy()), point.z);
        // Puts the hand on the first point at once, so the path does not begin with a slide from
        // its previous place.
        if (first) {
            if (place.local)
                h->SetLocalPosition(place.value);
            else
                h->SetPosition(place.value);
            first = false;
        }
        // The tween must work in the same space as the placement: a local value fed to a world
        // move would send the hand elsewhere.
        sequence.Append(place.local ? engine::Tween::LocalMove(h, place.value, leg) : engine::Tween::Move(h, place.value, leg));
    }
    sequence.AppendInterval(delayTime);
    // Restart makes the hand jump back to the first point after the pause instead of retracing the
    // path. With the 2 s example and a delayTime of 0.5, a pass lasts 2.5 s.
    sequence.SetLoops(-1, engine::LoopType::Restart);
}

void Tutorial::DeActiveHandPoint(bool isResetTFParent) {
    if (!isShowTu) return;
    // Both flags are cleared even without a hand, so the next pointer release in OnUpdate does not
    // show it again. The game state is left alone; ClosePanelFocus is what resumes play.
    isPointing = false;
    isMoving = false;
    if (engine::SceneObject* h = hand.get()) {
        engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(h));
        sequence.Kill();
        // Takes the hand back from a parent given by an earlier call. With false it stays under
        // that parent, hidden.
        if (isResetTFParent) h->SetParent(Overlay(), true);
        h->SetActive(false);
    }
    if (engine::SceneObject* panel = panelFocus.get()) panel->SetActive(false);
    if (engine::SceneObject* message = panelMessage.get()) message->SetActive(false);
}

void Tutorial::ChangeAnimHand(const std::string& name) {
    if (!isShowTu) return;
    // Asking for the current trigger again does nothing, so a repeated call does not restart the
    // animation.
    if (name == animName) return;
    engine::Animator* anim = animHand.get();
    // Clears the previous trigger in case it was not consumed yet; left set, it could fire after
    // the new one.
    if (!name.empty() && anim) anim->ResetTrigger(animName);
    // Stored even without an animator, because OnLateUpdate compares the animator's state with
    // this name.
    animName = name;
    if (anim) anim->SetTrigger(name);
}

void Tutorial::Init() {
    if (!isShowTu) return;
    ShowHand(false);
}

// ---- the focus panel -----------------------------------------------------------------------------

void Tutorial::AppearPanelFocus(engine::Vec3 scale) {
    if (!isShowTu) return;
    // The dark button starts switched off; the two in-level tutorials arm it later through
    // ArmAfterRealSecond.
    if (engine::Button* dark = darkBtn.get()) dark->interactable = false;
    if (engine::SceneObject* panel = panelFocus.get()) panel->SetActive(true);
    if (engine::Image* hole = holeUi.get()) hole->gameObject()->SetLocalScale(IsZero(scale) ? kOpenHoleScale : scale);
}

void Tutorial::SetHoldBtn(engine::SceneObject* tfPos, engine::Vec3 scale, engine::Button* btnAction,
                          engine::Vec3 offSetPos, std::function<void()> callBack) {
    if (!isShowTu) return;
    if (!tfPos) {
        TH_LOG_ERROR("Tutorial::SetHoldBtn: no target for the hole; pass the object to put it over");
        return;
    }
    // One screen point serves both the button and the hole picture, so they line up even if their
    // parents differ.
    const engine::Vec2 at = ScreenPointOf(tfPos) + ScreenOffsetOf(offSetPos);
    const float depth = tfPos->position().z;
    // Depth scale stays 1: the UI is flat and a zero would make the transform singular.
    const engine::Vec3 holeScale{scale.x, scale.y, 1};
    if (engine::Button* button = holeBtn.get()) {
        // Off until the delayed call at the end of this method, so a tap already under way does
        // not trigger the new action.
        button->interactable = false;
        PlaceAt(button->gameObject(), at, depth);
        // The tap area gets 0.6 of the hole's scale: a scale of (6, 0.8) gives the button (3.6,
        // 0.48).
        button->gameObject()->SetLocalScale({0.6f * scale.x, 0.6f * scale.y, 1});
        // Removes the listeners of the previous target; otherwise one tap would run old and new
        // actions together.
        button->onClick.RemoveAllListeners();
        engine::Ref<Tutorial> self(this);
        // Kept in a member and read at tap time, so the listener needs only the overlay's Ref.
        // Passing null also forgets the previous target.
        forwardTarget_ = btnAction;
        if (btnAction) {
            // The hole passes the tap on to the target; the target keeps its own listeners.
            button->onClick.AddListener([self] {
                Tutorial* tutorial = self.get();
                engine::Button* target = tutorial ? tutorial->forwardTarget_.get() : nullptr;
                // Invoking onClick directly would skip the target's own state, so a hidden or
                // disabled target is checked for here and gets no click.
                if (target && target->isActiveAndEnabled() && target->IsInteractable()) target->onClick.Invoke();
            });
        } else {
            button->onClick.AddListener([self] {
                Tutorial* tutorial = self.get();
                if (!tutorial) return;
                // Passing false leaves the hand under its current parent.
                tutorial->DeActiveHandPoint(false);
                tutorial->ClosePanelFocus();
                if (engine::Image* wrap = tutorial->wrapProgressBar.get()) wrap->gameObject()->SetActive(false);
                // This listener serves both in-level tutorials, so it hides the progress frame
                // above and the heart frame here, whichever is showing.
                tutorial->OnStopTryToolTu();
            });
        }
    }
    if (engine::Image* hole = holeUi.get()) {
        engine::SceneObject* object = hole->gameObject();
        PlaceAt(object, at, depth);
        // The tween starts from the current scale. After AppearPanelFocus with a zero scale, the
        // hole closes in from (50, 50) to the requested size, for instance (6, 0.8), within 0.3 s.
        engine::Tween::Scale(object, holeScale, kHoleGrowSeconds).SetEase(engine::Ease::Linear);
    }
    // The callback (it points the hand at the hole) waits for the hole to take taps: a hand never
    // points at a hole that would ignore the tap it asks for.
    ArmAfterRealSecond(holeBtn, std::move(callBack));
}

void Tutorial::ArmAfterRealSecond(const engine::Ref<engine::Button>& button, std::function<void()> then) {
    // The delayed call outlives this method, so it holds its own copy of the Ref instead of the
    // reference parameter.
    engine::Ref<engine::Button> target = button;
    engine::Tween::DelayedCall(
        kButtonArmSeconds,
        [target, then = std::move(then)] {
            if (engine::Button* b = target.get()) b->interactable = true;
            // Runs after the button is switched on, and also when the button no longer exists. An
            // empty callback is skipped.
            if (then) then();
        },
        true);
}

void Tutorial::ShowMessage(const std::string& message) {
    if (engine::SceneObject* panel = panelMessage.get()) panel->SetActive(true);
    if (engine::Text* text = txtMessage.get()) text->text = message;
}

void Tutorial::ClosePanelFocus() {
    if (!isShowTu) return;
    GameManager::SwitchGameState(GameState::Playing);
    // The hole and its button are left as they were; SetHoldBtn sets them again for the next use.
    if (engine::SceneObject* panel = panelFocus.get()) panel->SetActive(false);
    if (engine::SceneObject* message = panelMessage.get()) message->SetActive(false);
    if (engine::Button* dark = darkBtn.get()) dark->interactable = false;
}

void Tutorial::FadeIn(engine::Image* image) {
    if (!image) return;
    image->gameObject()->SetActive(true);
    // Fades from the image's present alpha, so an image that is already opaque simply appears.
    FadeImage(image, 1.0f, kWrapFadeSeconds);
}

// ---- the two in-level tutorials ------------------------------------------------------------------

void Tutorial::OnProgressTu() {
    if (!isShowTu) return;
    GameManager::SwitchGameState(GameState::Pause);
    AudioManager::Instance()->PlaySFX(AudioClipId::Notice, 1.0f);
    GamePlayScreen* screen = Screen();
    if (screen) BlinkImg(screen->GetFillProgress());
    // Must come before SetHoldBtn: it opens the hole wide, and SetHoldBtn then starts shrinking it
    // to the bar.
    AppearPanelFocus({0, 0, 0});
    if (engine::Button* dark = darkBtn.get()) {
        dark->interactable = false;
        // The dark button is shared with OnTryToolTu, so the other tutorial's listener has to go
        // before this one is added.
        dark->onClick.RemoveAllListeners();
        engine::Ref<Tutorial> self(this);
        dark->onClick.AddListener([self] {
            Tutorial* tutorial = self.get();
            if (!tutorial) return;
            tutorial->ClosePanelFocus();
            if (engine::Image* wrap = tutorial->wrapProgressBar.get()) wrap->gameObject()->SetActive(false);
        });
    }
    // If the screen or its bar is missing, no hole is placed, and the dark button remains the way
    // to close the panel.
    if (engine::SceneObject* bar = screen ? screen->GetTfProgress() : nullptr)
        SetHoldBtn(bar, {6, 0.8f, 0}, nullptr, {0, 0, 0}, {});
    FadeIn(wrapProgressBar.get());
    ArmAfterRealSecond(darkBtn);
    ShowMessage(CustomLocalization::Get("progress_guide"));
}

void Tutorial::OnStopProgressTu() {
    if (!isShowTu) return;
    GameManager::SwitchGameState(GameState::Playing);
    if (GamePlayScreen* screen = Screen())
        if (engine::Image* fill = screen->GetFillProgress()) {
            // The blink is killed before alpha is set; a running fade would overwrite the 1 on its
            // next step and could leave the bar half transparent.
            engine::TweenManager::Get().Kill(engine::Ref<engine::Object>(fill));
            fill->SetAlpha(1);
        }
    if (engine::Image* wrap = wrapProgressBar.get()) wrap->gameObject()->SetActive(false);
    if (engine::SceneObject* message = panelMessage.get()) message->SetActive(false);
}

void Tutorial::OnTryToolTu() {
    if (!isShowTu) return;
    AppearPanelFocus({0, 0, 0});
    AudioManager::Instance()->PlaySFX(AudioClipId::Notice, 1.0f);
    GameManager::SwitchGameState(GameState::Pause);
    GamePlayScreen* screen = Screen();
    // The offset of -0.16 world units moves the hole's centre slightly off the hearts' own
    // position on y.
    if (engine::SceneObject* hearts = screen ? screen->GetTfToolTry() : nullptr)
        SetHoldBtn(hearts, {4.8f, 1.25f, 0}, nullptr, {0, -0.16f, 0}, {});
    if (engine::Button* dark = darkBtn.get()) {
        dark->interactable = false;
        dark->onClick.RemoveAllListeners();
        engine::Ref<Tutorial> self(this);
        dark->onClick.AddListener([self] {
            Tutorial* tutorial = self.get();
            if (!tutorial) return;
            tutorial->ClosePanelFocus();
            // ClosePanelFocus does not touch the highlight frames, so the heart frame needs this
            // separate call.
            tutorial->OnStopTryToolTu();
        });
    }
    FadeIn(wrapHeart.get());
    ShowMessage(CustomLocalization::Get("heart_guide"));
    ArmAfterRealSecond(darkBtn);
}

void Tutorial::OnStopTryToolTu() {
    if (!isShowTu) return;
    // Also reached from SetHoldBtn's closing listener, after play has already resumed, so it must
    // stay harmless when called twice or when the heart frame was not shown.
    GameManager::SwitchGameState(GameState::Playing);
    if (engine::Image* wrap = wrapHeart.get()) wrap->gameObject()->SetActive(false);
}

// ---- blinking ------------------------------------------------------------------------------------

void Tutorial::BlinkImg(engine::Image* img) {
    if (!img) return;
    img->SetAlpha(1);
    // Twelve passes of 0.4 s last 4.8 s. The count must stay even: with Yoyo an odd number would
    // end at alpha 0 and leave the image invisible.
    FadeImage(img, 0.0f, kBlinkSeconds).SetLoops(kBlinkPasses, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
}

void Tutorial::PlayBlinkEffect(engine::Text* img, float speed) {
    if (!img) return;
    img->SetAlpha(1);
    // Loops until the tween is killed; no method here stops it, so the caller has to end it
    // through the text object.
    FadeImage(img, 0.0f, speed).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad);
}
