// The shipped scene table, the scene builders, the content recipes and the course seed agree: every row names a
// scene that is registered under the path its package stores it at, whose recipe sits in the folder that path names,
// and every course of the seed enters a row, so no row or course can lead to a package with nothing to build.
#include "Engine/Core/Scene.h"
#include "HotUpdate/HotUpdateScenes.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"
#include "Scripts/View/BootScenes.h"
#include "Server/Seed/CourseSeed.h"
#include "Tests/Support/EngineTest.h"
#include "Tools/Content/ContentRecipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

class SceneTableTest : public Lumora::Testing::EngineTest {
protected:
    void TearDown() override {
        Engine::SceneRegistry::Clear();
        EngineTest::TearDown();
    }

    static std::set<std::string> RowNames() {
        std::set<std::string> names;
        for (const auto& row : NativeSceneManager::GetInstance().Configs()) names.insert(row.SceneName);
        return names;
    }
};

TEST_F(SceneTableTest, EveryRowHasABuilderAtItsScenePath) {
    RegisterBootScenes();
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
    // Every group found a row for each of its names.
    for (const auto& m : Logs()) EXPECT_NE(m.type, Engine::LogType::Error) << m.text;
}

// Each row is listed by exactly one recipe, and that recipe lives in the folder of the row's scene path (the boot
// scene, built into the app frame, keeps its recipe with the shell).
TEST_F(SceneTableTest, EveryRowHasARecipeInItsSceneFolder) {
    const fs::path root = LUMORA_SOURCE_ROOT;
    std::map<std::string, std::string> recipeOf;  // scene -> recipe path relative to the checkout
    for (const char* tree : {"HotUpdate", "Scripts/View"}) {
        for (const auto& file : fs::recursive_directory_iterator(root / tree)) {
            const std::string name = file.path().filename().string();
            if (!file.is_regular_file() || !name.ends_with(".content.json")) continue;
            const std::string relative = file.path().lexically_relative(root).generic_string();
            std::string error;
            auto recipe = Lumora::Content::ContentRecipe::Load(file.path().string(), relative, &error);
            ASSERT_TRUE(recipe) << error;
            for (const std::string& scene : recipe->Scenes) {
                EXPECT_TRUE(recipeOf.emplace(scene, relative).second)
                    << scene << " is listed by " << relative << " and " << recipeOf[scene];
            }
        }
    }
    for (const auto& row : NativeSceneManager::GetInstance().Configs()) {
        SCOPED_TRACE(row.SceneName);
        auto it = recipeOf.find(row.SceneName);
        ASSERT_NE(it, recipeOf.end()) << "no recipe lists the scene";
        const std::string folder = fs::path(it->second).parent_path().generic_string();
        if (row.SceneName == BootScenes::kAppBoot) {
            EXPECT_EQ(folder, "Scripts/View/Shell");
        } else {
            EXPECT_EQ(folder, fs::path(NativeSceneConfig::ScenePath(row)).parent_path().generic_string());
        }
    }
}

TEST_F(SceneTableTest, EverySeedCourseEntersARow) {
    std::string error;
    auto seed = Lumora::Server::CourseSeed::LoadFile(
        (fs::path(LUMORA_SOURCE_ROOT) / "Server/Seed/courses.json").string(), error);
    ASSERT_TRUE(seed) << error;
    ASSERT_EQ(seed->ShapeError(), "");
    const std::set<std::string> rows = RowNames();
    size_t courses = 0;
    for (const auto& module : seed->Modules()) {
        for (const auto& course : module.Courses) {
            ++courses;
            EXPECT_TRUE(rows.count(course.SceneName))
                << "course " << course.Id << " (" << module.ModuleName << ") enters " << course.SceneName;
        }
    }
    EXPECT_GT(courses, 0u);
}

}  // namespace
