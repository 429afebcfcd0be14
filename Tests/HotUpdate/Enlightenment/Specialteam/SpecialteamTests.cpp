// The special-team page through its real builder under the shell: where each link goes and with which orientation
// rule, the community link refused without a phone number, the library's rows across category changes, and the
// explanation videos pausing the page's music.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Enlightenment/Specialteam/SpeciaKnowVideo.h"
#include "HotUpdate/Enlightenment/Specialteam/SpeciaVideoPlay.h"
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamButtons.h"
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamScenes.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Tests/Support/ShellScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

const std::string kRoot = "SpecialteamCanvas/Specialteam";
const std::string kLinks = kRoot + "/DashboardObj";
const std::string kLibrary = kRoot + "/KnowVideo";
const std::string kPanel = kRoot + "/专家讲解";
const char* const kRow = R"({"ChinaSceneName":"专家团队","SceneName":"Specialteam","PackageName":"Specialteam",
    "SceneFilePath":"Specialteam.scene","SubcontractingName":"Specialteam","type":"Enlightenment"})";

class SpecialteamPage : public ShellScreenTest {
protected:
    SpecialteamPage() : ShellScreenTest({.Register = RegisterSpecialteamScenes}, kRow) {}

    void SetUp() override {
        ShellScreenTest::SetUp();
        // The shipped table is put in place before the scene is entered, so the library finds its
        // categories when the page starts.
        UseShipped("Tables/KnowVideoConfig.json");
        Enter(SpecialteamScenes::kSpecialteam);
    }

