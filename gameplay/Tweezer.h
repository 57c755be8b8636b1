#pragma once
// The tweezers: a tool whose tip (HeadOfTweer) catches glass.
#include "gameplay/BaseTool.h"

class HeadOfTweer;

class Tweezer : public BaseTool {
    TH_COMPONENT(Tweezer)
public:
    bool isCatching = false;
    engine::Ref<HeadOfTweer> head;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    bool GetIsDraggingStatus() const { return _isDragging; }

    void Fields(engine::FieldVisitor& v) override;
};
