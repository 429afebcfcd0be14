// The catalogues against the real backend and content server: the shipped lists of all five, the grid's reuse of
// its cells, the training guide's first showing, the tutorial button and picture, and starting a course.
#include "Engine/Core/Input.h"
#include "Engine/Platform/Prefs.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaCourseTutorial.h"
#include "HotUpdate/Enlightenment/Catalogue/AmblyopiaTrainingGuid.h"
#include "HotUpdate/Enlightenment/Catalogue/CourserMgr.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Control/HotUpdateCtr.h"
#include "Scripts/Model/SingletonManager/TextureDataManager.h"
#include "Scripts/View/Shell/HotUpdateGaming.h"
#include "Tests/HotUpdate/Enlightenment/Catalogue/CatalogueTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lumora::Testing::CatalogueTest;
using Json = nlohmann::ordered_json;

// The quit button belongs to the shell and not to a catalogue's view, so this path is the same
// whichever catalogue is open, unlike the paths built from ViewPath().
const std::string kQuitTraining = "Shell/Gaming/GameTime/ButQuitTrain";

// The accessors look their object up again on each call. A test that enters another catalogue, or
// comes back from a course, thereby gets the object of the scene now loaded and not a pointer kept
// from the last one.
class CatalogueBackendTest : public CatalogueTest {
protected:
    // Dereferences the controller unchecked, so it may be called only once SetUp has built the
    // shell.
    HotUpdateGaming& Gaming() { return *HotUpdateCtr::Instance->Gaming; }
    // Reads the timer object's own active flag, which is separate from IsCounting(): the tests
    // check both, since one is what the user sees and the other is whether time runs.
    bool TimerShown() { return Gaming().GameTime->ActiveSelf(); }
    AmblyopiaTrainingGuid* Guide() { return Find<AmblyopiaTrainingGuid>(ViewPath() + "/TrainingGuid"); }
    AmblyopiaCourseTutorial* Tutorial() { return Find<AmblyopiaCourseTutorial>(ViewPath() + "/Tutorial"); }
    CatalogueTrainCourse* Panel() { return Find<CatalogueTrainCourse>(ViewPath() + "/TrainCourse"); }

