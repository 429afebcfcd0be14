// The raster screen: the "all" type from page 1, five names a page with wrapping arrows, a type without names, a
// toggle for an entry the list lacks, picking a raster, the help video and the ways out.
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/RasterSet/RasterSetItem.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/Model/SingletonManager/RasterSetMgr.h"
#include "Tests/HotUpdate/Enlightenment/RasterSet/RasterSetTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

namespace P = RasterPaths;

// Numbering starts at 1: Names("n", 3) gives n1, n2, n3.
std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

class RasterScreen : public RasterSetTest {
protected:
    // The text is read before the scene is entered because the screen draws whatever list the
    // manager holds when it starts.
    void OpenWith(const std::string& text) {
        RasterSetMgr::GetInstance().GetJsonData(text);
        Open();
    }
    static bool On(const std::string& path) { return UiDriver::Find(path)->GetComponent<Engine::Toggle>()->IsOn(); }
    std::string PageText() const { return Ui().TextOf(P::Page); }
    // ASSERT_TRUE returns from the function it stands in, so the helper has to return void.
    void Arrow(bool next) { ASSERT_TRUE(Ui().Click(next ? P::Next : P::Previous)); }
};

TEST_F(RasterScreen, OpensOnTheAllTypeNamedAfterItsEntry) {
    OpenWith(ListText({{"A", {"a1", "a2"}}, {"B", {"b1"}}}));
    // Two types and the all entry make three toggles, with the all entry last at index 2.
    EXPECT_EQ(UiDriver::Find(P::Root + "/Types")->GetTransform()->ChildCount(), 3);
    EXPECT_TRUE(On(P::Type(2)));
    EXPECT_EQ(View().TypeIndex(), 2);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1", "a2", "b1"}));
    EXPECT_EQ(PageText(), "1/1");

    ASSERT_TRUE(Ui().Click(P::Type(1)));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"b1"}));
    ASSERT_TRUE(Ui().Click(P::Type(0)));
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"a1", "a2"}));
    // The first type's two names fit on one page, so the count stays at one after switching back
    // and forth.
    EXPECT_EQ(PageText(), "1/1");
}

TEST_F(RasterScreen, TwelveNamesTakeThreePagesAndTheArrowsWrapBothWays) {
    std::vector<std::string> all = Names("n", 12);
    // A gets n1 to n7 and B gets n8 to n12. The all type then holds twelve names, which at five a
    // page makes pages of 5, 5 and 2.
    OpenWith(ListText({{"A", std::vector<std::string>(all.begin(), all.begin() + 7)},
                       {"B", std::vector<std::string>(all.begin() + 7, all.end())}}));
    EXPECT_EQ(PageText(), "1/3");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"n1", "n2", "n3", "n4", "n5"}));
    struct Turn {
        bool Next;
        std::string Page;
        std::vector<std::string> Shown;
    };
    // The turns build on one another from page 1: forward to 2 and 3, forward again wraps to 1,
    // back wraps to 3, and back once more reaches 2. Their order cannot be changed without
    // changing the expected pages.
    for (const Turn& t : {Turn{true, "2/3", {"n6", "n7", "n8", "n9", "n10"}}, Turn{true, "3/3", {"n11", "n12"}},
                          Turn{true, "1/3", {"n1", "n2", "n3", "n4", "n5"}}, Turn{false, "3/3", {"n11", "n12"}},
                          Turn{false, "2/3", {"n6", "n7", "n8", "n9", "n10"}}}) {
        SCOPED_TRACE(t.Page);
        Arrow(t.Next);
        EXPECT_EQ(PageText(), t.Page);
        // On the last page only two slots may show; a slot still visible from a full page would
        // add its old name here.
        EXPECT_EQ(ShownNames(), t.Shown);
    }
    // A new type starts at its first page.
    ASSERT_TRUE(Ui().Click(P::Type(1)));
    // The all type was left on page 2, so this shows the page going back to the first. B's five
    // names fill exactly one page, with no empty second page after it.
    EXPECT_EQ(PageText(), "1/1");
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"n8", "n9", "n10", "n11", "n12"}));
}

TEST_F(RasterScreen, ATypeWithoutNamesShowsOneOfNoneAndTheArrowsOnlyToast) {
    OpenWith(ListText({{"A", {"a1"}}, {"Empty", {}}}));
    ASSERT_TRUE(Ui().Click(P::Type(1)));
    // The text shows the page index plus one over the page count: index 0 of 0 pages reads "1/0".
    EXPECT_EQ(PageText(), "1/0");
    EXPECT_TRUE(ShownNames().empty());
    for (bool next : {true, false}) {
        ClearLogs();
        Arrow(next);
        EXPECT_EQ(Toast(), RasterSetView::NoRasterTip);
        EXPECT_EQ(PageText(), "1/0");
        // With no pages there is nothing to wrap around, so neither arrow may move the index, not
        // even back to -1.
        EXPECT_EQ(View().Page(), 0);
    }
}

