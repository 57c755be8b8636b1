#pragma once
// Compares a rendered picture with a golden PNG under the source tree, for the screenshot tests.
// TIDYHOME_UPDATE_GOLDENS=1 rewrites the golden instead (look at it before committing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace test_support {

struct GoldenTolerance {
    int perChannel;         // largest channel difference a pixel may have and still match
    int maxBadPerPixels;    // one pixel over it is allowed per this many pixels
};

// `folder` is relative to the source tree, e.g. "tests/engine/render/golden".
inline void ExpectGolden(const engine::Texture& image, const std::string& folder, const std::string& name,
                         GoldenTolerance tolerance) {
    std::string dir = std::string(TIDYHOME_SOURCE_DIR) + "/" + folder + "/";
    std::string path = dir + name + ".png";
    const char* update = std::getenv("TIDYHOME_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(image.WritePng(path));
        return;
    }
    auto golden = engine::Texture::LoadFile(path);
    ASSERT_TRUE(golden) << "missing golden " << path << " (run with TIDYHOME_UPDATE_GOLDENS=1)";
    ASSERT_EQ(golden->width(), image.width());
    ASSERT_EQ(golden->height(), image.height());
    int bad = 0;
    for (size_t i = 0; i < image.pixels().size(); ++i) {
        engine::Color32 a = image.pixels()[i], b = golden->pixels()[i];
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        if (d > tolerance.perChannel) ++bad;
    }
    if (bad > static_cast<int>(image.pixels().size() / tolerance.maxBadPerPixels)) {
        std::string actual = ::testing::TempDir() + "/" + name + ".actual.png";
        image.WritePng(actual);
        ADD_FAILURE() << bad << " pixels differ from " << path << "; this run's picture: " << actual;
    }
}

}  // namespace test_support
