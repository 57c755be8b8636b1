/*
 * Asks the probe afresh on each call which items show, and passes them to PlayPieces.
 */
#include "tools/autoplay/ItemsInViewHint.h"

#include "gameplay/LevelProbe.h"
#include "tools/autoplay/Autoplayer.h"

namespace autoplay {

bool PlayItemsInView(Autoplayer& player, const LevelProbe& probe) { return player.PlayPieces(probe.ItemsInView()); }

}  // namespace autoplay
