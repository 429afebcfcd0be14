/*
 * Checks the raster tables in two stages: small hand-written inputs first, then the shipped tables
 * against the shipped pictures. Text goes through RasterReceiveData::Parse or InitOldAllRaster,
 * and the results are read back through the lookups of the single RasterAllManager instance, which
 * all the manager tests share. Playlist and light-ball tests swap in their own resource folder
 * with UseTables before the first lookup. The last test runs the real layer over every row and
 * playlist entry and compares the pictures it requests with the recipe in both directions.
 */
#include "Engine/Assets/BuiltinResources.h"
#include "Engine/Core/Random.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/PathStatic.h"
#include "Scripts/Model/SingletonManager/RasterAllManager.h"
#include "Scripts/Model/SingletonManager/ResourcesManager.h"
#include "Scripts/Model/Tables/RasterReceiveData.h"
#include "Scripts/Model/Tables/RasterTypeConfig.h"
#include "Tests/Scripts/Raster/RasterTest.h"
#include "Tests/Support/EngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Lumora::Testing::RasterTest;
using SportsType = RasterTypeConfig::SportsType;

namespace {

// Type and Speed are compared only when Ok is true, so the refused cases just fill them with 0.
struct LineCase {
    const char* Line;
    bool Ok;
    int Type;
    float Speed;
};

TEST(RasterTextLine, ReadsFourFieldsAndRefusesTheRest) {
    // The accepted lines cover a trailing carriage return and spaces round the numbers: " 1.5 "
    // must still read as 1.5. The refused ones fix the limits: exactly four fields, neither name
    // empty, and a whole-number type from 0 to 8, so 9, -1 and 2.5 all fail.
    const LineCase cases[] = {
        {"超细光球,minuteness_outerglowball_whiteandredandblue,2,100", true, 2, 100.0f},
        {"windows,crude_oblique_blackandwhite,0,250\r", true, 0, 250.0f},
        {" 空格 , stripe ,8, 1.5 ", true, 8, 1.5f},
        {"三项,stripe,2", false, 0, 0},
        {"五项,stripe,2,100,9", false, 0, 0},
        {",stripe,2,100", false, 0, 0},
        {"无图案,,2,100", false, 0, 0},
        {"类型,stripe,up,100", false, 0, 0},
        {"越界,stripe,9,100", false, 0, 0},
        {"负数,stripe,-1,100", false, 0, 0},
        {"速度,stripe,2,fast", false, 0, 0},
        {"小数类型,stripe,2.5,100", false, 0, 0},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a reason left by an earlier case cannot satisfy the
        // check for this one.
        std::string why;
        const auto row = RasterReceiveData::Parse(c.Line, &why);
        EXPECT_EQ(row.has_value(), c.Ok) << c.Line;
        if (!c.Ok) {
            EXPECT_FALSE(why.empty()) << c.Line;
            continue;
        }
        // EXPECT_EQ records a failure but lets the test go on, so a line that wrongly failed to
        // parse must be skipped before the row is dereferenced.
        if (!row) continue;
        EXPECT_EQ(row->RasterTypeID, c.Type) << c.Line;
        EXPECT_FLOAT_EQ(row->RasterSpeed, c.Speed) << c.Line;
        EXPECT_EQ(row->RasterName.find('\r'), std::string::npos);
    }
}

class RasterRowsTest : public Lumora::Testing::EngineTest {};

TEST_F(RasterRowsTest, BadLinesAreSkippedWithTheirLineNumberAndTheGoodOnesKeptInOrder) {
    auto& m = RasterAllManager::GetInstance();
    // Of the five lines, the second has no commas and the third is blank, which leaves three rows.
    // The log counts lines from 1 in the whole text, hence 2 for the bad one. The repeated name at
    // the end is kept as a row of its own.
    m.InitOldAllRaster("甲,a_pattern,2,100\r\n坏行没有逗号\r\n\r\n乙,b_pattern,4,30\r\n甲,second_a,3,100\n");
    EXPECT_TRUE(LogContains("初始化光栅配置"));
    EXPECT_TRUE(LogContains("光栅配置第2行无法读取"));
    ASSERT_EQ(m.Rows().size(), 3u);
    EXPECT_EQ(m.Rows()[1].RasterCNName, "乙");
    EXPECT_TRUE(m.IsOldAllRaster());
    // The first row of a name wins.
    EXPECT_EQ(m.FindCNNameRaster("甲").RasterName, "a_pattern");

    // A new load replaces the old rows instead of adding to them: three rows become one.
    m.InitOldAllRaster("丙,c_pattern,1,100");
    ASSERT_EQ(m.Rows().size(), 1u);
    EXPECT_EQ(m.Rows()[0].RasterName, "c_pattern");

    // When no line can be read, the manager reports that nothing is loaded, although the load
    // before this one had succeeded.
    m.InitOldAllRaster("全是坏行\n也是坏行");
    EXPECT_FALSE(m.IsOldAllRaster());
}

TEST_F(RasterRowsTest, TheDefaultRasterStandsInForAnUnknownNameAndForNoRows) {
    auto& m = RasterAllManager::GetInstance();
    // Both lookups run before any rows are loaded, so this test depends on the manager starting
    // empty. The braces hold copies of the two results, which stay valid for the whole loop.
    for (const RasterReceiveData& row : {m.RandomRaster(), m.FindCNNameRaster("任何名字")}) {
        EXPECT_EQ(row.RasterCNName, "超细光球白底红蓝球光栅向左运动慢");
        EXPECT_EQ(row.RasterName, "minuteness_outerglowball_whiteandredandblue");
        EXPECT_EQ(row.RasterTypeID, 2);
        EXPECT_FLOAT_EQ(row.RasterSpeed, 100.0f);
    }
    m.InitOldAllRaster("甲,a,0,100\n乙,b,1,100\n丙,c,2,100");
    EXPECT_EQ(m.FindCNNameRaster("丁").RasterName, "minuteness_outerglowball_whiteandredandblue");
    EXPECT_EQ(m.Rows().size(), 3u);  // the default is never added
    // The scripted value takes the place of the random draw. With three rows, 2 is the index of
    // the last one, "c".
    Engine::Random::PushScripted(2);
    EXPECT_EQ(m.RandomRaster().RasterName, "c");
}

class RasterTypeConfigTest : public RasterTest {};

TEST_F(RasterTypeConfigTest, PlaylistsAndLightBallsAreFoundByNameAndBrokenEntriesLeftOut) {
    UseTables(std::nullopt, R"({
        "OldRasterOrderConfigs": [
            {"Name": "甲光栅组合", "OldRasterConfigs": [
                {"Name": "一", "RasterName": "a", "Type": 3, "Speed": 100, "Timer": 10},
                {"Name": "坏", "RasterName": "b", "Type": 12, "Speed": 100, "Timer": 10},
                {"Name": "名字类型", "RasterName": "c", "Type": "Clockwise", "Speed": 30, "Timer": 5}]},
            {"Name": "甲光栅组合", "OldRasterConfigs": []}],
        "OutergBallConfigs": [{"Name": "outerglowball_x", "RasterNames": ["x1", 7, "x2"]}]})");
    auto& m = RasterAllManager::GetInstance();
    // Type 12 is out of range, so the first playlist keeps two of its three entries and "c" moves
    // up to index 1. Its type is given as a word, which is accepted as well as a number. The
    // second playlist has the same name but no entries, so a size of 2 also shows that the first
    // match is used.
    const auto list = m.NameFindOldRasterOrder("甲光栅组合");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].RasterName, "c");
    EXPECT_EQ(list[1].Type, SportsType::Clockwise);
    EXPECT_FLOAT_EQ(list[1].Timer, 5.0f);
    EXPECT_TRUE(LogContains("缺少类型或图案，已跳过"));
    EXPECT_TRUE(m.NameFindOldRasterOrder("乙光栅组合").empty());

    const auto ball = m.NameFindOutergBallRaster("outerglowball_x");
    ASSERT_TRUE(ball);
    // The number 7 among the names is dropped without losing the rest of the entry, and the
    // strings keep their order.
    EXPECT_EQ(ball->RasterNames, (std::vector<std::string>{"x1", "x2"}));
    EXPECT_FALSE(m.NameFindOutergBallRaster("outerglowball_y"));
}

