#pragma once

#include "Engine/Net/FakeHttpClient.h"
#include "HotUpdate/Enlightenment/HomePage/HomeBottom.h"
#include "HotUpdate/Enlightenment/HomePage/HomeCondition.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"
#include "Tests/ServerSupport/LoopbackAppServers.h"
#include "Tests/Support/SceneTest.h"
#include "Tests/Support/ShellProbe.h"
#include "Tests/Support/TempDir.h"

#include <memory>
#include <string>

namespace Lumora::Testing {

inline const std::string kPage = "HomeCanvas/HomePage/";
inline const std::string kMissingSceneTip = "检查该版本没有此课程\n请应用市场下载最新版本";

// The home page built by its real builder, under the shell (splash taken away so taps reach the page), with a
// scene table that holds only the home page: every route of the page is then a scene that is not there yet.
class HomePageTest : public SceneTest {
protected:
    HomePageTest();

    void SetUp() override;
    void TearDown() override;

    // Loads the home page and runs its start frame.
    void LoadHome();
    // Taps the tab and waits out its centre icon's scale-in.
    void ChooseTab(int tab);

    HomePageView& View();
    HomeBottom& Bottom();
    HomeCondition& Condition();
    bool Shown(const std::string& pathBelowPage) const { return UiDriver::Shown(kPage + pathBelowPage); }
    bool QuestionnaireOpen() const { return Shown("ConditionObj"); }
    size_t PanelsOnStack() const { return ShellProbe::PanelsOnStack(); }

private:
    TempDir _resources;
    std::string _oldRoot;
};

// With a scripted HTTP client: replies (and failures) chosen by the test, requests readable.
class HomePageFakeTest : public HomePageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Url(const std::string& path) const;
    // Logs in as far as the app can tell (a token in GameStatic).
    void FakeLogin();

    std::unique_ptr<Engine::FakeHttpClient> Http;
};

// With the real backend on a loopback port and the real HTTP client.
class HomePageBackendTest : public HomePageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers `phone` by SMS code on the backend and puts its login into GameStatic.
    void Login(const std::string& phone);
    // The account's questionnaire answer as the backend stored it ("" when none).
    std::string StoredLabels(const std::string& phone);

private:
    std::unique_ptr<LoopbackAppServers> _servers;
};

}  // namespace Lumora::Testing
