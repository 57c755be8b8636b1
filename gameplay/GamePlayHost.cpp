/*
 * Passes questions from levels and tools on to the game state, the popup system and the gameplay
 * screen. Install claims the two host slots separately, and the flags remember which were claimed
 * so that the destructor gives back just those.
 */
#include "gameplay/GamePlayHost.h"

#include "core/GameManager.h"
#include "core/PopupBase.h"
#include "core/PopupSystem.h"
#include "engine/log/Log.h"
#include "gameplay/GamePlayScreen.h"
#include "gameplay/HintPopupView.h"

GamePlayHost::GamePlayHost(GamePlayScreen* screen) : screen_(screen) {}

GamePlayHost::~GamePlayHost() {
    // The flag alone is not enough: another host may have taken the slot since, and clearing it
    // then would remove that one.
    if (installedLevelHost_ && LevelHost::Current() == this) LevelHost::Install(nullptr);
    if (installedPlayHost_ && PlayHost::Current() == this) PlayHost::Install(nullptr);
}

void GamePlayHost::Install() {
    if (!LevelHost::Current()) {
        LevelHost::Install(this);
        installedLevelHost_ = true;
    }
    if (!PlayHost::Current()) {
        PlayHost::Install(this);
        installedPlayHost_ = true;
    }
}

void GamePlayHost::SwitchGameState(GameState state) { GameManager::SwitchGameState(state); }

HintPopupView* GamePlayHost::OpenHintPopup() {
    PopupBase* popup = PopupSystem::GetOpenBuilder()
                           .SetType(PopupType::PopupHint)
                           .SetCurrentPopupBehaviour(CurrentPopupBehaviour::KeepShowing)
                           .SetDelayTime(0)
                           .Open<PopupBase>();
    if (!popup) return nullptr;
    // A popup of another type stays open; the caller just gets null and must handle it.
    auto* view = dynamic_cast<HintPopupView*>(popup);
    if (!view) TH_LOG_ERROR("the PopupHint template's popup is not a hint popup (HintPopupView); no picture is set");
    return view;
}

GameState GamePlayHost::GetGameState() const { return GameManager::GameState(); }

void GamePlayHost::ActiveIconWrongTool() {
    // The screen reference is checked at each call, so a request after the screen has gone does
    // nothing.
    if (GamePlayScreen* screen = screen_.get()) screen->ActiveIconWrongTool();
}
