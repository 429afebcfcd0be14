/*
 * Checks the JSON tables and the managers that look rows up in them. TablesTest points the
 * resource root at a temporary folder and writes small tables there before a manager first reads
 * them, so the rows are known. ShippedSkinTable leaves the root alone and holds the real skin
 * table against the recipe its bundles are made from. Results are cached per path, misses
 * included, so a file written after a failed read shows up only once the cache is cleared.
 */
#include "Engine/Assets/BuiltinResources.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Scripts/Model/SingletonManager/NativeSceneManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

class TablesTest : public Lumora::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root is shared by the whole process. Without putting it back in TearDown, later
        // tests such as those on the shipped table would look in the temporary folder.
        _oldRoot = Engine::BuiltinResources::Root();
        Engine::BuiltinResources::SetRoot(_res.Str());
        std::filesystem::create_directories(_res.Path() / "Tables");
        // The second row gives its type as a number and leaves out the sub folder; the third
        // repeats the scene name Focus with another package, so a lookup that took the last row
        // would show.
        Write("Tables/NativeSceneConfig.json", R"({"Configs":[
            {"ChinaSceneName":"近视","SceneName":"Focus","PackageName":"Myopia","SceneFilePath":"Focus.scene",
             "SubcontractingName":"Myop_0","type":"Myopia"},
            {"ChinaSceneName":"近视二","SceneName":"Flat","PackageName":"Myopia","SceneFilePath":"Flat.scene",
             "type":10,"IsLandscapeLeft":true},
            {"ChinaSceneName":"重复","SceneName":"Focus","PackageName":"Other","SceneFilePath":"Dup.scene",
             "type":"Amblyopia"}]})");
        Write("Tables/LocalDataConfig.json", R"({"UniversalSkins":[{"Name":"小猫","FileName":"skin_cat"},
            {"Name":"小狗","FileName":"skin_dog"},{"Name":"a","FileName":"b1"},{"Name":"c","FileName":"d"},
            {"Name":"e","FileName":"fifth"}],"BGMConfigs":["m1"]})");
    }
    void TearDown() override {
        Engine::BuiltinResources::SetRoot(_oldRoot);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk when Write
    // returns. It does not create folders, which is why SetUp makes Tables first.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(_res.Path() / rel, std::ios::binary) << text;
    }
    Lumora::Testing::TempDir _res;
    std::string _oldRoot;
};

TEST_F(TablesTest, SceneLookupFirstRowWinsAndPathsFollowTypeAndSubFolder) {
    auto& m = NativeSceneManager::GetInstance();
    auto focus = m.UpdateNativeScene("Focus");
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->PackageName, "Myopia");
    // The sub folder Myop_0 sits between the type folder and the file name. The Flat row has none,
    // so that part drops out together with its slash.
    EXPECT_EQ(m.GetScenePath(*focus), "HotUpdate/Myopia/Myop_0/Focus.scene");
    auto flat = m.UpdateNativeScene("Flat");
    ASSERT_TRUE(flat);
    EXPECT_TRUE(flat->IsLandscapeLeft);
    EXPECT_EQ(m.GetScenePath(*flat), "HotUpdate/Myopia/Flat.scene");
    EXPECT_TRUE(LogContains("近视二场景加载路径:HotUpdate/Myopia/Flat.scene"));
    EXPECT_FALSE(m.UpdateNativeScene("focus"));  // exact, case-sensitive
    EXPECT_TRUE(LogContains("检查该版本没有此课程\n请应用市场下载最新版本"));
}

TEST_F(TablesTest, ResourcesAreCachedPerPathAndTypeIncludingMissingOnes) {
    auto& r = ResourcesManager::GetInstance();
    // The path is given without its extension; the file on disk is Tables/LocalDataConfig.json.
    auto text = r.Load<std::string>("Tables/LocalDataConfig");
    ASSERT_TRUE(text);
    EXPECT_EQ(r.Load<LocalDataConfig>("Tables/LocalDataConfig"), nullptr);  // first read as text
    EXPECT_EQ(r.Load<std::string>("Tables/Missing"), nullptr);
    // The file appears only after the miss, so a null from the next read must come from the cache
    // and not from the disk.
    Write("Tables/Missing.json", "{}");
    EXPECT_EQ(r.Load<std::string>("Tables/Missing"), nullptr);  // remembered as missing until the reset
    r.ClearResourecrs();
    EXPECT_NE(r.Load<std::string>("Tables/Missing"), nullptr);
}

TEST_F(TablesTest, SkinListKeepsRowOrder) {
    auto& l = LocalDataManager::GetInstance();
    ASSERT_EQ(l.SkinListNames().size(), 5u);
    EXPECT_EQ(l.SkinListNames()[0], "小猫");
    EXPECT_EQ(l.SkinConfigFileName(4), "fifth");
    // Five rows make 4 the last index; one past it gives an empty name instead of a failure.
    EXPECT_EQ(l.SkinConfigFileName(5), "");
    EXPECT_EQ(l.BgmListNames(), std::vector<std::string>{"m1"});
}

// The shipped skin and music table, read as the skin pickers read it, against the skin recipe that makes the bundles.
class ShippedSkinTable : public Lumora::Testing::EngineTest {};

TEST_F(ShippedSkinTable, EverySkinIsARecipeBundleOfAtLeastTwelvePicturesAndEveryRecipeBundleIsASkin) {
    auto& skins = LocalDataManager::GetInstance();
    const auto& names = skins.SkinListNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_FALSE(skins.BgmListNames().empty());
    for (const auto* list : {&names, &skins.BgmListNames()}) {
        // A set drops repeats, so it comes out smaller than the list when a name occurs twice.
        EXPECT_EQ(std::set<std::string>(list->begin(), list->end()).size(), list->size()) << "a name twice";
    }

    // The recipe is found from the folder that holds the resource root, so this test needs the
    // source tree beside it.
    const auto path =
        std::filesystem::path(Engine::BuiltinResources::Root()).parent_path() / "Scripts/View/Skins/Skins.content.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    // The last argument turns exceptions off: malformed JSON gives a discarded value, which the
    // next check reports.
    const auto recipe = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(recipe.is_discarded());
    std::map<std::string, size_t> pictures;  // bundle -> pictures
    for (const auto& asset : recipe["assets"]) {
        EXPECT_EQ(asset.value("target", ""), "bundle");
        EXPECT_EQ(asset.value("type", ""), "picture");
        // A bundle met for the first time starts at zero, so this counts the pictures per bundle.
        ++pictures[asset.value("bundle", "")];
    }
    std::set<std::string> named;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string file = skins.SkinConfigFileName(static_cast<int>(i));
        SCOPED_TRACE(names[i] + " " + file);
        // The second part of the insert result is false when the name was already there, which
        // means an earlier skin uses the same bundle.
        EXPECT_TRUE(named.insert(file).second) << "two skins share a bundle";
        // The squint line takes the first twelve; the timed show fills its 120 s with twelve.
        EXPECT_GE(pictures[file], 12u);
    }
    // The loop above went from skins to bundles; this one goes the other way and finds a bundle
    // that no skin row names.
    for (const auto& [bundle, count] : pictures) EXPECT_TRUE(named.count(bundle)) << "no skin row: " << bundle;
}

}  // namespace
