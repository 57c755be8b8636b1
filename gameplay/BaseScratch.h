#pragma once
// A holder of a pixel array for scratch effects. Reads and alpha clears outside the array (or with no
// array) do nothing and read as 0.
#include <vector>

#include "engine/render/Texture.h"

class BaseScratch {
public:
    BaseScratch() = default;
    explicit BaseScratch(std::vector<engine::Color32> pixels) : pixels_(std::move(pixels)) {}

    // The pixel at `index`; all zero outside the array.
    engine::Color32 Pixel(int index) const;
    // Sets the pixel's alpha to 0; nothing outside the array.
    void ClearAlpha(int index);
    size_t size() const { return pixels_.size(); }

private:
    bool Inside(int index) const { return index >= 0 && static_cast<size_t>(index) < pixels_.size(); }

    std::vector<engine::Color32> pixels_;
};
