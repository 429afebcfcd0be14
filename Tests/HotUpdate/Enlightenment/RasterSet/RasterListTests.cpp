// The raster list as the start-up loads it: the cached file before any request, the download that caches it, the
// built-in copy for a text that cannot be read (and the broken cache file dropped), and nothing after a failed
// download.
#include "Engine/Net/HttpResponse.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Scripts/Tools/UtilityTool.h"
#include "Tests/HotUpdate/Enlightenment/RasterSet/RasterSetTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Types = std::vector<std::pair<std::string, std::vector<std::string>>>;

class RasterList : public RasterSetTest {
protected:
    static RasterSetMgr& Mgr() { return RasterSetMgr::GetInstance(); }
    static std::vector<std::string> TypesOf() {
        std::vector<std::string> types;
        for (const auto& raster : Mgr().RasterList()) types.push_back(raster.RasterType);
        return types;
    }
    // The scripted client works through the main loop, so a few frames pass before a test looks at
    // the list or the cache file.
    void Load() {
        Mgr().InitRasterConfig();
        RunFrames(3);
    }
    static bool Cached() { return std::filesystem::exists(CachePath()); }
    size_t Asked() const { return Http->CountFor(RasterSetMgr::RasterUrl()); }
    void UseShippedList() { UseShipped("TextData/RasterSetData"); }
};

TEST_F(RasterList, TypesAreFollowedByAnAllEntryOfEveryNameInOrder) {
    ASSERT_TRUE(Mgr().GetJsonData(ListText({{"A", {"a1", "a2"}}, {"B", {"b1"}}})));
    ASSERT_EQ(TypesOf(), (std::vector<std::string>{"A", "B", "全部数据"}));
    // Two types put the all entry at index 2, one past the last real type.
    EXPECT_EQ(Mgr().NamesAt(2), (std::vector<std::string>{"a1", "a2", "b1"}));
    // Duplicates are kept.
    ASSERT_TRUE(Mgr().GetJsonData(ListText({{"A", {"x"}}, {"B", {"x", "y"}}, {"C", {}}})));
    // "x" stands under both A and B and comes twice, while the empty type C adds nothing. With
    // three types the all entry sits at index 3.
    EXPECT_EQ(Mgr().NamesAt(3), (std::vector<std::string>{"x", "x", "y"}));
    // Valid indexes here are 0 to 3, so -1 and 4 are the nearest ones outside. They give an empty
    // result instead of failing.
    for (int outside : {-1, 4, 100}) EXPECT_TRUE(Mgr().NamesAt(outside).empty()) << outside;
}

TEST_F(RasterList, ACachedFileIsReadWithoutAnyRequest) {
    UtilityTool::FileUtility::WriteAllText(CachePath(), ListText({{"Cached", {"c1"}}}));
    // The reply differs from the cached text, so a download that replaced the cache would show in
    // the type names as well as in the request count.
    Http->Reply(RasterSetMgr::RasterUrl(), 200, ListText({{"Newer", {"n1", "n2"}}}));
    Load();
    EXPECT_EQ(TypesOf(), (std::vector<std::string>{"Cached", "全部数据"}));
    EXPECT_EQ(Asked(), 0u);
}

TEST_F(RasterList, WithoutACacheTheListIsDownloadedAndCached) {
    const std::string text = ListText({{"A", {"a1"}}, {"B", {"b1", "b2"}}});
    Http->Reply(RasterSetMgr::RasterUrl(), 200, text);
    Load();
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(TypesOf(), (std::vector<std::string>{"A", "B", "全部数据"}));
    // The cache holds the downloaded text unchanged, not a rewritten form of the parsed list.
    EXPECT_EQ(UtilityTool::FileUtility::ReadAllText(CachePath()), text);
}

TEST_F(RasterList, AFailedDownloadLeavesTheListEmpty) {
    // The body is a readable list both times, so it is the status alone that keeps it from being
    // read or cached.
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        Http->Reply(RasterSetMgr::RasterUrl(), status, ListText({{"A", {"a1"}}}));
        Load();
        EXPECT_TRUE(Mgr().RasterList().empty());
        EXPECT_FALSE(Cached());
    }
    Http->Reply(RasterSetMgr::RasterUrl(),
                Engine::FakeHttpClient::Failure(Engine::HttpResult::ConnectionError, "down"));
    Load();
    EXPECT_TRUE(Mgr().RasterList().empty());
}

TEST_F(RasterList, AnUnreadableTextGivesTheBuiltInListAndTheCacheIsDroppedForTheNextStart) {
    UseShippedList();
    // In turn: text that is not JSON, JSON without the RasterList key, an entry without its
    // RasterName, and a RasterList that is an object instead of an array.
    for (const std::string bad :
         {"not json", R"({"List":[]})", R"({"RasterList":[{"RasterType":"A"}]})", R"({"RasterList":{"A":1}})"}) {
        SCOPED_TRACE(bad);
        // The same bad text arrives once from the cache file and once from the server, and both
        // ways must end in the same state.
        for (bool cached : {true, false}) {
            ClearLogs();
            // Drops the reply and the request count of the round before, so the cached round has
            // no scripted answer to fall back on.
            Http->Clear();
            if (cached) {
                UtilityTool::FileUtility::WriteAllText(CachePath(), bad);
            } else {
                Http->Reply(RasterSetMgr::RasterUrl(), 200, bad);
            }
            Load();
            EXPECT_EQ(LogCount(RasterSetMgr::ReadError), 1u);
            // The seven entries include the closing all entry, which the next check finds at the
            // back.
            ASSERT_EQ(Mgr().RasterList().size(), 7u);
            EXPECT_EQ(Mgr().RasterList().back().RasterType, "全部数据");
            // In the cached round the bad file has to be deleted; in the download round the bad
            // text must not stay behind as a cache.
            EXPECT_FALSE(Cached());
        }
    }
    // The next start asks the server again.
    Http->Clear();
    Http->Reply(RasterSetMgr::RasterUrl(), 200, ListText({{"Fresh", {"f1"}}}));
    Load();
    // The count began again at the Clear above, so this one request belongs to this load alone.
    EXPECT_EQ(Asked(), 1u);
    EXPECT_EQ(TypesOf(), (std::vector<std::string>{"Fresh", "全部数据"}));
}

TEST_F(RasterList, ABrokenBuiltInTextFallsBackOnceAndLeavesTheListEmpty) {
    WriteResource("TextData/RasterSetData", "{broken");
    // Two read errors are expected: one for the given text and one for the built-in copy. A third
    // would mean that the fallback had tried itself again.
    EXPECT_FALSE(Mgr().GetJsonData("also broken"));
    EXPECT_TRUE(Mgr().RasterList().empty());
    EXPECT_EQ(LogCount(RasterSetMgr::ReadError), 2u);
}

TEST_F(RasterList, TheShippedListReadsAndHoldsTheDefaultRaster) {
    UseShippedList();
    // The result tells whether the given text could be read, not whether there is a list: it is
    // false here although the built-in entries are in place.
    EXPECT_FALSE(Mgr().GetJsonData(""));
    ASSERT_EQ(Mgr().RasterList().size(), 7u);
    // The last entry gathers the names of the types before it, so one search covers the whole
    // shipped list.
    const auto& all = Mgr().RasterList().back().RasterName;
    EXPECT_NE(std::find(all.begin(), all.end(), "超粗光球红底黑白球光栅向右运动慢"), all.end());
}

}  // namespace
}  // namespace Lumora::Testing
