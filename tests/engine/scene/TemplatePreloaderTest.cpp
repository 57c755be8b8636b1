// The preloader parses templates ahead, one per step, follows nested ones once, and holds each asset
// its strings name once; files that do not load are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/AssetResolvers.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplatePreloader.h"
#include "engine/storage/AtomicWrite.h"

namespace {

// The cache is emptied at the end because templates loaded under this temporary root would
// otherwise outlive the test.
TEST(TemplatePreloader, LoadsNestedTemplatesAndHoldsTheirAssetsOnce) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "preload_templates";
    fs::remove_all(root);
    fs::create_directories(root / "popups");
    // "fake:one" appears twice but must be resolved once. "#id:Type" and "Time: 3" also contain a
    // colon, yet must not count as assets.
    ASSERT_TRUE(engine::AtomicWrite(root / "popups/a.json",
                                    R"({"name": "A", "children": [{"template": "tpl:parts/b"}],
                                        "look": "fake:one", "more": ["fake:one", "fake:two", "#id:Type", "Time: 3"]})"));
    fs::create_directories(root / "parts");
    // Template b names a again, so the two form a cycle. If a were queued a second time, the step
    // count would rise above 3 or the loop would not end.
    ASSERT_TRUE(engine::AtomicWrite(root / "parts/b.json", R"({"name": "B", "look": "fake:three", "again": "tpl:popups/a"})"));
    engine::Template::ScopedRoot scoped(root);
    std::map<std::string, int> resolved;
    // The lambda holds a reference to the local map, so it has to be unregistered before the test
    // returns.
    engine::AssetResolvers::Register("fake", [&](std::string_view name, std::string&) {
        ++resolved[std::string(name)];
        return std::make_shared<int>(1);
    });

    engine::TemplatePreloader preload;
    preload.AddFolder("popups");
    preload.Add("missing");
    int steps = 0;
    while (preload.Step()) ++steps;
    engine::AssetResolvers::Unregister("fake");

    EXPECT_EQ(steps, 3) << "a, then missing, then b (queued by a)";
    EXPECT_TRUE(preload.done());
    // The missing file uses up a step but is not counted as loaded.
    EXPECT_EQ(preload.templatesLoaded(), 2u);
    EXPECT_EQ(resolved, (std::map<std::string, int>{{"one", 1}, {"three", 1}, {"two", 1}}));
    EXPECT_EQ(preload.assetsHeld(), 3u);
    engine::Template::ClearCache();
}

}  // namespace