TEST_F(RasterTypeConfigTest, AMissingTableGivesNoPlaylistsAndIsLogged) {
    // Passing nothing for both tables still moves the resource root to a folder without them, so
    // the shipped table cannot be found instead.
    UseTables(std::nullopt, std::nullopt);
    EXPECT_TRUE(RasterAllManager::GetInstance().NameFindOldRasterOrder("黑白光栅组合").empty());
    EXPECT_FALSE(RasterAllManager::GetInstance().NameFindOutergBallRaster("outerglowball_redandblack"));
    EXPECT_TRUE(LogContains("built-in table 'Tables/RasterTypeConfig' is missing"));
}

// The shipped tables, read as the layer reads them, against the shipped pictures.
class ShippedRasterTablesTest : public RasterTest {
protected:
    // Collects the picture names listed in the recipe. The path is worked out from the current
    // resource root, so this must not be called after UseTables has moved that root.
    static std::set<std::string> RecipePictures() {
        const auto path = std::filesystem::path(Engine::BuiltinResources::Root()).parent_path() /
                          "Scripts/View/Raster/Raster.content.json";
        std::ifstream in(path);
        EXPECT_TRUE(in) << path;
        // The false argument turns parse exceptions off. Broken JSON then comes back as a
        // discarded value and gives an empty set, which makes the caller's comparison fail with
        // the names it misses.
        const auto recipe = nlohmann::json::parse(in, nullptr, false);
        std::set<std::string> names;
        if (recipe.is_discarded()) return names;
        for (const auto& asset : recipe["assets"]) {
            EXPECT_EQ(asset.value("target", ""), "bundle");
            // The layer asks for each picture by its bundle name.
            EXPECT_EQ(asset.value("bundle", ""), asset.value("name", ""));
            names.insert(asset.value("name", ""));
        }
        return names;
    }
};