    // Gives null both when nothing stands at the path and when the object there lacks the
    // component. The callers in these tests dereference the result at once, so the view must be
    // open first.
    template <class T>
    static T* Find(const std::string& path) {
        Engine::GameObject* go = Lumora::Testing::UiDriver::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Keeps the list's order, which lets the result be compared directly with ShownNames(). Each
    // entry must have a moduleName, since indexing a const Json cannot add a missing key.
    static std::vector<std::string> Names(const Json& modules) {
        std::vector<std::string> names;
        for (const Json& m : modules) names.push_back(m["moduleName"].get<std::string>());
        return names;
    }
    static bool Cached(const std::string& url) { return TextureDataManager::GetInstance().ContainsKey(url); }
};

// Walks each catalogue through a full round: list, cover, module, guide, course, quit and back to
// the list. The expected values come from the very text the backend was seeded with, so the
// picture URLs already carry this run's port.
TEST_F(CatalogueBackendTest, EveryCatalogueShowsItsShippedListAndATrainingReturnsToIt) {
    const std::string seed = ShippedSeed();
    ASSERT_NO_FATAL_FAILURE(UseBackend(seed));
    const Json shipped = Json::parse(seed);
    for (const CatalogueInfo* catalogue : CatalogueInfo::All()) {
        SCOPED_TRACE(catalogue->SceneName);
        // Starts as null and stays so when the seed has no entry of this type; empty() is true for
        // null, so the assertion after the loop catches that case.
        Json modules;
        for (const Json& c : shipped["catalogues"]) {
            if (c["type"] == catalogue->Type) modules = c["modules"];
        }
        ASSERT_FALSE(modules.empty());
        // Taken from the seed before anything is clicked, so the later comparison with
        // GameStatic::Course does not depend on what the view parsed.
        const CourserConfig::Course first = modules[0]["courseList"][0].get<CourserConfig::Course>();

        ASSERT_TRUE(Enter(*catalogue));
        EXPECT_EQ(ShownNames(Grid()), Names(modules));
        EXPECT_EQ(Ui().TextOf(ViewPath() + "/Header/Title"), catalogue->Title);
        EXPECT_TRUE(StepUntil([&] {
            return ShowsPictureOf(CellPath(0) + "/Cover/Picture", modules[0]["coverImg"].get<std::string>());
        })) << "the cover did not arrive";

        // Opening a module whose name has not been seen puts the training guide on top of the
        // course panel, so the guide has to be closed before the card's train button is pressed.
        ASSERT_TRUE(Ui().Click(CellPath(0)));
        ASSERT_TRUE(Ui().Click(ViewPath() + "/TrainingGuid/Body/BtnClose"));  // each shipped module name is new here
        ASSERT_TRUE(Ui().Click(CardPath(0) + "/BtnTrain"));
        EXPECT_EQ(GameStatic::PackageName, catalogue->SceneName);  // the scene, not the view child's name
        EXPECT_EQ(GameStatic::Course, first);
        ASSERT_TRUE(StepUntil([&] { return SceneLoaded(first.sceneName); }));
        EXPECT_TRUE(Gaming().IsCounting());

        ASSERT_TRUE(Ui().Click(kQuitTraining));
        // Counting stops with the click itself; the catalogue's scene is only waited for
        // afterwards.
        EXPECT_FALSE(Gaming().IsCounting());
        // Back on the catalogue that launched the course, which asks for its list again.
        ASSERT_TRUE(StepUntil([&] { return SceneLoaded(catalogue->SceneName) && GridReady(); }));
        // GridReady() tells only that the grid is active, so two more frames are run before the
        // names are read.
        RunFrames(2);
        EXPECT_EQ(ShownNames(Grid()), Names(modules));
    }
}

// Starts with five cells, then feeds a shorter and a longer list to the same open view. The child
// count shows whether cells were kept or added, and the shown names whether the surplus was
// hidden.
TEST_F(CatalogueBackendTest, TheGridReusesItsCellsHidesTheSurplusAndCopiesTheMissingOnes) {
    std::vector<Json> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Module("模块" + std::to_string(i), {Course(100 + i, "课程", "BallEvasion")}));
    ASSERT_NO_FATAL_FAILURE(UseBackend(Seed({{1, five}})));
    ASSERT_TRUE(Enter(CatalogueInfo::Amblyopiatrics()));
    // Five modules give exactly five children: the template cell sits beside the scroll area, at
    // ModuleItem under the view, and is not counted.
    ASSERT_EQ(Grid()->GetTransform()->ChildCount(), 5);

    // The first five modules stay as they were, so only cells 5 and 6 are new when this list is
    // shown.
    std::vector<Json> seven(five.begin(), five.end());
    // Covers the content server does not have: the copies must show their own failure, not the template's.
    seven.push_back(Module("新模块5", {Course(205, "课程", "BallEvasion")}));
    seven.push_back(Module("新模块6", {Course(206, "课程", "BallEvasion")}));
    struct Case {
        std::vector<Json> modules;
        int children;
    };
    // The order matters. Three modules leave all five children in place with two of them inactive;
    // seven then take up those five again and need two more, which makes 7.
    const std::vector<Case> cases = {{std::vector<Json>(five.begin(), five.begin() + 3), 5}, {seven, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.modules.size()) + " modules");
        // Puts the list straight into the manager and has the view rebuild from it, so no request
        // is involved and the change can be checked frame by frame.
        CourserMgr::GetInstance().InitCourseModuleList(Reply(c.modules));
        View()->InitPostData();
        EXPECT_FALSE(Grid()->ActiveSelf());  // one frame hidden, so the grid lays its cells out anew
        Step();
        EXPECT_TRUE(Grid()->ActiveSelf());
        EXPECT_EQ(Grid()->GetTransform()->ChildCount(), c.children);
        // ShownNames() skips inactive children, so with three modules the two surplus cells must
        // not appear here although they still count as children.
        EXPECT_EQ(ShownNames(Grid()), Names(Json(c.modules)));
    }
    RunFrames(2);

    // A copied cell loads into its own cover and opens its own module.
    ASSERT_TRUE(StepUntil([&] { return Shown(CellPath(5) + "/Cover/Fail"); }));
    // Module 0 has course 100, so its cover is M100-cover.png, which the seed named and the
    // content server therefore has. A failure in a copied cell must not spill over to it.
    EXPECT_TRUE(StepUntil(
        [&] { return ShowsPictureOf(CellPath(0) + "/Cover/Picture", five[0]["coverImg"].get<std::string>()); }));
    EXPECT_FALSE(Lumora::Testing::UiDriver::Find(ViewPath() + "/ModuleItem/Cover/Fail")->ActiveSelf());
    ASSERT_TRUE(Ui().Click(CellPath(5)));
    ASSERT_TRUE(Shown(ViewPath() + "/TrainCourse"));
    EXPECT_EQ(Ui().TextOf(ViewPath() + "/TrainCourse/Body/Title"), "新模块5");
    // Course 205 belongs to the sixth module alone, so this id proves that cell 5 opens its own
    // module and not that of the cell it was copied from.
    EXPECT_EQ(Panel()->Module().courseList.at(0).id, 205);
}