    static SpeciaKnowVideo& Library() { return *UiDriver::Find(kLibrary)->GetComponent<SpeciaKnowVideo>(); }
    static LoadVideoUrl& Player() { return *UiDriver::Find(kPanel + "/Box/Video")->GetComponent<LoadVideoUrl>(); }
    static Engine::AudioSource& Music() { return *UiDriver::Find(kRoot)->GetComponent<Engine::AudioSource>(); }
    static std::string Requested() { return AssetPackageRequest::Instance->RequestedScene(); }
    // The rows under Content that show.
    static std::vector<Engine::GameObject*> ShownRows() {
        std::vector<Engine::GameObject*> rows;
        Engine::Transform* content = UiDriver::Find(kLibrary + "/Content")->GetTransform();
        for (int i = 0; i < content->ChildCount(); ++i) {
            Engine::GameObject* row = content->GetChild(i)->GetGameObject();
            // Rows left over from a longer category stay under Content but inactive, so the child
            // count alone would be too high.
            if (row->ActiveSelf()) rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SpecialteamPage, EachLinkOpensItsPageWithItsOrientationRuleOrItsScene) {
    // The community link carries this number in its address and is refused without one.
    GameStatic::User_phone = "13800000000";
    struct Case {
        std::string Button;
        std::string Scene;
        std::string Url;  // the page handed to the web page scene; empty for a scene of its own
        // Compared only for links with a web page; for a scene of its own the value has no effect
        // on the checks.
        bool Portrait;
    };
    const std::string pages = HttpsConfig::ResourceUrl + "/WebPage/";
    const std::vector<Case> cases{
        {"BtnDataDashboard", "WebPage", pages + "DataDashboard.html", false},
        {"BtnCommunity", "WebPage", pages + "Community.html?phone=13800000000", true},
        {"BtnAiWeb", "WebPage", pages + "AiWeb.html", true},
        {"BtnPinPai", "WebPage", pages + "Brand.html", false},
        {"BtuHyperopiaQuantification", "QuantitativeHyperopia", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        // Emptied before each click, so an address left by the link before cannot pass for this
        // one's, and the link with its own scene must leave it empty.
        GameStatic::WebPageUrl.clear();
        // Starts at the opposite of the expected value, so the check below holds only if the click
        // itself sets the flag.
        GameStatic::IsPortrait = !c.Portrait;
        ASSERT_TRUE(Ui().Click(kLinks + "/" + c.Button));
        EXPECT_EQ(Requested(), c.Scene);
        EXPECT_EQ(GameStatic::WebPageUrl, c.Url);
        if (!c.Url.empty()) {
            EXPECT_EQ(GameStatic::IsPortrait, c.Portrait);
        }
    }
    ASSERT_TRUE(Ui().Click(kRoot + "/TopBar/ButtonBackHome"));
    EXPECT_EQ(Requested(), "HomePage");
}

TEST_F(SpecialteamPage, TheTeacherAndTheStorePagesGoToTheSystem) {
    for (const char* button : {"ButTouchTeacher", "ButTessival", "ButVisualFunction"}) {
        ASSERT_TRUE(Ui().Click(kLinks + "/" + button)) << button;
    }
    // The list is compared whole, so the three addresses must come in the order of the clicks,
    // once each.
    EXPECT_EQ(Device().OpenUrlCalls(),
              (std::vector<std::string>{HttpsConfig::ServiceUrl, SpecialteamButtons::TessivalStore,
                                        SpecialteamButtons::VisualFunctionStore}));
    // These links leave the app through the system and must not request a scene as well.
    EXPECT_EQ(Requested(), "");
}

TEST_F(SpecialteamPage, TheCommunityWithoutAPhoneNumberOnlySaysToBindOne) {
    GameStatic::User_phone.clear();
    // With a phone number this link sets portrait to true. Starting from false shows that the
    // refusal comes before any of the page's state is touched.
    GameStatic::IsPortrait = false;
    ASSERT_TRUE(Ui().Click(kLinks + "/BtnCommunity"));
    EXPECT_EQ(Toast(), SpecialteamButtons::BindPhoneTip);
    EXPECT_EQ(GameStatic::WebPageUrl, "");
    EXPECT_FALSE(GameStatic::IsPortrait);
    EXPECT_EQ(Requested(), "");
}

TEST_F(SpecialteamPage, SwitchingCategoriesLeavesEachShownRowOpeningExactlyItsOwnVideo) {
    const KnowVideoConfig& config = Library().Config;
    ASSERT_EQ(config.Configs.size(), 5u);
    // 0 has three videos, 1 two (a row hidden), 2 four (a row made), then 0 again.
    for (int category : {-1, 1, 2, 0}) {
        SCOPED_TRACE(category);
        if (category >= 0) {
            ASSERT_TRUE(Ui().Click(kLibrary + "/Types/" + std::to_string(category)));
        }
        const auto& videos = config.Configs[static_cast<size_t>(category < 0 ? 0 : category)].VideoPaths;
        const std::vector<Engine::GameObject*> rows = ShownRows();
        // The loop below uses the row index for the videos too, so the counts have to match before
        // it starts. The expected counts are 3, 2, 4 and 3.
        ASSERT_EQ(rows.size(), videos.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            Engine::Transform* t = rows[i]->GetTransform();
            // The cover sits on the row's first child, while the button is on the row itself.
            EXPECT_EQ(t->GetChild(0)->GetGameObject()->GetComponent<LoadTextureUrl>()->ImgUrl(),
                      SpeciaKnowVideo::CoverUrl(videos[i]));
            auto* button = rows[i]->GetComponent<Engine::Button>();
            // Rows are reused from one category to the next. A listener kept from the earlier
            // category would make this 2, and a tap would then open the old video along with the
            // new one.
            ASSERT_EQ(button->OnClick.Count(), 1u);
            button->OnClick.Invoke();
            EXPECT_TRUE(UiDriver::Shown(kPanel));
            EXPECT_EQ(Player().VideoUrl(), SpeciaKnowVideo::VideoUrl(videos[i]));
            // The player gets the same name for each library video; only the address tells them
            // apart.
            EXPECT_EQ(Player().VideoName(), SpeciaVideoPlay::LibraryName);
            // Closing the panel on each pass makes the next row's check meaningful: the panel can
            // only be showing because that row opened it.
            ASSERT_TRUE(Ui().Click(kPanel + "/Box/ButClose"));
            EXPECT_FALSE(UiDriver::Shown(kPanel));
        }
    }
    // The last category shows three rows, yet four remain: the row made for category 2 is kept
    // hidden for later use instead of being destroyed.
    EXPECT_EQ(UiDriver::Find(kLibrary + "/Content")->GetTransform()->ChildCount(), 4);
}

TEST_F(SpecialteamPage, AnExplanationPausesThePageMusicWhileItsPanelIsOpen) {
    // The music has to be playing first, or there would be nothing to pause and resume.
    Music().Play();
    ASSERT_TRUE(Ui().Click(kRoot + "/Explanations/BtnExplain1"));
    EXPECT_TRUE(UiDriver::Shown(kPanel));
    // The explanation panel is also entered on the panel stack, so closing must remove it there as
    // well as hide it.
    EXPECT_EQ(PanelsOnStack(), 1u);
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_EQ(Player().VideoUrl(), HttpsConfig::ResourceUrl + "/VideoPlayer/Specialteam/科学用眼.mp4");
    EXPECT_EQ(Player().VideoName(), "专家讲解");
    ASSERT_TRUE(Ui().Click(kPanel + "/Box/ButClose"));
    EXPECT_FALSE(UiDriver::Shown(kPanel));
    EXPECT_EQ(PanelsOnStack(), 0u);
    // Both states are checked because the music has to go on playing after the panel closes, not
    // just lose its paused mark.
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().IsPaused());
}

}  // namespace
}  // namespace Lumora::Testing
