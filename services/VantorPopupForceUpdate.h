#pragma once
// The SDK's update prompt: a panel with a title and two button groups, OK-only (the app must be
// updated; nothing closes it) and OK-and-cancel (an update is suggested; cancel hides it). Update
// opens the store link it was given. Texts come from the table "VantorPopupForceUpdateLanguage" in
// the system language; without a matching row the template's texts stay.
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/vantor/ForceUpdateConfig.h"

// One row of the text table.
struct LocalizeInfo {
    std::string Language, Cancel, Update, Title;
};

// The text table: assets/tables/VantorPopupForceUpdateLanguage.json, {"localizeInfos": [...]}.
struct VantorPopupForceUpdateLanguage {
    static constexpr const char* kAssetPath = "tables/VantorPopupForceUpdateLanguage.json";
    std::vector<LocalizeInfo> localizeInfos;
    // The table from the assets; empty (logged) when it cannot be read.
    static VantorPopupForceUpdateLanguage Load();
    const LocalizeInfo* Find(const std::string& language) const;
};

class VantorPopupForceUpdate : public engine::Behaviour {
public:
    TH_COMPONENT(VantorPopupForceUpdate)
    void Fields(engine::FieldVisitor& visitor) override;

    static constexpr const char* kTemplate = "popups/VantorPopupForceUpdate";

    engine::Ref<engine::SceneObject> groupOkCancel;
    engine::Ref<engine::SceneObject> groupOk;
    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textUpdate;   // the update label of the OK-and-cancel group
    engine::Ref<engine::Text> textUpdate1;  // the update label of the OK-only group
    engine::Ref<engine::Text> textCancel;
    engine::Ref<engine::Button> btnUpdate;
    engine::Ref<engine::Button> btnUpdate1;
    engine::Ref<engine::Button> btnCancel;

    // Shows the form and sets the texts for `language`; update opens `storeLink`.
    void Show(Vantor::ForceUpdateForm form, std::string storeLink, const std::string& language);
    void BtnUpdate();
    void BtnCancel();

    const std::string& storeLink() const { return storeLink_; }

protected:
    void OnCreate() override;

private:
    std::string storeLink_;
};
