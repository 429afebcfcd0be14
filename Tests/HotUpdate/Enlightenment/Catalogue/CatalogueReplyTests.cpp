// What each catalogue sends, and what it shows for replies the backend does not normally give, over a scripted
// network.
#include "Engine/Core/Handle.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/RectTransform.h"
#include "HotUpdate/Enlightenment/Catalogue/Amblyopiatrics/AmblyopiatricsCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/Astigmatism/AstigmatismCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/PreventMyopia/PreventMyopiaCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/Strabismus/StrabismusCtr.h"
#include "HotUpdate/Enlightenment/Catalogue/VisualFunction/VisualFuncCtr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/Control/AssetPackageRequest.h"
#include "Tests/HotUpdate/Enlightenment/Catalogue/CatalogueTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lumora::Testing::CatalogueTest;
using Json = nlohmann::ordered_json;

// The fake client keeps each request it has seen until the test ends, so the helpers here must
// tell a new request from those of earlier openings.
class CatalogueReplyTest : public CatalogueTest {
protected:
    static std::string ListUrl() { return HttpsConfig::FormalUrl + HttpsConfig::CourseModuleList; }

    // Loads the catalogue's scene and, when someone is logged in, runs until its request has been sent.
    void OpenWith(const CatalogueInfo& catalogue, Engine::FakeHttpClient& fake) {
        // Counted before loading because a test may open a catalogue several times: if two list
        // requests are already recorded, only a third ends the wait.
        const size_t before = fake.CountFor(ListUrl());
        ASSERT_TRUE(Load(catalogue));
        // Without a login no request is expected, so waiting for one would only run into the time
        // limit.
        if (GameStatic::IsLogin) {
            ASSERT_TRUE(StepUntil([&] { return fake.CountFor(ListUrl()) > before; }, 5.0));
        }
        // The wait ends when the request goes out; these frames let the reply be handled and the
        // grid be filled.
        RunFrames(5);
    }

    // Returns the first header whose name matches exactly, case included, or an empty string when
    // there is none.
    static std::string Header(const Engine::HttpRequest& request, const std::string& name) {
        for (const auto& h : request.Headers) {
            if (h.Name == name) return h.Value;
        }
        return {};
    }
};

// Opens the catalogues one after another with one fake client. Each gets a module named after its
// own type, so a list left over from the previous catalogue would show up as a wrong name.
TEST_F(CatalogueReplyTest, EachCatalogueAsksForItsOwnTypeUnderItsOwnController) {
    Engine::FakeHttpClient& fake = UseFake();
    // Which controller is the live one: each catalogue has its own Instance.
    const std::vector<std::function<bool()>> alive = {
        [] { return AmblyopiatricsCtr::Instance.Alive(); }, [] { return StrabismusCtr::Instance.Alive(); },
        [] { return VisualFuncCtr::Instance.Alive(); }, [] { return AstigmatismCtr::Instance.Alive(); },
        [] { return PreventMyopiaCtr::Instance.Alive(); }};
    for (size_t i = 0; i < CatalogueInfo::All().size(); ++i) {
        const CatalogueInfo& catalogue = *CatalogueInfo::All()[i];
        SCOPED_TRACE(catalogue.SceneName);
        const std::string name = "模块" + std::to_string(catalogue.Type);
        // Replaces the scripted reply before the scene loads, because the catalogue sends its
        // request as it opens.
        fake.Reply(ListUrl(), 200, Reply({Module(name, {Course(catalogue.Type, "课程", "BallEvasion")})}));
        ASSERT_NO_FATAL_FAILURE(OpenWith(catalogue, fake));
        const Engine::HttpRequest* list = nullptr;
        for (const auto& request : fake.Requests()) {
            // No break here on purpose: earlier catalogues asked the same URL, and the last match
            // is the request of the one just opened.
            if (request.Url == ListUrl()) list = &request;
        }
        ASSERT_NE(list, nullptr);
        const Engine::HttpRequest& request = *list;
        // Compared as exact text, so for type 1 the body has to be {"type":1} with no further
        // fields and no spaces.
        EXPECT_EQ(std::string(request.Body.begin(), request.Body.end()),
                  "{\"type\":" + std::to_string(catalogue.Type) + "}");
        EXPECT_EQ(Header(request, "X-Authorization-With"), GameStatic::User_token);
        EXPECT_EQ(ShownNames(Grid()), std::vector<std::string>{name});
        // The probes stand in the same order as CatalogueInfo::All(), so exactly the one at index
        // i may be alive; a controller that outlived its scene would fail here.
        for (size_t k = 0; k < alive.size(); ++k) EXPECT_EQ(alive[k](), k == i) << k;
    }
}