// Follows the seen mark, a preference stored under the bare module name, through a first click, a
// second click and a visit to another catalogue.
TEST_F(CatalogueBackendTest, TheGuideShowsOnceForEachModuleNameOnThisDevice) {
    const Json fine = Module("精细目力训练", {Course(1, "躲避球", "BallEvasion")});
    const Json tracking = Module("视觉追踪训练", {Course(2, "海洋探险", "OceanAdventure")});
    // The first module name occurs in both catalogues with different courses, and so with
    // different media, which leaves the name as the only thing the two modules share.
    ASSERT_NO_FATAL_FAILURE(UseBackend(Seed({{1, {fine, tracking}},
                                             {2,
                                              {Module("精细目力训练", {Course(3, "指尖逃脱", "FingertipEscape")}),
                                               Module("融合功能训练", {Course(4, "打砖块", "BricksBreaker")})}}})));
    ASSERT_TRUE(Enter(CatalogueInfo::Amblyopiatrics()));
    const std::string guide = ViewPath() + "/TrainingGuid";
    const std::string panel = ViewPath() + "/TrainCourse";
    // Guards the starting point: a mark left on the device would keep the guide from opening and
    // make the steps below fail for the wrong reason.
    EXPECT_FALSE(Engine::Prefs::HasKey("精细目力训练"));

    ASSERT_TRUE(Ui().Click(CellPath(0)));
    EXPECT_TRUE(Shown(panel));
    ASSERT_TRUE(Shown(guide));
    // The mark is already written while the guide is still open; closing it is not what counts as
    // having seen it.
    EXPECT_EQ(Engine::Prefs::GetString("精细目力训练"), "1");
    EXPECT_EQ(Ui().TextOf(guide + "/Body/Title"), "精细目力训练");
    EXPECT_EQ(Guide()->TextureUrl->ImgUrl(), fine["trainingGuideImg"].get<std::string>());
    EXPECT_EQ(Guide()->AudioUrl->AudioUrl(), fine["audio"].get<std::string>());
    // The picture has to arrive before the guide is closed. Otherwise the later check that it has
    // left the cache would pass without it ever having been there.
    ASSERT_TRUE(StepUntil(
        [&] { return ShowsPictureOf(guide + "/Body/Picture/Picture", fine["trainingGuideImg"].get<std::string>()); }));

    // The back key closes the guide first, then the module panel under it.
    Ui().PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(guide));
    EXPECT_TRUE(Shown(panel));
    Ui().PressKey(Engine::KeyCode::Escape);
    EXPECT_FALSE(Shown(panel));

    // Another module's first guide replaces the last guide's picture in the cache.
    ASSERT_TRUE(Ui().Click(CellPath(1)));
    ASSERT_TRUE(Shown(guide));
    EXPECT_FALSE(Cached(fine["trainingGuideImg"].get<std::string>()));
    ASSERT_TRUE(Ui().Click(guide + "/Body/BtnClose"));
    ASSERT_TRUE(Ui().Click(panel + "/Body/BtnClose"));

    // The mark for this name was set by the first click, so now the panel opens alone.
    ASSERT_TRUE(Ui().Click(CellPath(0)));
    EXPECT_TRUE(Shown(panel));
    EXPECT_FALSE(Shown(guide));
    ASSERT_TRUE(Ui().Click(panel + "/Body/BtnGuide"));  // still there on demand
    EXPECT_TRUE(Shown(guide));

    // The same module name in another catalogue counts as seen; a new name does not.
    ASSERT_TRUE(Enter(CatalogueInfo::Strabismus()));
    ASSERT_TRUE(Ui().Click(CellPath(0)));
    EXPECT_TRUE(Shown(ViewPath() + "/TrainCourse"));
    EXPECT_FALSE(Shown(ViewPath() + "/TrainingGuid"));
    // The panel must be closed before the next cell can be clicked. No guide lies over it this
    // time, so one click is enough.
    ASSERT_TRUE(Ui().Click(ViewPath() + "/TrainCourse/Body/BtnClose"));
    ASSERT_TRUE(Ui().Click(CellPath(1)));
    EXPECT_TRUE(Shown(ViewPath() + "/TrainingGuid"));
    EXPECT_EQ(Engine::Prefs::GetString("融合功能训练"), "1");
}

