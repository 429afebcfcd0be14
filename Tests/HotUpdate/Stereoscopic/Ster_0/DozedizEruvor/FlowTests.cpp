/*
 * Checks view switching and the way from scene to scene through the loading scene, on small scenes
 * that hold little more than a view manager made by `Views()`. The fixture registers them under
 * the game's own scene names, so a target name given to the loading manager finds its scene. That
 * target is static state and has to be set before the loading scene is entered, either by a test
 * or by the play button. The last test needs no scene and checks the percent text alone.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"
#include "Tests/Support/SceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

using Scenes = DozedizEruvorScenes;

// A view manager as the game's scenes place it: its one child and five view templates kept aside. `children`
// changes the number of children it is created with.
H_S_ViewManager* Views(int children) {
    // The inactive parent keeps the templates inactive in the hierarchy, so they serve as sources
    // for copies without being shown themselves.
    Engine::GameObject* aside = Engine::GameObject::Create("Templates");
    aside->SetActive(false);
    // The pointer argument is never read. It carries the type `T`, which a plain call of a generic
    // lambda can't name, so each caller passes a null pointer cast to the wanted class.
    auto view = [aside]<class T>(const char* name, T*) {
        Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, aside->GetTransform());
        return Engine::Handle<H_S_BaseViewController>(go->AddComponent<T>());
    };
    Engine::GameObject* go = Engine::GameObject::Create("ViewManager");
    for (int i = 0; i < children; ++i) Engine::GameObject::Create("Child", go->GetTransform());
    // Inactive before the component is added, so that the manager's creation step waits until the
    // template fields below are filled.
    go->SetActive(false);
    auto* views = go->AddComponent<H_S_ViewManager>();
    views->homeViewControllerTemplate = view("HomeView", static_cast<H_S_HomeViewController*>(nullptr));
    auto loading = view("LoadingView", static_cast<H_S_LoadingViewController*>(nullptr));
    auto* bar = Engine::GameObject::CreateWith<Engine::RectTransform>("Bar", loading->GetTransform());
    // The handle is typed as the base view, but the object was made with this class just above, so
    // the static cast holds.
    auto* loadingView = static_cast<H_S_LoadingViewController*>(loading.Get());
    loadingView->loadingSliderImage = Engine::Handle<Engine::Image>(bar->AddComponent<Engine::Image>());
    auto* percent = Engine::GameObject::CreateWith<Engine::RectTransform>("Percent", loading->GetTransform());
    loadingView->loadingPercentText = Engine::Handle<Engine::Text>(percent->AddComponent<Engine::Text>());
    views->loadingViewControllerTemplate = loading;
    // The tests look at which view is open and not at what these three contain, so the home view's
    // class serves for them too.
    views->ingameViewControllerTemplate = view("IngameView", static_cast<H_S_HomeViewController*>(nullptr));
    views->endGameViewControllerTemplate = view("EndView", static_cast<H_S_HomeViewController*>(nullptr));
    views->characterViewControllerTemplate = view("CharacterView", static_cast<H_S_HomeViewController*>(nullptr));
    // Made active last: its creation step then sees the children it was placed with.
    go->SetActive(true);
    return views;
}

// Each registered builder runs when its scene is entered and makes a manager with one child, the
// number with which it creates its views.
class DozedizEruvorFlowTest : public SceneTest {
protected:
    DozedizEruvorFlowTest()
        : SceneTest({.Register = [] {
              Engine::SceneRegistry::Register(Scenes::kLoading, "Scenes/Tests/H_S_Loading.scene", [](Engine::Scene&) {
                  Views(1);
                  Engine::GameObject::Create("LoadingManager")->AddComponent<H_S_LoadingManager>();
              });
              // These three get no loading manager, so a test that arrives in one of them finds it
              // still active when it looks.
              for (const char* scene : {Scenes::kHome, Scenes::kCharacter, Scenes::kIngame}) {
                  Engine::SceneRegistry::Register(scene, std::string("Scenes/Tests/") + scene + ".scene",
                                                  [](Engine::Scene&) { Views(1); });
              }
          }}) {}
    static H_S_ViewManager& Manager() { return *H_S_ViewManager::Instance.Get(); }
    static std::string Percent() {
        // The path leads to the manager's own copy of the loading view, which keeps its template's
        // name. The template itself stands under "Templates".
        return Engine::GameObject::Find("ViewManager/LoadingView/Percent")->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(DozedizEruvorFlowTest, AManagerWithOneChildMakesItsFiveViewsClosedAndShowsOneAtATime) {
    Enter(Scenes::kHome);
    ASSERT_NE(Manager().HomeViewController(), nullptr);
    for (H_S_BaseViewController* v : {Manager().HomeViewController(), Manager().LoadingViewController()}) {
        EXPECT_FALSE(v->GetGameObject()->ActiveSelf()) << "closed when made";
        EXPECT_EQ(v->GetTransform()->Parent(), Manager().GetTransform());
    }
    EXPECT_EQ(Manager().HomeViewController()->GetGameObject()->Name(), "HomeView") << "named after its template";
    Manager().OnShowView(H_S_ViewType::HOME_VIEW);
    EXPECT_TRUE(Manager().HomeViewController()->GetGameObject()->ActiveSelf());
    Manager().OnShowView(H_S_ViewType::CHARACTER_VIEW);
    EXPECT_FALSE(Manager().HomeViewController()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Manager().CurrentViewController(), Manager().CharacterViewController());
    // This type closes the open view and opens none, yet the current view still points to the one
    // just closed. A non-null current view therefore doesn't prove that something is shown.
    Manager().OnShowView(H_S_ViewType::REVIVE_VIEW);
    EXPECT_FALSE(Manager().CharacterViewController()->GetGameObject()->ActiveSelf()) << "closed, nothing shown";
    EXPECT_EQ(Manager().CurrentViewController(), Manager().CharacterViewController());

    // The returned pointer is used here and not `Manager()`, since the scene now holds two
    // managers and the singleton need not be this one.
    H_S_ViewManager* two = Views(2);
    EXPECT_EQ(two->HomeViewController(), nullptr) << "two children: no views";
}

TEST_F(DozedizEruvorFlowTest, TheLoadingBarClimbsTwoPercentAStepToNinetySixBeforeTheTargetLoads) {
    H_S_LoadingManager::SetTargetScene(Scenes::kCharacter);
    Enter(Scenes::kLoading);
    std::vector<std::string> shown;
    // The cap of 100 steps ends the loop when the target never loads. The text is read before each
    // step, because the step may change the scene and take the label with it.
    for (int i = 0; i < 100 && Rt().ActiveSceneName() == Scenes::kLoading; ++i) {
        const std::string now = Percent();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        Step();
    }
    EXPECT_EQ(Rt().ActiveSceneName(), Scenes::kCharacter);
    // An ASSERT, since a shorter list would make the indexed reads below run past its end. Entry 0
    // is the empty text, so entry n shows 2n percent: entry 25 is 50% and entry 48, the last, is
    // 96%.
    ASSERT_GE(shown.size(), 49u);
    EXPECT_EQ(shown[1], "2%");
    EXPECT_EQ(shown[25], "50%");
    EXPECT_EQ(shown.back(), "96%");
    EXPECT_EQ(shown.size(), 49u) << "an empty text first, then 48 steps";
}

TEST_F(DozedizEruvorFlowTest, ALoadingSceneWithoutAKnownTargetGoesHome) {
    // No target, an unregistered name, and the loading scene itself, which would otherwise lead
    // back to itself without end.
    for (const char* target : {"", "Elsewhere", Scenes::kLoading}) {
        H_S_LoadingManager::SetTargetScene(target);
        Enter(Scenes::kLoading);
        EXPECT_TRUE(Rt().RunUntil([this] { return Rt().ActiveSceneName() == Scenes::kHome; }, 200)) << target;
    }
}

TEST_F(DozedizEruvorFlowTest, HomeButtonsLeaveThroughTheLoadingSceneAQuarterSecondLater) {
    Enter(Scenes::kHome);
    Manager().OnShowView(H_S_ViewType::HOME_VIEW);
    static_cast<H_S_HomeViewController*>(Manager().HomeViewController())->OnClickPlayButton();
    // 0.2 s is just short of the quarter second, so the home scene must still be active; the
    // change is awaited after that.
    Rt().RunFor(0.2);
    EXPECT_EQ(Rt().ActiveSceneName(), Scenes::kHome);
    EXPECT_TRUE(Rt().RunUntil([this] { return Rt().ActiveSceneName() == Scenes::kLoading; }, 10));
    EXPECT_EQ(H_S_LoadingManager::targetScene, Scenes::kIngame);
}

TEST(DozedizEruvorLoadingTextTest, PercentagesInTheirShortestForm) {
    struct Case {
        float amount;
        const char* text;
    };
    // Whole percentages drop the decimal point, while 0.125 keeps its half as 12.5%. 0.02f has no
    // exact binary form and must still read 2%.
    for (const Case c : {Case{0.02f, "2%"}, {0.5f, "50%"}, {0.125f, "12.5%"}, {0.0f, "0%"}, {1.0f, "100%"}}) {
        EXPECT_EQ(H_S_LoadingViewController::PercentText(c.amount), c.text) << c.amount;
    }
}

}  // namespace
}  // namespace Lumora::Testing
