/*
 * Catches a glass on trigger contact and decides in the per-frame update when it falls.
 * OnTriggerEnter sets isCatching and curGlassCatching, OnUpdate acts on them, and EndCatch clears
 * both so that the next glass can be caught. The tweezers' animation follows the same cycle, from
 * "using" back to "default".
 */
#include "gameplay/HeadOfTweer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/BaseCustomLv.h"
#include "gameplay/GlassPhoneLevel.h"
#include "gameplay/GlassPiece.h"
#include "gameplay/GlassProtector.h"
#include "gameplay/Tweezer.h"

void HeadOfTweer::OnTriggerEnter(engine::Collider2D* other) {
    // Returns before the other collider is touched, so a glass met during a catch keeps its
    // collider enabled.
    if (!other || isCatching) return;
    GlassPhone* glass = other->gameObject()->GetComponent<GlassPhone>();
    if (!glass) return;
    isCatching = true;
    curGlassCatching = glass;
    // With its collider off, the caught glass cannot trigger the tip again while it is carried or
    // falling.
    other->SetEnabled(false);
    if (auto* protector = dynamic_cast<GlassProtector*>(glass)) {
        protector->sceneObject()->SetParent(sceneObject());  // carried by the tip
        protector->GotCaughted();
        AudioManager::Instance()->PlaySFX(AudioClipId::PutInSound, 1);
    } else if (dynamic_cast<GlassPiece*>(glass)) {
        AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
    }
    if (tweezer) tweezer->ChangeAnim("using");
}

void HeadOfTweer::OnUpdate() {
    if (!isCatching) return;
    GlassPhone* glass = curGlassCatching.get();
    // The reference can be empty by now; ending the catch here keeps the tip from staying busy
    // with nothing held.
    if (!glass) {
        EndCatch();
        return;
    }
    if (auto* piece = dynamic_cast<GlassPiece*>(glass)) {
        // BaseCustomLv and GlassPhoneLevel are separate bases, so this casts across to the level's
        // other side. An empty lv also gives null and takes the error branch, and the bit still
        // falls.
        if (auto* phone = dynamic_cast<GlassPhoneLevel*>(lv.get())) {
            auto& list = phone->GlassPiecesOnScreen();
            // Taken off the list before the fall starts, so the level stops counting the bit while
            // it is still visibly falling.
            list.erase(std::remove_if(list.begin(), list.end(), [piece](const auto& p) { return p.get() == piece; }),
                       list.end());
        } else {
            TH_LOG_ERROR("HeadOfTweer ", sceneObject()->name(), ": lv is not the phone level; the bit stays listed");
        }
        piece->FallDown(kFallDistance);
        EndCatch();
    } else if (dynamic_cast<GlassProtector*>(glass)) {
        // With no tweezer set, the protector counts as let go and falls on this update.
        if (tweezer && tweezer->_isDragging) return;  // still carried
        AudioManager::Instance()->PlaySFX(AudioClipId::ThrowTrash, 1);
        glass->FallDown(kFallDistance);
        EndCatch();
    }
}

void HeadOfTweer::EndCatch() {
    isCatching = false;
    curGlassCatching.Reset();
    if (tweezer) tweezer->ChangeAnim("default");
}

void HeadOfTweer::Fields(engine::FieldVisitor& v) {
    v.Field("tweezer", tweezer);
    v.Field("lv", lv);
}

void HeadOfTweer::FieldProblems(std::vector<FieldProblem>& out) const {
    Require(out, "tweezer", tweezer);  // lv may be left to the phone level, which binds it at its start
}
