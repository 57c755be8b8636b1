#pragma once
// The fixture of the tests over the small object templates of tests/gameplay/fixtures/objects: loads
// one as the level that plays, finds its parts, and waits for a step tool to take presses.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameplayTestSupport.h"
#include "ObjectsTestLevel.h"
#include "engine/scene/Template.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/BaseTool.h"

namespace gameplay_test {

inline const std::filesystem::path kObjects =
    std::filesystem::path(TIDYHOME_SOURCE_DIR) / "tests/gameplay/fixtures/objects";

class ObjectsTest : public GameplayTest {
protected:
    // Builds the template `name` and inits its level component; the fixture's own level stops playing.
    template <class T = ObjectsTestLevel>
    T* Load(const char* name) {
        level->sceneObject()->SetActive(false);
        auto built = engine::Template::Instantiate(name);
        EXPECT_TRUE(built) << built.ErrorText();
        if (!built) return nullptr;
        T* lv = built.object->GetComponent<T>();
        if (lv) lv->Init();
        return lv;
    }
    template <class T>
    T* Find(BaseCustomLv* lv, const char* path) {
        engine::SceneObject* o = lv->sceneObject()->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Waits until the step tool has slid in (it enters half a second after its step starts) and takes presses.
    void UntilUsable(BaseTool* tool) {
        Seconds(BaseLvType1::kToolEnterDelay + 0.1);
        for (int i = 0; i < 240 && !tool->_canUse; ++i) Frame();
        ASSERT_TRUE(tool->_canUse);
    }

    engine::Template::ScopedRoot root{kObjects};
};

}  // namespace gameplay_test