TEST_F(ShippedRasterTablesTest, EveryRowReadsAndTheRowsCoverEveryKindAndNamePattern) {
    auto text = ResourcesManager::GetInstance().Load<std::string>(PathStatic::Resources::OLDALLRASTERDATA());
    ASSERT_TRUE(text);
    EXPECT_EQ(std::count(text->begin(), text->end(), '\r'), 0);
    EXPECT_NE(text->back(), '\n');  // no empty last line
    auto& m = RasterAllManager::GetInstance();
    m.InitOldAllRaster(*text);
    // This is the part of the bad-line message that does not change with the line number, so its
    // absence means no row was refused.
    EXPECT_FALSE(LogContains("无法读取"));
    ASSERT_GE(m.Rows().size(), 30u);

    std::set<int> types;
    std::set<std::string> names;
    std::string patterns;
    for (const auto& row : m.Rows()) {
        types.insert(row.RasterTypeID);
        // Lookups by name return the first match, so a second row with the same name could never
        // be reached that way.
        EXPECT_TRUE(names.insert(row.RasterCNName).second) << "twice: " << row.RasterCNName;
        patterns += row.RasterName + "\n";
    }
    for (int type = 0; type <= 8; ++type) EXPECT_TRUE(types.count(type)) << "no row of type " << type;
    for (const char* part :
         {"\nminuteness_", "\nblockette_", "\ncrude_", "\ncoarse_", "\npictureswitch_easy_", "\npictureswitch_general_",
          "\npictureswitch_different_", "\nrotationswitch_", "outerglowball", "redandwhiteandgreen",
          "redandwhiteandblack", "redandwhiteandblue", "redandblueandwhite", "redandblackandwhite"}) {
        // Patterns are joined with line breaks, so a part that starts with one matches only at the
        // beginning of a pattern, while the others match anywhere. The extra break in front lets
        // the very first pattern match too.
        EXPECT_NE(("\n" + patterns).find(part), std::string::npos) << "no pattern with " << part;
    }
    // The names other parts of the app hand over: the picker's default, the default raster and the random set.
    for (const std::string name :
         {"超粗光球红底黑白球光栅向右运动慢", "超细光球白底红蓝球光栅向左运动慢", "螺旋黑白光栅顺时运动慢",
          "蚊香红黑光栅逆时运动慢", "蚊香红绿光栅逆时运动慢", "波纹红蓝光栅顺时运动慢", "波纹红白蓝光栅顺时运动慢"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    // An unknown name would return this same default and the comparison would prove nothing. The
    // name list above therefore includes the default's name, which shows that a real row exists.
    const auto fallback = RasterAllManager::AcquiesceRaster();
    const auto shipped = m.FindCNNameRaster(fallback.RasterCNName);
    EXPECT_EQ(shipped.RasterName, fallback.RasterName);
    EXPECT_EQ(shipped.RasterTypeID, fallback.RasterTypeID);

    auto config = ResourcesManager::GetInstance().Load<RasterTypeConfig>(PathStatic::Resources::RASTERTYPECONFIG());
    ASSERT_TRUE(config);
    EXPECT_GE(config->OldRasterOrderConfigs.size(), 3u);
    for (const auto& order : config->OldRasterOrderConfigs) {
        EXPECT_NE(order.Name.find("光栅组合"), std::string::npos) << order.Name;
        EXPECT_GE(order.OldRasterConfigs.size(), 2u) << order.Name;
        for (const auto& entry : order.OldRasterConfigs) {
            EXPECT_GT(entry.Timer, 0.0f) << entry.Name;
            // A playlist entry is one of the rows, as the picker lists it.
            const auto row = m.FindCNNameRaster(entry.Name);
            // A name without a row gives the default raster, so the name is compared first to show
            // that the entry itself was found.
            EXPECT_EQ(row.RasterCNName, entry.Name);
            EXPECT_EQ(row.RasterName, entry.RasterName) << entry.Name;
            EXPECT_EQ(row.RasterTypeID, static_cast<int>(entry.Type)) << entry.Name;
            EXPECT_FLOAT_EQ(row.RasterSpeed, entry.Speed) << entry.Name;
        }
    }
}

TEST_F(ShippedRasterTablesTest, EveryPictureTheRowsAskForIsShippedAndEveryShippedPictureIsAskedFor) {
    LoadLayer("");
    Step();
    auto& m = RasterAllManager::GetInstance();
    // The test never calls InitOldAllRaster: loading the layer must have filled the rows by now.
    ASSERT_TRUE(m.IsOldAllRaster());
    std::vector<RasterTypeConfig::OldRaster> all;
    for (const auto& row : m.Rows()) {
        // Rows are turned into playlist entries so that InitSet can take both from one list. The
        // type number converts directly to the enum, and the timer is set to 0 because a row has
        // none.
        all.push_back(
            {row.RasterCNName, row.RasterName, static_cast<SportsType>(row.RasterTypeID), row.RasterSpeed, 0});
    }
    auto config = ResourcesManager::GetInstance().Load<RasterTypeConfig>(PathStatic::Resources::RASTERTYPECONFIG());
    ASSERT_TRUE(config);
    for (const auto& order : config->OldRasterOrderConfigs) {
        all.insert(all.end(), order.OldRasterConfigs.begin(), order.OldRasterConfigs.end());
    }
    // Only messages caused by the InitSet calls should count below. The request list is not
    // cleared, so pictures fetched while the layer loaded are included.
    ClearLogs();
    for (const auto& raster : all) Run()->InitSet(raster);
    // The bundles are served on other threads, so logs and requests are read only after this.
    Settle();
    EXPECT_FALSE(LogContains("光球光栅")) << "a light-ball row lacks its switch pictures";
    EXPECT_FALSE(LogContains("下载地址失败"));

    const auto asked = Requested();
    const std::set<std::string> requested(asked.begin(), asked.end());
    const std::set<std::string> shipped = RecipePictures();
    // The two loops catch opposite mistakes: a row naming a picture that is not in the recipe, and
    // a recipe picture that no row or playlist leads to.
    for (const auto& name : requested) EXPECT_TRUE(shipped.count(name)) << "not shipped: " << name;
    for (const auto& name : shipped) EXPECT_TRUE(requested.count(name)) << "never shown: " << name;
}

}  // namespace
