/*
 * Tests the static settings' return to their start values, what AppBoot does when it is created,
 * and how course data maps to and from JSON. The boot tests work through shared state: AppBoot
 * reads the data folder and the stored preferences and writes GameStatic. A blocking file or a
 * stored consent must therefore be in place before Boot is called.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Platform/Prefs.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/View/AppBoot.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(GameStaticTest, StaticResetRestoresEveryStartValue) {
    // Each field gets a value that differs from its start value, so one that the reset misses
    // fails its check below. IsGameMain is set to false for that reason: it starts as true.
    GameStatic::IsLogin = true;
    GameStatic::IsGameMain = false;
    GameStatic::IsPortrait = true;
    GameStatic::IsMyUserStatement = true;
    GameStatic::IsSetActiveRequest = true;
    GameStatic::GameTrainDifficulty = 3;
    GameStatic::User_token = "t";
    GameStatic::User_phone = "p";
    GameStatic::RasterCNName = "r";
    GameStatic::PackageName = "Amblyopiatrics";
    GameStatic::WebPageUrl = "https://x";
    GameStatic::UpdateMode = UpdateMode::HostPlayMode;
    GameStatic::InputModel = InputModel::Touch;
    GameStatic::MainPackageName = "HomePage";
    GameStatic::Course.id = 7;

    Engine::StaticReset::RunAll();

    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_TRUE(GameStatic::IsGameMain);
    EXPECT_FALSE(GameStatic::IsPortrait);
    EXPECT_FALSE(GameStatic::IsMyUserStatement);
    EXPECT_FALSE(GameStatic::IsSetActiveRequest);
    EXPECT_EQ(GameStatic::GameTrainDifficulty, 0);
    EXPECT_EQ(GameStatic::User_token, "");
    EXPECT_EQ(GameStatic::User_phone, "");
    EXPECT_EQ(GameStatic::RasterCNName, "");
    EXPECT_EQ(GameStatic::PackageName, "");
    EXPECT_EQ(GameStatic::WebPageUrl, "");
    EXPECT_EQ(GameStatic::UpdateMode, UpdateMode::OfflinePlayMode);
    EXPECT_EQ(GameStatic::InputModel, InputModel::Keyboard);
    EXPECT_EQ(GameStatic::MainPackageName, "");
    EXPECT_EQ(GameStatic::Course, CourserConfig::Course{});
}

class AppBootTest : public Lumora::Testing::EngineTest {
protected:
    // The tests look at the results without stepping a frame, so the boot's work has to be done by
    // the time AddComponent returns.
    void Boot() { Engine::GameObject::Create("Boot")->AddComponent<AppBoot>(); }
    // Spelled out here instead of read from PathStatic, so a changed folder name shows up as a
    // failure.
    static constexpr const char* kFolders[] = {"videofile", "bundle",    "texturefile", "audiofile",
                                               "textfile",  "otherfile", "datapacket"};
};

TEST_F(AppBootTest, CreationSetsHostModeAndMakesTheSevenCacheFolders) {
    Boot();
    EXPECT_EQ(GameStatic::UpdateMode, UpdateMode::HostPlayMode);
    for (const char* name : kFolders) EXPECT_TRUE(fs::is_directory(DataPath() + "/" + name)) << name;
    EXPECT_EQ(PathStatic::PersistentDataPath::BUNDLE(), DataPath() + "/bundle");
    // Reserved only: the boot leaves it alone.
    EXPECT_FALSE(fs::exists(PathStatic::PersistentDataPath::ASSETPACKAGE()));
}

TEST_F(AppBootTest, AFolderThatCannotBeMadeIsLoggedAndTheOthersStillAppear) {
    // The temporary stream closes at the end of the statement and leaves a plain file, and no
    // directory can be made under a name that is taken.
    std::ofstream(DataPath() + "/bundle") << "a file where the folder must go";
    // Stored before the boot so that the last check can tell whether the boot went on after the
    // failed folder.
    Engine::Prefs::SetInt("MyUserStatement", 1);
    Boot();
    EXPECT_TRUE(LogContains("cache folder '" + DataPath() + "/bundle' could not be created"));
    for (const char* name : kFolders) {
        if (std::string(name) == "bundle") continue;
        EXPECT_TRUE(fs::is_directory(DataPath() + "/" + name)) << name;
    }
    EXPECT_TRUE(GameStatic::IsMyUserStatement) << "the consent is read after a folder failure too";
}

TEST_F(AppBootTest, OnlyAStoredOneCountsAsConsent) {
    const struct {
        std::optional<int> stored;
        bool accepted;
    } cases[] = {{1, true}, {2, false}, {0, false}, {-1, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        // Preferences outlast a loop pass. Without this the last case, which stores nothing, would
        // still find the -1 of the case before it.
        Engine::Prefs::DeleteAll();
        if (c.stored) Engine::Prefs::SetInt("MyUserStatement", *c.stored);
        // Primed with the opposite of the expected result, so the boot has to write the flag in
        // both directions. For the stored 2 it starts as true and must become false.
        GameStatic::IsMyUserStatement = !c.accepted;
        Boot();
        // -999 just marks "nothing stored" in the failure message.
        EXPECT_EQ(GameStatic::IsMyUserStatement, c.accepted) << (c.stored ? *c.stored : -999);
    }
}

TEST(CourserConfigTest, ReadsWireKeysAndToleratesMissingKeysAndNulls) {
    const auto j = nlohmann::json::parse(R"({
        "moduleName": "弱视", "coverImg": null, "trainingGuideImg": "g.png",
        "courseList": [
            {"id": 3, "name": "精细", "sceneName": "FineA", "video": null, "coverImg": "c.png",
             "imagesTexts": "t", "trainTime": 300, "type": 1},
            {"id": 4},
            null
        ]})");
    const auto m = j.get<CourserConfig::Module>();
    EXPECT_EQ(m.moduleName, "弱视");
    // coverImg is null and audio is absent in the text above; both read as an empty string.
    EXPECT_EQ(m.coverImg, "");
    EXPECT_EQ(m.audio, "");
    EXPECT_EQ(m.trainingGuideImg, "g.png");
    // The null entry counts: it becomes a default course and is not dropped, so later entries
    // would keep their positions.
    ASSERT_EQ(m.courseList.size(), 3u);
    const CourserConfig::Course first{3, "精细", "FineA", "", "c.png", "t", 300, 1};
    EXPECT_EQ(m.courseList[0], first);
    EXPECT_EQ(m.courseList[1].id, 4);
    EXPECT_EQ(m.courseList[1].sceneName, "");
    EXPECT_EQ(m.courseList[2], CourserConfig::Course{});

    // Written back under the same keys, in declaration order for ordered JSON.
    const nlohmann::ordered_json out = m.courseList[0];
    // Plain nlohmann::json sorts its keys, so the exact text can be compared in declaration order
    // only through ordered_json. The video that came in as null goes out as an empty string.
    EXPECT_EQ(out.dump(),
              R"({"id":3,"name":"精细","sceneName":"FineA","video":"","coverImg":"c.png","imagesTexts":"t",)"
              R"("trainTime":300,"type":1})");
    // Reading the written form again gives an equal module, so replacing nulls by defaults is
    // stable after the first pass.
    EXPECT_EQ(nlohmann::json(m).get<CourserConfig::Module>(), m);
}

TEST(CourserConfigTest, AWrongTypeIsAMalformedReply) {
    // Tolerance stops at missing and null. A value that is present with the wrong type, text for a
    // number or an object for a list, throws and is not replaced by a default.
    EXPECT_THROW(nlohmann::json::parse(R"({"id": "three"})").get<CourserConfig::Course>(), nlohmann::json::type_error);
    EXPECT_THROW(nlohmann::json::parse(R"({"courseList": {}})").get<CourserConfig::Module>(),
                 nlohmann::json::type_error);
}

}  // namespace
