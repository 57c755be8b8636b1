#pragma once
// What the choose-tool step-list levels share: every tool waits at its rest position for the player
// to choose, a wrong pick slides back, and enough wrong picks lose the level. Those members call
// these from their StartStep and per-frame overrides.
class BaseLvType1;
class BaseCustomLv;

class ChooseToolRules {
public:
    // True when the level has a wrong-tool limit (above 0) and the count has reached it. A limit of
    // 0 or -1, what a template leaves when it sets none, is no limit.
    static bool FailLimitReached(const BaseCustomLv& level);

    // The choose-tool step start: clears the step flags and progress, sends the previous step tool
    // back to its rest position (unless `sendPreviousBack` is false), never slides the new one in,
    // names the step's tool, hides the win particles and runs the table entry of the step's kind.
    static void StartStep(BaseLvType1& level, bool sendPreviousBack = true);

    // The choose-tool per frame: while the level is not finished, the step's per-frame action, then
    // the loss once the wrong-tool limit is reached. No game-state test, as in the base.
    static void Update(BaseLvType1& level);

    // The second initialisation of the members that start again after their creation: nothing when
    // the level is already over; then Init, and the game state set to Playing only while it still is
    // Playing (a pause that began meanwhile is the player's and stays).
    static void InitAgain(BaseLvType1& level);
};