// Runs a table of odd replies through the same catalogue. Those without usable modules must give
// an empty grid, and those with a module but no courses must still open a panel, with no cards in
// it.
TEST_F(CatalogueReplyTest, ListsMissingFromTheReplyShowAsEmpty) {
    Engine::FakeHttpClient& fake = UseFake();
    Json noCourses = Module("没有课程", {});
    // Module() writes courseList even when there are no courses, so the key has to be erased to
    // get a reply that lacks it.
    noCourses.erase("courseList");
    Json nullCourses = Module("课程为空", {});
    nullCourses["courseList"] = nullptr;
    struct Case {
        std::string name;
        std::string reply;
        std::vector<std::string> modules;
        std::string log;  // expected in the log; empty: nothing in particular
    };
    const std::vector<Case> cases = {
        {"no data", R"({"code":200,"msg":"ok"})", {}, ""},
        {"null data", R"({"code":200,"msg":"ok","data":null})", {}, ""},
        {"no moduleList", R"({"code":200,"msg":"ok","data":{}})", {}, ""},
        {"null moduleList", R"({"code":200,"msg":"ok","data":{"moduleList":null}})", {}, ""},
        {"moduleList not a list", R"({"code":200,"msg":"ok","data":{"moduleList":5}})", {}, "视力课程列表无法解析"},
        {"backend failure", R"({"code":500,"msg":"服务器繁忙，请稍后重试","data":null})", {}, "服务器繁忙，请稍后重试"},
        {"no courseList", Reply({noCourses}), {"没有课程"}, ""},
        {"null courseList", Reply({nullCourses}), {"课程为空"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLogs();
        // The HTTP status is 200 in each case, even for the backend failure, whose 500 stands only
        // in the body's code field.
        fake.Reply(ListUrl(), 200, c.reply);
        ASSERT_NO_FATAL_FAILURE(OpenWith(CatalogueInfo::Amblyopiatrics(), fake));
        EXPECT_EQ(ShownNames(Grid()), c.modules);
        if (!c.log.empty()) {
            EXPECT_TRUE(LogContains(c.log));
        }
        // An empty grid has no cell to open, so the panel checks apply only to the last two cases.
        if (c.modules.empty()) continue;
        ASSERT_TRUE(Ui().Click(CellPath(0)));
        ASSERT_TRUE(Shown(ViewPath() + "/TrainCourse"));
        EXPECT_EQ(Ui().TextOf(ViewPath() + "/TrainCourse/Body/Title"), c.modules[0]);
        EXPECT_TRUE(ShownNames(Cards()).empty());
    }
}

// Loads the catalogue anew for each screen size and compares world corners: the panel against the
// screen, the card against its scroll area, and the buttons against the card or panel that holds
// them.
TEST_F(CatalogueReplyTest, TheCoursePanelsButtonsStayInsideItsRightEdgeOnTallAndReferenceScreens) {
    Engine::FakeHttpClient& fake = UseFake();
    // Returns the corners of the object's rectangle, of which index 0 gives the left edge and
    // index 2 the right edge below.
    const auto box = [](const std::string& path) {
        return Engine::RectTransform::FromTransform(Lumora::Testing::UiDriver::Find(path)->GetTransform())
            ->GetWorldCorners();
    };
    struct Case {
        int width, height;
    };
    // The reference portrait screen, a 20:9 and a 21:9 phone (the canvas is narrower than the panel's 1000).
    for (const Case c : {Case{1080, 1920}, Case{1080, 2400}, Case{1080, 2520}}) {
        SCOPED_TRACE(c.height);
        // Set before the scene loads, so that the layout is built for this size from the start.
        Engine::Screen::SetSize(c.width, c.height);
        fake.Reply(ListUrl(), 200, Reply({Module("模块", {Course(1, "躲避球", "BallEvasion")})}));
        ASSERT_NO_FATAL_FAILURE(OpenWith(CatalogueInfo::Amblyopiatrics(), fake));
        // The guide may open over the panel on the first pass. That does no harm, as only
        // rectangles are measured and nothing beneath it is clicked.
        ASSERT_TRUE(Ui().Click(CellPath(0)));
        RunFrames(3);
        ASSERT_TRUE(Shown(CardPath(0)));
        const std::string body = ViewPath() + "/TrainCourse/Body";
        const auto panel = box(body);
        const auto card = box(CardPath(0));
        EXPECT_GE(panel[0].x, 0.0f);
        EXPECT_LE(panel[2].x, static_cast<float>(c.width));
        EXPECT_LE(card[2].x, box(body + "/CourseScroll")[2].x);
        for (const std::string button : {"BtnTutorial", "BtnTrain"}) {
            const auto b = box(CardPath(0) + "/" + button);
            EXPECT_GT(b[0].x, card[0].x) << button;
            EXPECT_LT(b[2].x, card[2].x) << button;
        }
        for (const std::string button : {"BtnClose", "BtnGuide"}) {
            const auto b = box(body + "/" + button);
            EXPECT_GT(b[0].x, panel[0].x) << button;
            EXPECT_LT(b[2].x, panel[2].x) << button;
        }
        if (c.height == 1920) {
            // The reference screen keeps the layout's own sizes: a 1000 panel and a 920 card.
            EXPECT_NEAR(panel[2].x - panel[0].x, 1000.0f, 0.5f);
            EXPECT_NEAR(card[2].x - card[0].x, 920.0f, 0.5f);
        }
    }
}

TEST_F(CatalogueReplyTest, WithoutALoginNothingIsAskedAndTheGridStaysEmpty) {
    Engine::FakeHttpClient& fake = UseFake();
    // Has to follow UseFake(), which sets the login flag.
    GameStatic::IsLogin = false;
    // A module is ready to be served, so an empty grid shows that nobody asked and not that there
    // was nothing to show.
    fake.Reply(ListUrl(), 200, Reply({Module("模块", {})}));
    ASSERT_NO_FATAL_FAILURE(OpenWith(CatalogueInfo::PreventMyopia(), fake));
    EXPECT_TRUE(fake.Requests().empty());
    // Counts children and not shown names, so even a hidden cell would fail.
    EXPECT_EQ(Grid()->GetTransform()->ChildCount(), 0);
}

TEST_F(CatalogueReplyTest, TheHeaderGoesHomeAndCallsTheTeacher) {
    Engine::FakeHttpClient& fake = UseFake();
    fake.Reply(ListUrl(), 200, Reply({}));
    ASSERT_NO_FATAL_FAILURE(OpenWith(CatalogueInfo::VisualFunction(), fake));
    ASSERT_TRUE(Ui().Click(ViewPath() + "/Header/BtnTeacher"));
    ASSERT_FALSE(Device().OpenedUrls().empty());
    EXPECT_EQ(Device().OpenedUrls().back(), HttpsConfig::ServiceUrl);
    ASSERT_TRUE(Ui().Click(ViewPath() + "/Header/BtnBack"));
    // Looks only at which scene was requested; the home page itself is neither loaded nor waited
    // for.
    EXPECT_EQ(AssetPackageRequest::Instance->RequestedScene(), "HomePage");
}

}  // namespace
