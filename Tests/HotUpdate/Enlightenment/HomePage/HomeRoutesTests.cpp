// The page's routes (each a scene change through the switcher) and the head picture and nickname it shows.
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Enlightenment/HomePage/HomePageFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Lumora::Testing {
namespace {

struct RouteCase {
    // The tab whose page holds the button, when it matters.
    std::optional<int> Tab;
    // Path below kPage of the button to tap.
    std::string Button;
    std::string Scene;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row, for
// example "Header/ImageHead -> PersonalCenter", instead of dumping the struct's bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.Button << " -> " << c.Scene;
}

// HomePageTest is a plain fixture, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class HomeRouteTest : public HomePageTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(HomeRouteTest, EntersItsSceneThroughTheSwitcher) {
    const RouteCase c = GetParam();
    LoadHome();
    // Tests whether a tab is given, not its number, so tab 0 is chosen as well. The choice comes
    // first because a tab's group and centre icon are hidden while another tab is on.
    if (c.Tab) ChooseTab(*c.Tab);
    ClearLogs();
    ASSERT_TRUE(Ui().Click(kPage + c.Button));
    // The request is recorded even though the scene cannot be entered, which lets the route be
    // checked without building its target.
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), c.Scene);
    // Not in the scene table yet: the switcher says so and the page stays.
    EXPECT_EQ(LogCount(kMissingSceneTip), 1u);
    EXPECT_EQ(Rt().ActiveSceneName(), "HomePage");
}

// The header rows name no tab because the header does not depend on one. Tab 3 appears only with
// its centre icon, having no button group of its own.
INSTANTIATE_TEST_SUITE_P(Routes, HomeRouteTest,
                         ::testing::Values(RouteCase{std::nullopt, "Header/ButSetSystem", "PersonalCenter"},
                                           RouteCase{std::nullopt, "Header/ImageHead", "PersonalCenter"},
                                           RouteCase{std::nullopt, "Header/ButSpecialteam", "Specialteam"},
                                           RouteCase{0, "RasterSetObj/ButRasterSet", "RasterSet"},
                                           RouteCase{1, "StrabismusTestObj/ButStrabismusTest", "StrabismusSelfTest"},
                                           RouteCase{2, "AstigmatismTestObj/ButAstigmatismTest", "AstigmatismSelfTest"},
                                           RouteCase{4, "RivozoTestObj/ButRivozoTest", "VisualTest"},
                                           RouteCase{0, "CenterCard/CenterIcon/0/ButEnter", "Amblyopiatrics"},
                                           RouteCase{1, "CenterCard/CenterIcon/1/ButEnter", "StrabismusSystem"},
                                           RouteCase{2, "CenterCard/CenterIcon/2/ButEnter", "Astigmatism"},
                                           RouteCase{3, "CenterCard/CenterIcon/3/ButEnter", "VisualFunction"},
                                           RouteCase{4, "CenterCard/CenterIcon/4/ButEnter", "PreventMyopia"}));

class HomeHeaderTest : public HomePageTest {
protected:
    Engine::Image& Head() { return *View().ImageHead.Get(); }
    std::string Name() { return View().TextName->GetText(); }
};

TEST_F(HomeHeaderTest, TheTeacherButtonOpensTheServiceChat) {
    LoadHome();
    ASSERT_TRUE(Ui().Click(kPage + "Header/ButTouchTeacher"));
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(Device().OpenedUrls().empty());
    EXPECT_EQ(Device().OpenedUrls().back(), HttpsConfig::ServiceUrl);
}

TEST_F(HomeHeaderTest, WithNothingStoredShowsTheDefaultNicknameAndTheFirstHead) {
    LoadHome();
    EXPECT_EQ(Name(), "澄眸星途");
    EXPECT_EQ(Ui().TextOf(kPage + "Header/TextName"), "澄眸星途");
    ASSERT_GE(View().Heads.size(), 2u);
    // Without this check the comparison below would also pass if both the shown picture and the
    // first entry were null.
    EXPECT_NE(Head().Sprite(), nullptr);
    EXPECT_EQ(Head().Sprite(), View().Heads[0]);
}

TEST_F(HomeHeaderTest, ShowsTheStoredNicknameAndHead) {
    // Both values are stored before loading, since the page picks them up as it starts.
    Engine::Prefs::SetString("HomeUserName", "小星星");
    Engine::Prefs::SetInt("HomeUserHead", 2);
    LoadHome();
    EXPECT_EQ(Name(), "小星星");
    EXPECT_EQ(Head().Sprite(), View().Heads[2]);
    // Guards the check above: if entries 0 and 2 were the same picture, falling back to the first
    // would look like success.
    EXPECT_NE(View().Heads[2], View().Heads[0]);
}

TEST_F(HomeHeaderTest, AStoredHeadOutsideTheListShowsTheFirstAndStaysStored) {
    // With four heads the valid indexes are 0 to 3, so 4 is the first one past the end, 100 lies
    // far outside and -1 lies below.
    for (int stored : {4, 100, -1}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::SetInt("HomeUserHead", stored);
        LoadHome();
        ASSERT_EQ(View().Heads.size(), 4u);
        EXPECT_EQ(View().HeadIndex(), 0);
        EXPECT_EQ(Head().Sprite(), View().Heads[0]);
        // The fallback is for display only. Writing 0 back would lose the stored choice.
        EXPECT_EQ(Engine::Prefs::GetInt("HomeUserHead"), stored);
    }
}

}  // namespace
}  // namespace Lumora::Testing
