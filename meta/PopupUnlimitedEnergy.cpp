/*
 * Counts presses in the popup itself and touches the player record only on the press that reaches
 * numOfAds.
 */
#include "meta/PopupUnlimitedEnergy.h"

#include <string>

#include "core/PlayerData.h"
#include "core/QDEventDispatcher.h"
#include "engine/log/Log.h"

void PopupUnlimitedEnergy::Fields(engine::FieldVisitor& v) {
    EnergyFields(v);
    v.Field("countAds", countAds);
    v.Field("numOfAds", numOfAds);
}

void PopupUnlimitedEnergy::OnBtnWatchAds() {
    if (currentAdCount >= numOfAds) return;
    ++currentAdCount;
    if (engine::Text* text = countAds.get()) text->text = std::to_string(currentAdCount) + "/" + std::to_string(numOfAds);
    engine::log::Info("checkNumOfAds " + std::to_string(currentAdCount));
    // With numOfAds at 3, the first two presses end here showing 1/3 and 2/3; the third goes on to
    // the grant.
    if (currentAdCount != numOfAds) return;
    if (PlayerData* data = PlayerData::current.get()) {
        data->energyData = kUnlimited;
        data->EnableUnlimitedEnergy();
    }
    QDEventDispatcher::Notify(QDEventId::OnUpdateUIEnergy);
    PopupBase::CloseInternal();
}
