/*
 * Binds the two buttons to the popup, animates its opening and grants the energy when the watch
 * button is tapped.
 */
#include "meta/PopupAddEnergy.h"

#include "core/PlayerData.h"
#include "core/PopupAnimationUtility.h"
#include "core/QDEventDispatcher.h"

void PopupAddEnergy::Fields(engine::FieldVisitor& v) { EnergyFields(v); }

// Kept apart from Fields so that a derived popup can register these fields along with its own.
void PopupAddEnergy::EnergyFields(engine::FieldVisitor& v) {
    PopupFields(v);
    v.Field("watchButton", watchButton);
    v.Field("closeButton", closeButton);
}

void PopupAddEnergy::OnCreate() {
    PopupBase::OnCreate();
    engine::Ref<PopupAddEnergy> self(this);
    if (engine::Button* b = watchButton.get())
        b->onClick.AddListener([self] {
            if (PopupAddEnergy* popup = self.get()) popup->OnBtnWatchAds();
        });
    if (engine::Button* b = closeButton.get())
        b->onClick.AddListener([self] {
            if (PopupAddEnergy* popup = self.get()) popup->CloseInternal();
        });
}

void PopupAddEnergy::Show() {
    // Stays false until the scale-in completes, then the callback sets it, if the popup still
    // exists.
    canClose = false;
    engine::Ref<PopupAddEnergy> self(this);
    PopupAnimationUtility::AnimateScale(gameObject(), engine::Ease::OutBack, kShowFrom, 1, kAnimationSeconds)
        .OnComplete([self] {
            if (PopupAddEnergy* popup = self.get()) popup->canClose = true;
        });
}

void PopupAddEnergy::Close(bool forceDestroying) { PopupBase::Close(forceDestroying); }

void PopupAddEnergy::OnBtnWatchAds() {
    // The energy is added before the event goes out, so listeners that read the record see the new
    // amount. Without a record the event and the closing still happen.
    if (PlayerData* data = PlayerData::current.get()) data->AddEnergyPlay(1);
    QDEventDispatcher::Notify(QDEventId::OnUpdateUIEnergy);
    PopupBase::CloseInternal();
}
