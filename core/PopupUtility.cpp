/*
 * Forwards static calls to the popup system and finds the toast by its place in the add-on layer.
 * The toast is kept in a shared reference, so later calls skip the search.
 */
#include "core/PopupUtility.h"

#include "core/PopupBase.h"
#include "core/PopupLiteMessage.h"
#include "core/PopupSystem.h"
#include "engine/scene/SceneObject.h"

bool PopupUtility::isAvailable() { return PopupSystem::Instance() != nullptr; }

PopupLiteMessage* PopupUtility::GetPopupLiteMessage() {
    // A null reference leads to a new search, so a miss is never remembered.
    if (PopupLiteMessage* found = popupLiteMessage.get()) return found;
    engine::SceneObject* layer = PopupSystem::Instance()->addOnTransform.get();
    if (!layer || layer->childCount() == 0) return nullptr;
    popupLiteMessage = layer->GetChild(0)->GetComponent<PopupLiteMessage>();
    return popupLiteMessage.get();
}

void PopupUtility::OpenPopupLiteMessage(const std::string& text) {
    // The camera is switched on whether or not a toast is then found.
    if (engine::SceneObject* camera = PopupSystem::Instance()->popupCamera.get()) camera->SetActive(true);
    if (PopupLiteMessage* toast = GetPopupLiteMessage()) toast->SetText(text);
}

void PopupUtility::ForceClosePopupLiteMessage() {
    if (PopupLiteMessage* toast = GetPopupLiteMessage()) toast->ForceClose();
}

void PopupUtility::ShowPopupNoConnection() {
    PopupBase* popup = PopupSystem::Instance()->ShowPopup(PopupType::PopupNoConnection,
                                                          CurrentPopupBehaviour::HideTemporary, true, true, 0);
    if (popup) popup->Show();
}
