/*
 * Passes the wrong-tool notice to the installed host, or to the log when current_ is null.
 */
#include "gameplay/PlayHost.h"

#include "engine/log/Log.h"

void PlayHost::ShowWrongToolIcon() {
    if (current_)
        current_->ActiveIconWrongTool();
    else
        engine::log::Info("wrong tool (no gameplay screen to show it)");
}
