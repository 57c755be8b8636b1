#pragma once
// The game scene's answers to what levels and their tools ask of the game: the game state
// (GameManager's), the hint popup (the popup system's) and the wrong-tool icon (the gameplay
// screen's). The gameplay screen installs it while it exists, unless another host is installed.
#include "core/GameState.h"
#include "engine/scene/Object.h"
#include "gameplay/LevelHost.h"
#include "gameplay/PlayHost.h"

class GamePlayScreen;

class GamePlayHost final : public LevelHost, public PlayHost {
public:
    explicit GamePlayHost(GamePlayScreen* screen);
    ~GamePlayHost() override;
    GamePlayHost(const GamePlayHost&) = delete;
    GamePlayHost& operator=(const GamePlayHost&) = delete;

    // Installs itself as each host that is still free.
    void Install();

    void SwitchGameState(GameState state) override;
    // Typed open of PopupHint, behaviour KeepShowing, no delay; null when none opened or it is no hint popup.
    HintPopupView* OpenHintPopup() override;

    GameState GetGameState() const override;
    void ActiveIconWrongTool() override;

private:
    engine::Ref<GamePlayScreen> screen_;
    bool installedLevelHost_ = false;
    bool installedPlayHost_ = false;
};
