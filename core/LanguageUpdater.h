#pragma once
// Holds a current and a previous language for the scene; it has no behaviour of its own.
#include "core/LanguageType.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"

class LanguageUpdater : public engine::Component {
    TH_COMPONENT(LanguageUpdater)

    LanguageType currentLanguage = LanguageType::ENGLISH;
    LanguageType previousLanguage = LanguageType::ENGLISH;

    void Fields(engine::FieldVisitor& visitor) override {
        visitor.Field("currentLanguage", currentLanguage);
        visitor.Field("previousLanguage", previousLanguage);
    }
};
