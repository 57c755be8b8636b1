#pragma once
// Base of every level script: the state it shares with the gameplay screen, the tools, the
// draggable objects and the erasable mask, and the win / lose / revive / hint contract.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"

class BaseTool;
class BaseOb;
class TrashOb;
namespace engine {
class Tilemap;
}

class BaseCustomLv : public engine::Behaviour {
public:
    // Template fields and run-time state, in declaration order.
    engine::AssetRef<engine::Sprite> hintImg;  // none: the hint popup opens without a picture
    int hintTextSize = 45;
    engine::Vec2 hintTextPos;
    int curPercentWinStep = 80;   // goal of the mask step in play, percent of the erasable pixels
    float timerCheckWin = 1.5f;   // countdown of a delayed win test (levels that use one)
    float timeCheckWin = 1.5f;    // start value of timerCheckWin
    float timerSpawn = 0.15f;     // countdown to the next foam stamp of a spray step
    bool isFinish = false;        // won or lost
    bool isFinishStep = false;    // the step in play ended and waits for its exit
    bool isWinStep = false;       // the step in play reached its goal and waits for the release
    bool isUsingCorrectTool = false;
    bool isChooseToolLv = false;  // several tools offered; a wrong one slides back when released
    bool canCheckPercent = true;  // the erasable mask may erase this frame
    bool isUseSpriteMaskInStep = true;
    engine::Ref<TrashOb> curTrashOb;
    engine::Ref<BaseOb> curBaseOb;
    engine::Ref<BaseTool> curStepToolOb;  // the tool the step in play wants
    engine::Ref<BaseTool> curToolOb;      // the tool pressed last
    int numOfFailTool = 0;                // read and write through NumOfFailTool
    int maxNumOfFailTool = -1;            // -1: no wrong-tool limit
    float minZOb = -10;                   // depth of the piece brought to the front last
    float percentStep = 0;                // progress of the step in play, 0 to 1
    std::function<void(int count, int max)> onToolFail;

    // Level step slots; overrides of Init, OnUpdate, Win, Lose and CheckWin belong to the level families.
    virtual void Init() {}
    void OnUpdate() override {}
    virtual void OnStepStart() {}
    virtual void OnStepEnd();
    virtual void Skip() { Win(); }
    // Raises OnWinCustomLv, then sets isFinish.
    virtual void Win();
    // Raises OnLoseCustomLv, stops the effect sound, then sets isFinish.
    virtual void Lose();
    // Clears isFinish and the wrong-tool count and reports (0, max) to onToolFail.
    virtual void Revive();
    // Pauses and opens the hint popup through the installed LevelHost; closing it resumes play.
    // True when the hint popup opened (the hint was given).
    virtual bool Hint();
    virtual void CheckWin() {}
    virtual void NextStep() {}

    int NumOfFailTool() const { return numOfFailTool; }
    // Stores the count and reports (value, maxNumOfFailTool) to onToolFail when it is set.
    void SetNumOfFailTool(int value);
    float GetPercentStep() const { return percentStep; }
    void SetPercentStep(float value) { percentStep = value; }
    void OnToolFail(std::function<void(int count, int max)> callback) { onToolFail = std::move(callback); }

    // Sets tiles[index] into the cell of tileMap that holds the world position; with isScale it pops in
    // over 0.5 s from scale 0.5 (isConstRo: at a fixed random angle, isRo: turning to it; both: no pop-in).
    // An index outside tiles is logged and places nothing.
    void PlaceTileWithScalingAndRotation(engine::Tilemap* tileMap, const std::vector<std::shared_ptr<engine::Sprite>>& tiles,
                                         engine::Vec3 position, int index, bool isScale, bool isConstRo, bool isRo);
    void PlaceTileWithScalingAndRotation(engine::Tilemap* tileMap,
                                         const std::vector<engine::AssetRef<engine::Sprite>>& tiles,
                                         engine::Vec3 position, int index, bool isScale, bool isConstRo, bool isRo);

    // Level scripts list these first in their own Fields.
    void Fields(engine::FieldVisitor& v) override;

private:
    std::mt19937 random_{std::random_device{}()};
};
