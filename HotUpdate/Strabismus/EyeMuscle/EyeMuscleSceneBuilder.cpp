/*
 * Builds the camera, one manager and a canvas with four panels, of which only the start panel is
 * active at first. Each panel is stored in the manager's field of the same name, and its buttons
 * call the manager method that leads to the next step. The point choice and the charts share one
 * clock layout, so a point sits at the same place when it is picked and when it is trained.
 */
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleGameManager.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using Manager = EyeMuscleGameManager;

constexpr Engine::Color kInk = ScenePalette::Ink;
// Points 1 and 2 lie about 121 units apart on both axes at this radius, so images 120 wide just
// clear each other; a smaller clock or larger points would overlap.
constexpr float kClockRadius = 330.0f;
constexpr Vector2 kPointSize{120.0f, 120.0f};
const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};

// Makes a button action with a fixed argument. It holds a handle and checks it at each press, so a
// press does nothing once the manager is gone.
std::function<void()> Bind(Manager* m, void (Manager::*fn)(int), int value) {
    return [h = Handle<Manager>(m), fn, value] {
        if (Manager* t = h.Get()) (t->*fn)(value);
    };
}

// Shared frame of the start, side and point panels; the game panel goes without it, since each
// chart brings its own title.
GameObject* Page(const std::string& name, Transform* parent, const std::string& title, bool active) {
    GameObject* page = UiKit::Stretched(name, parent);
    UiKit::AddImage(page, ScenePalette::Page, true);
    UiKit::Label("Title", page->GetTransform(), title, 60, kInk, {1600.0f, 110.0f}, {0.0f, 460.0f});
    page->SetActive(active);
    return page;
}

// Point k of the clock, k 0 at 12 o'clock and on clockwise.
Vector2 ClockPoint(int k, float radius) {
    // Sine on x and cosine on y start the angle at the top instead of the right: k 3 is a quarter
    // turn and gives (330, 0) at radius 330.
    const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 6.0f;
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

// Point 0 stands at the top and reads 12; the others read as their own number.
std::string HourLabel(int k) {
    return std::to_string(k == 0 ? 12 : k);
}

// The 12 points of a clock under `parent`, each an image (named by its point) with its hour on it.
Transform* Clock(Transform* parent, const std::function<void(GameObject*, int)>& dress) {
    GameObject* clock = UiKit::Rect("Points", parent, {0.5f, 0.5f}, {800.0f, 800.0f}, {0.0f, -40.0f});
    // The children are made in order of k, and the manager's SetColor finds them by child index,
    // so this order ties an image to its point.
    for (int k = 0; k < Manager::kPoints; ++k) {
        GameObject* point = UiKit::Rect(std::to_string(k), clock->GetTransform(), {0.5f, 0.5f}, kPointSize,
                                        ClockPoint(k, kClockRadius));
        dress(point, k);
    }
    return clock->GetTransform();
}

void BuildCharts(const Engine::Scene& scene, Transform* game, Manager* m) {
    // In the order of GamePanels: both charts of side 0, then both of side 1.
    static const char* const kTitles[] = {"左侧训练 第一张", "左侧训练 第二张", "右侧训练 第一张", "右侧训练 第二张"};
    for (size_t i = 0; i < m->GamePanels.size(); ++i) {
        GameObject* chart = UiKit::Stretched("Chart" + std::to_string(i), game);
        // The point images come first: the chart's first child is what the manager colours.
        Clock(chart->GetTransform(), [&](GameObject* point, int k) {
            SceneUi::Picture(point, scene, "Point", Manager::kOther, false);
            UiKit::Label("Hour", point->GetTransform(), HourLabel(k), 48, Engine::Color::white, kPointSize, {});
        });
        UiKit::Label("Title", chart->GetTransform(), kTitles[i], 56, kInk, {1200.0f, 100.0f}, {0.0f, 460.0f});
        // Even slots hold a side's first chart and lead on to PlayGame(1); odd slots hold the
        // second and end the training.
        const bool first = i % 2 == 0;
        SceneUi::Button(first ? "BtnNext" : "BtnFinish", chart->GetTransform(), first ? "下一张" : "完成训练",
                        {720.0f, -420.0f}, ScenePalette::Orange, kButton,
                        first ? Bind(m, &Manager::PlayGame, 1) : UiKit::Call(m, &Manager::FinishGame));
        // Charts start hidden because PlayGame only switches on the one it needs.
        chart->SetActive(false);
        m->GamePanels[i] = chart;
    }
}

}  // namespace

void EyeMuscleSceneBuilder::Build(Engine::Scene& scene) {
    SplitScreenRig::Flat(5.0f, ScenePalette::Page);
    GameObject* managers = GameObject::Create("Managers");
    // Created before the panels, since the button actions below need the manager.
    auto* m = managers->AddComponent<Manager>();
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();

    GameObject* main = Page("MainPanel", canvas, "眼肌训练", true);
    UiKit::Label("Hint", main->GetTransform(), "选一侧、选一个点，看着图上的点转动眼睛", 44, ScenePalette::MutedInk,
                 {1500.0f, 90.0f}, {0.0f, 340.0f});
    SceneUi::Button("BtnStart", main->GetTransform(), "开始训练", {0.0f, -200.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &Manager::StartGame));
    m->MainPanel = main;

    GameObject* sides = Page("LeftRightPanel", canvas, "选择训练的一侧", false);
    SceneUi::Button("BtnLeft", sides->GetTransform(), "左侧", {-260.0f, 0.0f}, ScenePalette::Blue, kButton,
                    Bind(m, &Manager::LeftRightSelect, 0));
    SceneUi::Button("BtnRight", sides->GetTransform(), "右侧", {260.0f, 0.0f}, ScenePalette::Blue, kButton,
                    Bind(m, &Manager::LeftRightSelect, 1));
    m->LeftRightPanel = sides;

    GameObject* select = Page("SelectPanel", canvas, "选择一个点", false);
    Clock(select->GetTransform(), [&](GameObject* point, int k) {
        // The button carries k itself, so the choice arrives as a point number from 0 to 11 and
        // not as the hour shown.
        SceneUi::Button("Btn", point->GetTransform(), HourLabel(k), {}, ScenePalette::Blue,
                        {.Size = kPointSize, .FontSize = 48}, Bind(m, &Manager::SelectPoint, k));
    });
    m->SelectPanel = select;

    GameObject* game = UiKit::Stretched("GamePanel", canvas);
    UiKit::AddImage(game, ScenePalette::Page, true);
    BuildCharts(scene, game->GetTransform(), m);
    game->SetActive(false);
    m->GamePanel = game;
}
