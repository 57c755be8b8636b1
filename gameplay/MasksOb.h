#pragma once
// A group of dirty surfaces of a mask-group level. Levels slide a group into view when a step needs
// it and away when a later step needs another; the surfaces (newMasks, in order) are loaded one by one
// into the level's erasable mask. masks, posAppear and posDisAppear are template data the level
// scripts read; the group itself does nothing with them.
#include <functional>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/MaskOb.h"

class MasksOb : public engine::Behaviour {
    TH_COMPONENT(MasksOb)
public:
    std::vector<engine::Ref<engine::SceneObject>> masks;
    std::vector<engine::Ref<MaskOb>> newMasks;  // the surfaces of the group, in order
    engine::Ref<engine::SceneObject> posAppear;
    engine::Ref<engine::SceneObject> posDisAppear;

    void Init() {}
    // Shows the group and tweens it to pos (x and y; its own depth kept) in `duration` seconds after
    // `delay`; at the end calls callBack (when given), then shows or hides the group by isActiveEnd.
    // A move still running is replaced.
    void Move(engine::Vec2 pos, float duration, float delay, engine::Ease ease, bool isActiveEnd,
              std::function<void()> callBack = {});

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::TweenHandle move_;
};
