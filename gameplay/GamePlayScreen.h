#pragma once
// The in-level screen: loads the current level under itself, counts its time down, shows the step
// progress and the heart row, hosts the hint / +30 s / skip buttons and the slide-out menu, and
// turns the level's win and lose events into progress, analytics and the end-of-level popups.
//
// The level object is a world-space child of the screen's object, so the screen's template root is
// a plain object (not under a canvas); its controls live on a canvas below it.
//
// A level ends for the screen once: after it was won, lost (until a revive), skipped or left, a win
// that still comes due (a delayed call, a tween callback, an ad answer of the old load) does nothing.
#include <memory>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/LevelData.h"
#include "core/LevelType.h"
#include "core/QDEventDispatcher.h"
#include "core/ScreenUI.h"
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GamePlayHost.h"

class GamePlayScreen : public ScreenUI {
public:
    TH_COMPONENT(GamePlayScreen)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr float kHintPulseSeconds = 30.0f;
    static constexpr float kTimerPulseSeconds = 15.0f;
    static constexpr float kMenuAutoCloseSeconds = 5.0f;
    static constexpr const char* kPunchScale = "punchScale";
    static constexpr const char* kNopeState = "NopeAnim";
    static constexpr float kHeartSize = 96;  // canvas units of one heart image

    // Fields in declaration order; "run time" ones are set by the screen.
    engine::Ref<BaseCustomLv> curLvTemplate;              // run time: the level being played
    engine::Ref<engine::SceneObject> objMenu;             // the menu button group
    engine::Ref<engine::SkeletonAnimation> objTimer;      // the timer; pulses in the last 15 s
    engine::Ref<engine::SkeletonAnimation> btnHint;       // the hint button; pulses in the last 30 s
    engine::Ref<engine::SceneObject> btnSkip;             // optional
    engine::Ref<engine::Text> counterText;                // "mm:ss"
    float bonusTimer = 30;                                // added by the bonus button and a time-out revive
    engine::Ref<engine::Animator> wrongToolIcon;          // state "NopeAnim"
    engine::Ref<engine::Slider> stepProgress;             // optional: progress of the step in play
    engine::Ref<engine::SceneObject> toolTryParent;       // parent of the heart images
    std::vector<engine::AssetRef<engine::Sprite>> icHearts;  // [0] full, [1] empty
    engine::Ref<engine::Animator> AnimMenu;               // triggers "start" (open) and "end" (close)
    engine::Ref<engine::Image> fillProgress;              // offered to the tutorial
    engine::Ref<engine::SceneObject> tfProgress;          // offered to the tutorial
    LevelData levelData;                                  // run time
    float timer = 0;                                      // run time: seconds left
    std::string animName;                                 // run time: menu trigger set last
    bool isOpenMenu = false;
    bool isFinish = false;  // kept for the scene; nothing reads it
    std::vector<engine::Ref<engine::Image>> toolFailTimes;  // run time: the hearts shown
    DateTime levelStartTime;
    DateTime pauseStartTime;
    int levelFailCount = 0;
    engine::TweenHandle _menuCloseRoutine;

    // The scene's click bindings: each button calls the handler of the same name.
    engine::Ref<engine::Button> hintButton;       // OnHint
    engine::Ref<engine::Button> bonusTimeButton;  // OnBonusTime
    engine::Ref<engine::Button> skipButton;       // SkipBtn
    engine::Ref<engine::Button> menuButton;       // OnMenu
    engine::Ref<engine::Button> settingButton;    // OnSetting
    engine::Ref<engine::Button> chooseLvButton;   // OnChooseLv
    engine::Ref<engine::Button> homeButton;       // OnBackToHome

    // The saved current room.
    LevelType curTypeLv() const;
    engine::Image* GetFillProgress() const { return fillProgress.get(); }
    engine::SceneObject* GetTfProgress() const { return tfProgress.get(); }
    engine::SceneObject* GetTfToolTry() const { return toolTryParent.get(); }
    void LoadTimer() {}

    // Registers the win and lose handlers on the event bus.
    void Initialize(UIManager* ui) override;
    // Starts (or restarts) the current level.
    void Active() override;
    // Active(), then bonusTime more seconds.
    void ActiveMoreTime(float bonusTime);
    // Revives the level object and shows the controls; a time-out revive adds bonusTimer.
    void Revive();
    void Win();
    void Lose();
    void UpdateToolFailTimes(int failNumber, int maxFailTimes);
    void ActiveIconWrongTool();
    void OnHint();
    void OnBonusTime();
    void SkipBtn();
    void OnMenu();
    void OnSetting();
    void OnChooseLv();
    void OnBackToHome();
    void ChangeAnimMenu(const std::string& name);

    // Destroys the previous level object and instantiates the current one; false (logged, naming the
    // file) when there is none to play, and then no level starts.
    bool LoadLv();
    // A skip, from this screen or the lose popup, calls this before the progress moves on: the level
    // in play stops for good (delayed calls, routines, tweens) and a win it still raises is ignored.
    void StopCurrentLevel();

    // "mm:ss" of a positive time left, as the counter shows it.
    static std::string FormatCounter(float seconds);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The after-frame work: progress bar, countdown, pulses, keys.
    void OnLateUpdate() override;
    void OnAppPause(bool paused) override;

private:
    // How the level in play ended for the screen.
    enum class Outcome { None, Playing, Won, Lost, Skipped, Left };

    void ShowControls(bool show);
    void StopPulses();
    void SetPulse(engine::SkeletonAnimation* anim, bool on);
    // Stops the level object: its delayed calls, routines and tweens, then deactivates it.
    void StopLevel();
    // Leaves to the room or home screen through an interstitial and the transition.
    void Leave(bool toHome);
    void StartMenuAutoClose();
    void StopMenuAutoClose();
    void BindButtons();
    // True while an answer asked for during load `serial` may still act on the level.
    bool IsCurrentLoad(uint64_t serial) const { return serial == loadSerial_; }

    QDEventDispatcher::Callback winHandler_;
    QDEventDispatcher::Callback loseHandler_;
    std::unique_ptr<GamePlayHost> host_;
    Outcome outcome_ = Outcome::None;
    uint64_t loadSerial_ = 0;
    bool hasLevelData_ = false;
};
