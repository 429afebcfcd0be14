// The tab bar: the stored tab at start, what each tab shows, tapping tabs, and the centre icon's scale-in that
// ends in its GIF load.
#include "Engine/Assets/GifPlayer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Tests/HotUpdate/Enlightenment/HomePage/HomePageFixture.h"
#include "Tests/Scripts/Loaders/MediaFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

const std::vector<std::string> kGroups = {"RasterSetObj", "StrabismusTestObj", "AstigmatismTestObj", "RivozoTestObj"};

// The button group a tab shows, or "" for none.
std::string GroupOf(int tab) {
    switch (tab) {
        case 0:
            return "RasterSetObj";
        case 1:
            return "StrabismusTestObj";
        case 2:
            return "AstigmatismTestObj";
        case 4:
            return "RivozoTestObj";
        default:
            return "";
    }
}

std::string GifUrl(int tab) {
    return HttpsConfig::ResourceUrl + "/Texture/Gif/HomePage/GifPlayer" + std::to_string(tab) + ".gif";
}

bool TabOn(int tab) {
    return UiDriver::Find(kPage + "Bottom/" + std::to_string(tab))->GetComponent<Engine::Toggle>()->IsOn();
}

float IconScale(int tab) {
    return UiDriver::Find(kPage + "CenterCard/CenterIcon/" + std::to_string(tab))->GetTransform()->LocalScale().x;
}

class HomeTabsTest : public HomePageTest {
protected:
    // Exactly one tab on, its centre icon alone shown, its group alone shown.
    void ExpectShowing(int tab) {
        for (int i = 0; i < HomeBottom::TabCount; ++i) {
            SCOPED_TRACE("tab " + std::to_string(i));
            EXPECT_EQ(TabOn(i), i == tab);
            EXPECT_EQ(Shown("CenterCard/CenterIcon/" + std::to_string(i)), i == tab);
        }
        for (const std::string& group : kGroups) EXPECT_EQ(Shown(group), group == GroupOf(tab)) << group;
        EXPECT_EQ(Bottom().Index(), tab);
    }
};

struct StoredTab {
    std::optional<int> Stored;
    int Shown;
};

void PrintTo(const StoredTab& c, std::ostream* out) {
    *out << (c.Stored ? std::to_string(*c.Stored) : std::string("nothing")) << " stored";
}

class HomeStoredTabTest : public HomeTabsTest, public ::testing::WithParamInterface<StoredTab> {};

TEST_P(HomeStoredTabTest, StartsOnTheStoredTabAndLoadsItsGifAfterTheScaleIn) {
    const StoredTab c = GetParam();
    if (c.Stored) Engine::Prefs::SetInt("HomeBottomType", *c.Stored);
    LoadHome();
    ExpectShowing(c.Shown);
    EXPECT_FLOAT_EQ(IconScale(c.Shown), 0.0f);
    EXPECT_EQ(Bottom().GifLoads(), 0);

    RunFor(HomeBottom::CenterScaleSeconds - 0.1);
    EXPECT_EQ(Bottom().GifLoads(), 0);  // not before the icon has grown
    RunFor(0.2);
    EXPECT_FLOAT_EQ(IconScale(c.Shown), 1.0f);
    EXPECT_EQ(Bottom().GifLoads(), 1);
    EXPECT_EQ(Bottom().LastGifUrl(), GifUrl(c.Shown));
    // A stored tab is kept as it is, even one that is not a tab.
    EXPECT_EQ(Engine::Prefs::GetInt("HomeBottomType", -100), c.Stored.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(Tabs, HomeStoredTabTest,
                         ::testing::Values(StoredTab{std::nullopt, 0}, StoredTab{1, 1}, StoredTab{2, 2},
                                           StoredTab{3, 3}, StoredTab{4, 4}, StoredTab{5, 0}, StoredTab{-1, 0},
                                           StoredTab{99, 0}));

TEST_F(HomeTabsTest, TappingATabShowsItsIconAndGroupAndRemembersIt) {
    LoadHome();
    RunFor(HomeBottom::CenterScaleSeconds + 0.1);
    ASSERT_EQ(Bottom().GifLoads(), 1);

    ChooseTab(3);
    ExpectShowing(3);
    EXPECT_EQ(Engine::Prefs::GetInt("HomeBottomType"), 3);
    EXPECT_EQ(Bottom().GifLoads(), 2);
    EXPECT_EQ(Bottom().LastGifUrl(), GifUrl(3));

    ChooseTab(4);
    ExpectShowing(4);
    EXPECT_EQ(Engine::Prefs::GetInt("HomeBottomType"), 4);

    // Back to a tab seen before: its GIF loads again (the loader let go of it when the icon was hidden).
    ChooseTab(0);
    ExpectShowing(0);
    EXPECT_EQ(Bottom().GifLoads(), 4);
    EXPECT_EQ(Bottom().LastGifUrl(), GifUrl(0));
}

TEST_F(HomeTabsTest, TappingTheTabThatIsOnChangesNothing) {
    Engine::Prefs::SetInt("HomeBottomType", 2);
    LoadHome();
    RunFor(HomeBottom::CenterScaleSeconds + 0.1);
    ASSERT_EQ(Bottom().GifLoads(), 1);

    ChooseTab(2);
    ExpectShowing(2);
    EXPECT_FLOAT_EQ(IconScale(2), 1.0f);  // not scaled in again
    EXPECT_EQ(Bottom().GifLoads(), 1);
}

TEST_F(HomeTabsTest, ATabLeftDuringItsScaleInNeverLoadsItsGif) {
    LoadHome();
    ASSERT_TRUE(Ui().Click(kPage + "Bottom/1"));
    ASSERT_TRUE(Ui().Click(kPage + "Bottom/2"));
    RunFor(1.0);
    ExpectShowing(2);
    EXPECT_EQ(Bottom().GifLoads(), 1);
    EXPECT_EQ(Bottom().LastGifUrl(), GifUrl(2));
    EXPECT_EQ(Engine::Prefs::GetInt("HomeBottomType"), 2);
}

using HomeTabsGifTest = HomePageFakeTest;

TEST_F(HomeTabsGifTest, TheCentreIconShowsTheFramesOfItsTabsGif) {
    Http->Reply(GifUrl(0), 200, MediaFixtures::Gif({Engine::Color::red, Engine::Color::green, Engine::Color::blue}));
    LoadHome();
    Engine::GameObject* icon = UiDriver::Find(kPage + "CenterCard/CenterIcon/0/GifPlayer");
    ASSERT_NE(icon, nullptr);
    const auto player = [icon] { return icon->GetComponent<Engine::GifPlayer>(); };
    ASSERT_TRUE(Rt().RunUntil([&] { return player() && player()->Animation(); }, 600));
    EXPECT_EQ(player()->Animation()->Frames.size(), 3u);
    auto* image = icon->GetComponent<Engine::Image>();
    const std::shared_ptr<Engine::Sprite> first = image->Sprite();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, player()->CurrentSprite());
    // The next frame (the file's 100 ms) reaches the same image.
    ASSERT_TRUE(Rt().RunUntil([&] { return player()->CurrentFrame() == 1; }, 60));
    EXPECT_EQ(image->Sprite(), player()->CurrentSprite());
    EXPECT_NE(image->Sprite(), first);
}

}  // namespace
}  // namespace Lumora::Testing
