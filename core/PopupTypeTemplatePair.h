#pragma once
// One authored entry of the popup list: the template a popup type opens.
#include "core/PopupType.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TemplateRef.h"

struct PopupTypeTemplatePair {
    PopupType type = PopupType::None;
    engine::TemplateRef popupTemplate;  // "template" in the list asset

    void Fields(engine::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("template", popupTemplate);
    }
};
