/*
 * Handles the release without calling the base version: on a tool-choosing level a wrong tool
 * moves back, and a right one plays its sound.
 */
#include "gameplay/TapeCleanTool.h"

#include "core/AudioManager.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/PlayHost.h"

void TapeCleanTool::OnPointerUp(const engine::PointerEvent&) {
    if (!PlayHost::IsPlaying()) return;
    _isDragging = false;
    BaseCustomLv* lv = level();
    if (lv && lv->isChooseToolLv && !lv->isUsingCorrectTool) MoveBack();
    if (lv && lv->isUsingCorrectTool) AudioManager::Instance()->PlaySFX(AudioClipId::TapeClean, 1);
    // Cleared last, because both tests above read it.
    if (lv) lv->isUsingCorrectTool = false;
    ChangeAnim("default");
    sceneObject()->SetLocalScale(_defaultScale);
}
