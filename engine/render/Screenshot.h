#pragma once
// Pictures of the current frame through the GL renderer (window or offscreen mode).
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class Screenshot {
public:
    // Draws the latest frame at width x height (the full logical screen) and writes it as PNG.
    // False plus a logged error in Null mode or when the file cannot be written.
    static bool Write(const std::string& path, int width = 1080, int height = 1920);
    // The same picture in memory (bottom row first); null in Null mode.
    static std::shared_ptr<Texture> Capture(int width = 1080, int height = 1920);
};

}  // namespace engine
