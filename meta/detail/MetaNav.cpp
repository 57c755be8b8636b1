#include "meta/detail/MetaNav.h"

#include <cassert>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TransitionManager.h"
#include "engine/log/Log.h"

namespace meta::detail {

void PlayTransition(std::function<void()> action) {
    GameManager* manager = GameManager::Instance();
    TransitionManager* transition = manager ? manager->transitionManager.get() : nullptr;
    if (!transition) {
        engine::log::Error("GameManager has no transitionManager; the screen change runs without a cover");
        if (action) action();
        return;
    }
    transition->PlayTransition(std::move(action));
}

PlayerData& Record() {
    assert(PlayerData::current && "no player record: call Model::Instance().Load() before showing the screens");
    return *PlayerData::current;
}

}  // namespace meta::detail