// Five courses cover the combinations of video and picture: two with both, then video only,
// picture only and neither. The two complete ones are then opened in turn to see the first picture
// leave the cache.
TEST_F(CatalogueBackendTest, TheTutorialNeedsAVideoAndAPictureAndDropsTheLastPicture) {
    ASSERT_NO_FATAL_FAILURE(UseBackend(
        Seed({{1,
               {Module("精细目力训练", {Course(11, "课程甲", "BallEvasion"), Course(12, "课程乙", "TouchZoo"),
                                        Course(13, "只有视频", "TouchZoo", 2, true, false),
                                        Course(14, "只有图文", "TouchZoo", 2, false, true),
                                        Course(15, "都没有", "TouchZoo", 2, false, false)})}}})));
    // Marks the guide as seen beforehand, so that clicking the cell opens only the course panel
    // and the cards can be clicked directly.
    Engine::Prefs::SetString("精细目力训练", "1");
    ASSERT_TRUE(Enter(CatalogueInfo::Amblyopiatrics()));
    ASSERT_TRUE(Ui().Click(CellPath(0)));
    EXPECT_EQ(ShownNames(Cards()), (std::vector<std::string>{"课程甲", "课程乙", "只有视频", "只有图文", "都没有"}));
    // Only courses 11 and 12 have both media. Course 13 has no picture, 14 no video and 15
    // neither, so the button is hidden on cards 2 to 4 while the train button stays on each card.
    const bool tutorial[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Lumora::Testing::UiDriver::Find(CardPath(i) + "/BtnTutorial")->ActiveSelf(), tutorial[i]);
        EXPECT_TRUE(Lumora::Testing::UiDriver::Find(CardPath(i) + "/BtnTrain")->ActiveSelf());
    }

    // Copied by value, so the URLs remain usable for comparison whatever the panel does later.
    const CourserConfig::Course a = Panel()->Module().courseList[0];
    const CourserConfig::Course b = Panel()->Module().courseList[1];
    const std::string tutorialPath = ViewPath() + "/Tutorial";
    ASSERT_TRUE(Ui().Click(CardPath(0) + "/BtnTutorial"));
    ASSERT_TRUE(Shown(tutorialPath));
    EXPECT_EQ(Ui().TextOf(tutorialPath + "/Body/Title"), "课程甲");
    EXPECT_EQ(Tutorial()->RequestedVideo(), a.video);
    EXPECT_EQ(Tutorial()->TextureUrl->ImgUrl(), a.imagesTexts);
    // Waits until the first picture is really loaded, since its absence from the cache is checked
    // after the second tutorial opens.
    ASSERT_TRUE(StepUntil([&] { return ShowsPictureOf(tutorialPath + "/Body/Picture/Picture", a.imagesTexts); }));
    ASSERT_TRUE(Ui().Click(tutorialPath + "/Body/BtnClose"));
    EXPECT_FALSE(Shown(tutorialPath));

    ASSERT_TRUE(Ui().Click(CardPath(1) + "/BtnTutorial"));
    EXPECT_EQ(Ui().TextOf(tutorialPath + "/Body/Title"), "课程乙");
    // Checked straight after the click, without running frames: the old picture is dropped on
    // opening, not when the new one arrives.
    EXPECT_FALSE(Cached(a.imagesTexts));
    EXPECT_TRUE(StepUntil([&] { return ShowsPictureOf(tutorialPath + "/Body/Picture/Picture", b.imagesTexts); }));
}

// Seeds one module with three cards, one for each way a launch can go: card 0 is an ordinary
// course, card 1 has type 1 and is a relaxation course, and card 2 names a scene for which the
// table has no row.
class CatalogueLaunchTest : public CatalogueBackendTest {
protected:
    void SetUp() override {
        // The base comes first because it picks the port that the seed's URLs contain and builds
        // the shell that the login runs in.
        CatalogueBackendTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(UseBackend(Seed(
            {{1,
              {Module("精细目力训练", {Course(21, "躲避球", "BallEvasion"), Course(22, "放松一下", "BallEvasion", 1),
                                       Course(23, "新课程", "NoSuchCourse")})}}})));
        Engine::Prefs::SetString("精细目力训练", "1");
    }

