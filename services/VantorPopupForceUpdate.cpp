/*
 * Fills and shows the update prompt. OnCreate wires the buttons once; Show then stores the link,
 * picks the button group, loads the text table and activates the panel. The buttons later act on
 * the link from the latest Show, and widget references that are not set are skipped.
 */
#include "services/VantorPopupForceUpdate.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/storage/Resources.h"
#include "engine/storage/BoundedJson.h"

VantorPopupForceUpdateLanguage VantorPopupForceUpdateLanguage::Load() {
    VantorPopupForceUpdateLanguage table;
    const auto text = engine::Resources::ReadText(kAssetPath);
    if (!text) {
        TH_LOG_ERROR("Vantor: the text table ", kAssetPath, " is missing");
        return table;
    }
    const engine::JsonReadResult read = engine::ParseBoundedJson(*text, kAssetPath);
    try {
        // A failed parse is thrown into the same handler as a missing or mistyped key, so both are
        // logged and end in an empty table.
        if (!read) throw std::runtime_error(read.why);
        for (const auto& row : read.value.at("localizeInfos"))
            table.localizeInfos.push_back({row.at("Language").get<std::string>(), row.at("Cancel").get<std::string>(),
                                           row.at("Update").get<std::string>(), row.at("Title").get<std::string>()});
    } catch (const std::exception& e) {
        TH_LOG_ERROR("Vantor: ", kAssetPath, " is not a text table: ", engine::TextExcerpt(e.what()));
        // Drops the rows read so far, so the table is all or nothing: if the fourth row lacks
        // "Title", the first three go too.
        table.localizeInfos.clear();
    }
    return table;
}

// The match is exact, including case, and the first of duplicate rows wins. The pointer refers
// into localizeInfos, so it is valid only while the table lives and its rows are not changed.
const LocalizeInfo* VantorPopupForceUpdateLanguage::Find(const std::string& language) const {
    for (const auto& info : localizeInfos)
        if (info.Language == language) return &info;
    return nullptr;
}

void VantorPopupForceUpdate::Fields(engine::FieldVisitor& visitor) {
    visitor.Field("groupOkCancel", groupOkCancel);
    visitor.Field("groupOk", groupOk);
    visitor.Field("textTitle", textTitle);
    visitor.Field("textUpdate", textUpdate);
    visitor.Field("textUpdate1", textUpdate1);
    visitor.Field("textCancel", textCancel);
    visitor.Field("btnUpdate", btnUpdate);
    visitor.Field("btnUpdate1", btnUpdate1);
    visitor.Field("btnCancel", btnCancel);
}

void VantorPopupForceUpdate::OnCreate() {
    engine::Ref<VantorPopupForceUpdate> self(this);
    // Shared by the update buttons of both groups. The reference is checked at click time because
    // the popup may be gone by then.
    auto update = [self] {
        if (auto* popup = self.get()) popup->BtnUpdate();
    };
    if (auto* button = btnUpdate.get()) button->onClick.AddListener(update);
    if (auto* button = btnUpdate1.get()) button->onClick.AddListener(update);
    if (auto* button = btnCancel.get())
        button->onClick.AddListener([self] {
            if (auto* popup = self.get()) popup->BtnCancel();
        });
}

void VantorPopupForceUpdate::Show(Vantor::ForceUpdateForm form, std::string storeLink, const std::string& language) {
    storeLink_ = std::move(storeLink);
    const bool okOnly = form == Vantor::ForceUpdateForm::OkOnly;
    if (auto* group = groupOkCancel.get()) group->SetActive(!okOnly);
    if (auto* group = groupOk.get()) group->SetActive(okOnly);
    // Kept in a local variable because info points into it until the last text is set.
    const VantorPopupForceUpdateLanguage table = VantorPopupForceUpdateLanguage::Load();
    if (const LocalizeInfo* info = table.Find(language)) {
        if (auto* text = textTitle.get()) text->text = info->Title;
        if (auto* text = textUpdate.get()) text->text = info->Update;
        if (auto* text = textUpdate1.get()) text->text = info->Update;
        if (auto* text = textCancel.get()) text->text = info->Cancel;
    }
    // Activated last, so the panel appears with its group and texts already in place.
    gameObject()->SetActive(true);
}

void VantorPopupForceUpdate::BtnUpdate() {
    if (storeLink_.empty()) {
        TH_LOG_WARNING("Vantor: no store link to open");
        return;
    }
    // The popup stays open after the link is opened; only BtnCancel hides it.
    engine::Device::OpenURL(storeLink_);
}

void VantorPopupForceUpdate::BtnCancel() { gameObject()->SetActive(false); }
