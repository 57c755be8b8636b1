#include "meta/detail/MetaNav.h"

#include <cstdlib>

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/TransitionManager.h"
#include "engine/log/Assert.h"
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
    // The screens cannot go on without the record: ends the process in every build rather than touch null.
    if (!TH_ASSERT(PlayerData::current, "no player record: call Model::Instance().Load() before showing the screens"))
        std::abort();
    return *PlayerData::current;
}

}  // namespace meta::detail