    // Opens the module and presses the train button of card `i`; returns that card's course.
    CourserConfig::Course Launch(int i) {
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a course.
        EXPECT_TRUE(Ui().Click(CellPath(0)));
        // Copied before the train button is pressed, since the click may lead to another scene and
        // the panel goes with the old one.
        const CourserConfig::Course course = Panel()->Module().courseList.at(static_cast<size_t>(i));
        EXPECT_TRUE(Ui().Click(CardPath(i) + "/BtnTrain"));
        return course;
    }
};

TEST_F(CatalogueLaunchTest, ACourseRecordsItselfAndTheTimerStartsOnlyOnceItsSceneHasLoaded) {
    ASSERT_TRUE(Enter(CatalogueInfo::Amblyopiatrics()));
    const CourserConfig::Course course = Launch(0);
    EXPECT_EQ(GameStatic::Course, course);
    // No raster has been stored yet, so the launch falls back to this default name.
    EXPECT_EQ(GameStatic::RasterCNName, "超粗光球红底黑白球光栅向右运动慢");
    EXPECT_EQ(GameStatic::PackageName, "Amblyopiatrics");
    EXPECT_FALSE(Gaming().IsCounting());
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("BallEvasion"); }));
    EXPECT_EQ(Built, std::vector<std::string>{"BallEvasion"});
    // One entry for the one scene built, and false: the timer was not yet counting during the
    // build. Only the next check, after loading, finds it running.
    EXPECT_EQ(TimerAtBuild, std::vector<bool>{false});
    EXPECT_TRUE(Gaming().IsCounting());
    EXPECT_TRUE(TimerShown());

    // The course being trained is the launched one's copy: a later list does not reach it.
    CourserMgr::GetInstance().InitCourseModuleList(Reply({}));
    EXPECT_EQ(GameStatic::Course, course);

    ASSERT_TRUE(Ui().Click(kQuitTraining));
    EXPECT_FALSE(TimerShown());
    ASSERT_TRUE(StepUntil([&] { return SceneLoaded("Amblyopiatrics") && GridReady(); }));
    RunFrames(2);
    EXPECT_FALSE(Gaming().IsCounting());

    // The raster chosen on the raster screen goes with the next course.
    Engine::Prefs::SetString("AmblyopiaTrainRaster", "细条纹光栅");
    // Launching again without entering the catalogue anew works because quitting has brought its
    // scene back.
    Launch(0);
    EXPECT_EQ(GameStatic::RasterCNName, "细条纹光栅");
}

// The two kinds of launch that must leave the timer alone: a relaxation course changes the scene,
// a missing course does not. In both the chosen course is still recorded in GameStatic.
TEST_F(CatalogueLaunchTest, RelaxationAndMissingCoursesRunNoTimer) {
    struct Case {
        int card;
        std::string enters;  // empty: the catalogue stays
    };
    for (const Case& c : {Case{1, "RelaxationTrain"}, Case{2, ""}}) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(Enter(CatalogueInfo::Amblyopiatrics()));
        // The first case leaves RelaxationTrain in this list, which would break the second case's
        // check that nothing was built.
        Built.clear();
        ClearLogs();
        const CourserConfig::Course course = Launch(c.card);
        EXPECT_EQ(GameStatic::Course, course);
        EXPECT_EQ(GameStatic::PackageName, "Amblyopiatrics");
        EXPECT_EQ(GameStatic::RasterCNName, "超粗光球红底黑白球光栅向右运动慢");
        if (c.enters.empty()) {
            EXPECT_TRUE(LogContains("检查该版本没有此课程\n请应用市场下载最新版本"));
            // Gives a wrongly started load thirty frames to show itself before the scene is
            // checked.
            RunFrames(30);
            EXPECT_EQ(Rt().ActiveSceneName(), "Amblyopiatrics");
            EXPECT_TRUE(Built.empty());
        } else {
            // Whatever its own scene, a relaxation course plays in the relaxation player.
            ASSERT_TRUE(StepUntil([&] { return SceneLoaded(c.enters); }));
            RunFrames(5);
            EXPECT_EQ(Built, std::vector<std::string>{c.enters});
        }
        EXPECT_FALSE(Gaming().IsCounting());
        EXPECT_FALSE(TimerShown());
    }
}

}  // namespace
