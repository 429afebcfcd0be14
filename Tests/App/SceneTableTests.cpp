// The shipped scene table and the scene builders agree: every row names a scene that is registered under the
// path its package stores it at, so no row can lead to a package with nothing to build.
#include <gtest/gtest.h>

#include "Engine/Core/Scene.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"
#include "Scripts/View/BootScene.h"
#include "Tests/Support/EngineTest.h"

namespace {

class SceneTableTest : public Lumora::Testing::EngineTest {
protected:
    void TearDown() override {
        Engine::SceneRegistry::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(SceneTableTest, EveryRowHasABuilderAtItsScenePath) {
    RegisterBootScene();
    RegisterHotUpdateScenes();
    const auto& rows = NativeSceneManager::GetInstance().Configs();
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.SceneName);
        const Engine::SceneRegistry::Entry* entry = Engine::SceneRegistry::Find(NativeSceneConfig::ScenePath(row));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->name, row.SceneName);
        EXPECT_EQ(row.ChinaSceneName.find(','), std::string::npos);  // the loading panel splits at ","
    }
}

}  // namespace
