#pragma once
// Shortcuts around the popup system: the toast and the no-connection popup.
#include <string>

#include "engine/scene/Object.h"

class PopupLiteMessage;

class PopupUtility {
public:
    // The toast once found (the PopupLiteMessage on the add-on layer's first child).
    static inline engine::Ref<PopupLiteMessage> popupLiteMessage;

    // The popup system exists (it is created when missing, so this holds whenever it is asked).
    static bool isAvailable();
    // Shows the popup layer and the toast with this text; nothing when there is no toast.
    static void OpenPopupLiteMessage(const std::string& text);
    static PopupLiteMessage* GetPopupLiteMessage();
    static void ForceClosePopupLiteMessage();
    // Opens PopupNoConnection over the top popup (hidden meanwhile), closable by a blocker tap.
    static void ShowPopupNoConnection();
};
