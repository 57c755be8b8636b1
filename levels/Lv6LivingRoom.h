#pragma once
// The phone-screen repair: pick the cracked protector and the glass bits off with the tweezers, wipe
// and tape the screen clean, put a new protector on, reject the incoming call and wipe the
// fingerprints. The win zooms onto the repaired phone.
//
// A choose-tool level: every tool lies in the tray and is usable from the start; a wrong pick counts
// against maxNumOfFailTool and slides back, and the level is lost at the limit. A step start sends
// the previous step's tool back to the tray, except at kKeepToolStep1 and kKeepToolStep2. The level
// starts a second time half a second after its first frame (no input before that).
//
// Its mask-group rules: tools in the tray, isFinishStep cleared by every step start, no once-per-step
// guard in CheckWin (each step marks itself finished first), a clean goal met only above it, surfaces
// from `newMasks`, a kept group leaves the background alone, a silent end effect.
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "gameplay/GlassPhoneLevel.h"
#include "gameplay/GlassPiece.h"
#include "gameplay/GlassProtector.h"
#include "gameplay/PhoneScrProtector.h"
#include "levels/BaseMaskGroupLv.h"

class Lv6LivingRoom : public BaseMaskGroupLv, public GlassPhoneLevel {
    TH_COMPONENT(Lv6LivingRoom)
public:
    static constexpr int kKeepToolStep1 = 1;  // steps that start with the previous tool where it was left
    static constexpr int kKeepToolStep2 = 8;
    static constexpr float kStartAgainSeconds = 0.5f;
    static constexpr float kStepCheckWinDelay = 0.5f;  // cracked protector, new protector, call
    static constexpr float kAssembleDistance = 0.5f;   // a new protector nearer its place snaps on
    static constexpr float kProtectorFadeInSeconds = 1.5f;
    static constexpr float kPieceFadeOutSeconds = 1.0f;
    static constexpr float kCallDelay = 0.75f;          // the call rings this long after its step starts
    static constexpr float kCallFadeInSeconds = 1.0f;
    static constexpr float kCallFadeOutSeconds = 0.5f;
    static constexpr int kVibrateMs = 10;
    static constexpr float kWinMoveDelay = 0.5f;
    static constexpr float kWinMoveSeconds = 0.6f;
    static constexpr float kWinScaleSeconds = 1.5f;
    static constexpr float kWinScale = 1.3f;            // the phone grows to 130 % of its own size
    static constexpr float kWinPictureFadeSeconds = 2.0f;
    static constexpr float kWinReportSeconds = 3.5f;    // after the move started

    // Template fields.
    std::vector<engine::Ref<GlassPiece>> liGlassPieces;  // bits on the screen; the tweezers take each off
    engine::Ref<GlassProtector> glassBreakProtector;
    engine::Ref<PhoneScrProtector> phoneScrProtectorTool;  // the new protector's backing film (a tool)
    engine::Ref<engine::SpriteRenderer> maskPhoneAs;       // the screen under the new protector
    engine::Ref<engine::SpriteRenderer> maskPhoneWin;      // the repaired screen of the win show
    engine::Ref<engine::SpriteRenderer> maskPhoneCall;     // the incoming-call screen
    engine::Ref<engine::Animator> phoneCallAnim;
    engine::Ref<engine::Button> btnEndCall;
    engine::Ref<engine::Button> btnStartCall;
    engine::Ref<engine::SceneObject> phone;
    engine::Ref<engine::SceneObject> posMoveWin;
    engine::Ref<engine::SceneObject> toolParent;

    // Run time.
    bool isViration = false;  // the phone vibrates every frame while set
    bool isTurnOffPhone = false;

    Lv6LivingRoom();

    // GlassPhoneLevel
    std::vector<engine::Ref<GlassPiece>>& GlassPiecesOnScreen() override { return liGlassPieces; }

    // Binds every tweezer tip to the level, then the family's start.
    void Init() override;
    // The family's frame, then the vibration and the loss at the wrong-tool limit.
    void OnUpdate() override;
    // isUseSpriteMaskInStep cleared; the previous tool back to the tray (not at the keep-tool steps).
    void StartStep() override;
    void ChangeMasksOb(const StepType1& nextStep, std::function<void()> callBack) override;
    void Win() override;
    // The phone moves to posMoveWin and grows; the repaired screen fades in; the win is reported.
    void OnWin() override;

    void CleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The clean step in the mask's tape mode (it erases where the tape is let go).
    virtual void TapeCleanStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // The cracked protector: ends once the tweezers dropped it.
    void DisAssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The glass bits: the family's collect step on liGlassPieces.
    void ThrowTrashStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // Ends once the cracked protector's object is hidden.
    virtual void RemoveFilmStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);
    // The new protector: dropped nearer than kAssembleDistance it snaps on, else keeps where it lies.
    void AssembleStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override;
    // The incoming call: rejecting it ends the step at the next release, answering is a wrong tool.
    void TurnOffPhoneStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit);

    // StepLevelView: the cracked protector is caught by the tweezer tip as the glass bits are; the film
    // is tapped off; the new protector is carried to its place; the reject button is pressed.
    std::vector<engine::Ref<engine::SceneObject>> ItemsToCollect() const override;
    engine::SceneObject* CatchingHead() const override;
    std::vector<engine::Ref<engine::SceneObject>> ObjectsToTap() const override;
    std::vector<PartGoal> PartsToMove() const override;
    std::vector<engine::Ref<engine::Button>> ButtonsToPress() const override;
    bool ReleaseEndsStep() const override;

    void FieldProblems(std::vector<FieldProblem>& out) const override;

protected:
    void AddStepActions(std::map<StepType, MainStep::StepAction>& table) override;
    void MemberFields(engine::FieldVisitor& v) override;
    std::vector<engine::Ref<engine::SceneObject>> CollectItems() const override;

private:
    void CheckWinAfter(float seconds);
    void EndCall();
    void AnswerCall();
    static void Fade(engine::SpriteRenderer* look, float from, float to, float seconds,
                     std::function<void()> done = {});
};
