/*
 * Reads and erases single pixels by index; an erased pixel keeps its colour channels.
 */
#include "gameplay/BaseScratch.h"

engine::Color32 BaseScratch::Pixel(int index) const { return Inside(index) ? pixels_[static_cast<size_t>(index)] : engine::Color32{0, 0, 0, 0}; }

void BaseScratch::ClearAlpha(int index) {
    if (Inside(index)) pixels_[static_cast<size_t>(index)].a = 0;
}