TEST_F(RasterScreen, WhileTheListIsEmptyTheBuiltInTogglesShowNoNames) {
    Open();  // nothing loaded yet, or the download failed at start
    // These toggles are there without any list data, and the last of them, index 6, is the one
    // switched on.
    EXPECT_EQ(UiDriver::Find(P::Root + "/Types")->GetTransform()->ChildCount(), 7);
    EXPECT_TRUE(On(P::Type(6)));
    EXPECT_EQ(PageText(), "1/0");
    // The first, a middle and the last toggle stand for the whole row; a tap on a type the list
    // lacks has to be harmless.
    for (int type : {0, 3, 6}) {
        ASSERT_TRUE(Ui().Click(P::Type(type)));
        EXPECT_TRUE(ShownNames().empty());
    }
    Arrow(true);
    EXPECT_EQ(Toast(), RasterSetView::NoRasterTip);
}

TEST_F(RasterScreen, APickStoresExactlyTheSlotsNameAndIsNotMarkedOnReopening) {
    // With one type, the all entry the screen opens on has the same seven names. The second page
    // then shows 光栅6 in slot 0 and 光栅7 in slot 1.
    OpenWith(ListText({{"A", Names("光栅", 7)}}));
    Arrow(true);
    ASSERT_TRUE(Ui().Click(P::Slot(1)));
    // The name itself is stored, not the slot or the page, so the choice does not depend on the
    // list's paging.
    EXPECT_EQ(Engine::Prefs::GetString(RasterSetItem::RasterKey), "光栅7");
    EXPECT_EQ(Toast(), RasterSetItem::ChosenTip);
    EXPECT_TRUE(On(P::Slot(1) + "/ToggleSelect"));
    ASSERT_TRUE(Ui().Click(P::Slot(0)));
    EXPECT_EQ(Engine::Prefs::GetString(RasterSetItem::RasterKey), "光栅6");
    EXPECT_TRUE(On(P::Slot(0) + "/ToggleSelect"));
    // Picking slot 0 switches slot 1 off again, so at most one of the two carries the mark.
    EXPECT_FALSE(On(P::Slot(1) + "/ToggleSelect"));

    Open();
    for (int i = 0; i < RasterSetView::kPageSize; ++i) EXPECT_FALSE(On(P::Slot(i) + "/ToggleSelect")) << i;
    EXPECT_EQ(Engine::Prefs::GetString(RasterSetItem::RasterKey), "光栅6");
}

TEST_F(RasterScreen, TheHelpPanelPlaysTheHelpVideoAndTheButtonsLeave) {
    OpenWith(ListText({{"A", {"a1"}}}));
    ASSERT_TRUE(Ui().Click(P::Root + "/TopBar/ButGuidance"));
    EXPECT_TRUE(UiDriver::Shown(P::Root + "/HelpPanel"));
    // The help panel counts as an open panel on the stack, and closing it has to take it off
    // again, not merely hide it.
    EXPECT_EQ(PanelsOnStack(), 1u);
    // The video's request is counted only after a few frames have passed since the panel opened.
    RunFrames(3);
    EXPECT_EQ(RasterSetView::HelpVideoUrl(), HttpsConfig::ResourceUrl + "/VideoPlayer/RasterSet/Help.mp4");
    EXPECT_EQ(Http->CountFor(RasterSetView::HelpVideoUrl()), 1u);
    ASSERT_TRUE(Ui().Click(P::Root + "/HelpPanel/Body/ButClose"));
    EXPECT_FALSE(UiDriver::Shown(P::Root + "/HelpPanel"));
    EXPECT_EQ(PanelsOnStack(), 0u);

    ASSERT_TRUE(Ui().Click(P::Root + "/ButTouchTeacher"));
    // back() on an empty vector is undefined, so the test stops here if no address was opened.
    ASSERT_FALSE(Device().OpenedUrls().empty());
    EXPECT_EQ(Device().OpenedUrls().back(), HttpsConfig::ServiceUrl);
    ASSERT_TRUE(Ui().Click(P::Root + "/TopBar/ButBackHome"));
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

}  // namespace
}  // namespace Lumora::Testing
