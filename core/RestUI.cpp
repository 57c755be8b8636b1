/*
 * Hands UIManager the referenced canvas, or null when none is set.
 */
#include "core/RestUI.h"

#include "core/UIManager.h"

void RestUI::ResUi() { UIManager::ApplyScreenMatch(canvas.get()); }
