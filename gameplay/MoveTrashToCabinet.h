#pragma once
// Trash carried into a cabinet: while dragged it stays inside the screen, and reaching a screen edge
// lets it go (it must be pressed again to go on). Thrown, it shrinks away and then shows only
// outside sprite masks (the cabinet's opening hides it).
#include "gameplay/TrashOb.h"

class MoveTrashToCabinet : public TrashOb {
    TH_COMPONENT(MoveTrashToCabinet)
public:
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void Throw() override;
};
