#pragma once
// What the tools, pieces, trash and masks read of the game around a level: the game state
// (GameManager's) and the gameplay screen's wrong-tool icon. The game scene installs the host that
// forwards to GameManager and GamePlayScreen; without one, play counts as running (a level template
// played on its own, as the tests and tools do) and the icon is only logged.
//
// A level that initialises a second time holds an InputHold until then: while one lives, tools and
// pieces take no input, so the second initialisation resets nothing the player has done.
#include "core/GameState.h"

class PlayHost {
public:
    virtual ~PlayHost() = default;

    virtual GameState GetGameState() const = 0;
    // GamePlayScreen.ActiveIconWrongTool: a wrong tool was picked.
    virtual void ActiveIconWrongTool() = 0;

    // The installed host, or null. The caller keeps it alive while installed.
    static PlayHost* Current() { return current_; }
    static void Install(PlayHost* host) { current_ = host; }

    // Takes input from tools and pieces away for as long as it lives.
    class InputHold {
    public:
        InputHold() { ++holds_; }
        ~InputHold() { --holds_; }
        InputHold(const InputHold&) = delete;
        InputHold& operator=(const InputHold&) = delete;
    };

    // The host's game state; Playing without a host.
    static GameState State() { return current_ ? current_->GetGameState() : GameState::Playing; }
    // Tools and pieces take input: the state is Playing and no InputHold lives.
    static bool IsPlaying() { return holds_ == 0 && State() == GameState::Playing; }
    static void ShowWrongToolIcon();

private:
    static inline PlayHost* current_ = nullptr;
    static inline int holds_ = 0;
};
