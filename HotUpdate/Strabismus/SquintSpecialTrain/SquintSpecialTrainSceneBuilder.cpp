/*
 * Assembles the squint training's scene: the manager with its tables and sounds, the game panel
 * with the reference points and the moving picture, and the set-up and hint pages. Only the set-up
 * page starts active of the two; its button switches to the hint page, whose button starts the
 * sequence. The manager finds most things by position in a list, so the order in which dropdowns,
 * sounds, eye images and reference points are stored must match what it reads.
 */
#include "HotUpdate/Strabismus/SquintSpecialTrain/SquintSpecialTrainSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_GameManager.h"
#include "HotUpdate/Strabismus/SquintSpecialTrain/ST_item.h"
#include "HotUpdate/Strabismus/StrabismusCommon/SplitScreenRig.h"
#include "Scripts/View/Raster/RasterLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Manager = ST_GameManager;

constexpr Engine::Color kInk = ScenePalette::Ink;
constexpr Vector2 kArea{1500.0f, 860.0f};
// The line formulas read this size from the picture's rectangle, so a 100-unit picture keeps its
// centre 50 units from the edges a line ends on.
constexpr Vector2 kItem{100.0f, 100.0f};
const SceneUi::ButtonLook kButton{.Size = {360.0f, 120.0f}, .FontSize = 44};
const SceneUi::ButtonLook kCorner{.Size = {220.0f, 90.0f}, .FontSize = 36};

// The trips per line of each eye and direction, and the rests of each stage: the training's content.
std::vector<Manager::ST_Connet> Connets() {
    // Twelve rows are six directions for the right eye followed by six for the left. Two trips on
    // each line means one long rest in the middle of it.
    return std::vector<Manager::ST_Connet>(12, Manager::ST_Connet{2, 2, 2});
}

std::vector<Manager::ST_Time> Stages() {
    // Each stage needs twelve rests in seconds, one per point. The third entry has index 2, the
    // manager's skipping stage, and its two leading zeros make the lines start at point 2; moving
    // it would part the zeros from that rule.
    return {{std::vector<int>(12, 2)},
            {std::vector<int>(12, 3)},
            {{0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
            {std::vector<int>(12, 1)}};
}

GameObject* Page(const std::string& name, Transform* parent, const std::string& title, bool active) {
    GameObject* page = UiKit::Stretched(name, parent);
    UiKit::AddImage(page, ScenePalette::Page, true);
    UiKit::Label("Title", page->GetTransform(), title, 60, kInk, {1700.0f, 110.0f}, {0.0f, 440.0f});
    page->SetActive(active);
    return page;
}

void BuildSetUp(const Engine::Scene& scene, Transform* canvas, Manager* m) {
    GameObject* main = Page("PanelMain", canvas, "斜视三线训练", true);
    Transform* t = main->GetTransform();
    struct Row {
        const char* Label;
        const char* Name;
        std::vector<std::string> Options;
    };
    // The row order is the order of the manager's Dropdowns: eye, skin, direction, stage. The
    // position of an option is the value the manager receives, so the left eye must stay at 0 and
    // the right at 1. The skin row has no options here because the manager's Start hands that
    // dropdown to its picker.
    const Row rows[] = {{"训练眼睛", "DropdownEye", {"左眼", "右眼"}},
                        {"选择皮肤", "DropdownSkin", {}},
                        {"训练方向", "DropdownDirection", {"方向一", "方向二", "方向三", "方向四", "方向五", "方向六"}},
                        {"训练阶段", "DropdownStage", {"阶段一", "阶段二", "阶段三", "阶段四"}}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Rows are 130 units apart, at y = 260, 130, 0 and -130.
        const float y = 260.0f - 130.0f * static_cast<float>(i);
        UiKit::Label(std::string(rows[i].Name) + "Label", t, rows[i].Label, 44, kInk, {300.0f, 90.0f}, {-260.0f, y});
        m->Dropdowns[i] = ScreenLayout::Dropdown(rows[i].Name, t, rows[i].Options, {420.0f, 100.0f}, {120.0f, y});
    }
    SceneUi::Button("BtnPlay", t, "下一步", {0.0f, -330.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &Manager::But_StartGame));
    m->PanelMain = main;

    GameObject* hint = Page("PanelHint", canvas, "遮住另一只眼睛，眼睛跟着图片走", false);
    // Both eye images share one place on the page; the manager shows the one whose index equals
    // the chosen eye.
    for (size_t eye = 0; eye < 2; ++eye) {
        GameObject* img = UiKit::Rect(eye == 0 ? "ImgTrainL" : "ImgTrainR", hint->GetTransform(), {0.5f, 0.5f},
                                      {520.0f, 420.0f}, {0.0f, 60.0f});
        SceneUi::Picture(img, scene, eye == 0 ? "EyeLeft" : "EyeRight", ScenePalette::AccentSoft, false);
        UiKit::Label("Text", img->GetTransform(), eye == 0 ? "左眼训练" : "右眼训练", 48, kInk, {500.0f, 80.0f},
                     {0.0f, -170.0f});
        m->ImgTrainLR[eye] = img;
    }
    SceneUi::Button("BtnEyeStart", hint->GetTransform(), "开始训练", {0.0f, -340.0f}, ScenePalette::Orange, kButton,
                    UiKit::Call(m, &Manager::BtnEyeStart));
    m->PanelHint = hint;
}

}  // namespace

void SquintSpecialTrainSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    SplitScreenRig::Flat(5.0f, ScenePalette::Page);
    BuildRasterLayer();
    GameObject* managers = GameObject::Create("Managers");
    auto* m = managers->AddComponent<Manager>();
    m->sT_Connets = Connets();
    m->sT_Times = Stages();
    // The first three clips are the voices that open lines A, B and C; the fourth plays at each
    // long rest between trips.
    m->SoundClips = {art.Sound("LineA", 523.0f, 0.8f), art.Sound("LineB", 587.0f, 0.8f),
                     art.Sound("LineC", 659.0f, 0.8f), art.Sound("Rest", 392.0f, 1.2f)};

    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    GameObject* game = UiKit::Stretched("PanelGame", canvas);
    GameObject* area = UiKit::Rect("Area", game->GetTransform(), {0.5f, 0.5f}, kArea, {});
    // The points go clockwise round the area from the middle of its top edge. The manager takes
    // items 2, 3, 5, 6 and 7 by number, so the order is fixed, although items 0, 1 and 4 are not
    // used in its formulas.
    static constexpr Vector2 kAnchors[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {1.0f, 0.0f},
                                           {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 1.0f}};
    for (size_t i = 0; i < std::size(kAnchors); ++i)
        m->UICanvasPos.push_back(
            UiKit::Rect("Pos" + std::to_string(i), area->GetTransform(), kAnchors[i], {}, {})->GetTransform());
    GameObject* item = UiKit::Rect("STItem", game->GetTransform(), {0.5f, 0.5f}, kItem, {});
    UiKit::AddImage(item, Engine::Color::white, false)->SetPreserveAspect(true);
    auto* moving = item->AddComponent<ST_item>();
    // This short sound accompanies each step, in addition to any voice the step carries.
    moving->SoundCilp = art.Sound("Step", 880.0f, 0.1f);
    m->STItem = moving;
    SceneUi::Button("BtnRestart", game->GetTransform(), "重新开始", {820.0f, 470.0f}, ScenePalette::Blue, kCorner,
                    UiKit::Call(m, &Manager::LoadScene));
    BuildSetUp(scene, canvas, m);
}
