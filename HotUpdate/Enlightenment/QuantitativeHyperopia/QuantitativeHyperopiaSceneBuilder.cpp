/*
 * Builds the configuration, drill and history panels under one screen root and wires their
 * buttons. The three panels are made first, each with its component and handles; Build then links
 * the configuration to the drill and adds the buttons that cross from one panel to another. The
 * drill and history start inactive, and switching them drives the work: activation resets the
 * drill or refills the history, and deactivation stores the drill's records.
 */
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QuantitativeHyperopiaSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_ConfigPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_DrillPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_HistoryPanel.h"
#include "HotUpdate/Enlightenment/QuantitativeHyperopia/QH_Tool.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

constexpr int kVersions = 6;
// QH_DrillPanel ends a line when the pictures run out, so with 4 here the lines listed in QH_Tool
// with 5 to 7 still turn over after the fourth.
constexpr int kSpritesPerVersion = 4;
// The option index goes to the drill as its version and selects both the skin and the interval, so
// the order must be that of kVersions in QH_Tool.cpp.
const std::array<const char*, kVersions> kVersionCaptions{"标准视力表",     "图形视力表", "水果视力表",
                                                          "字母数字视力表", "C字视力表",  "凹字视力表"};
// QH_Tool finds a line by its exact caption, so a caption changed here and not there gets size 0
// and a picture count of 0. The order decides which lines lie between a chosen start and end.
const std::array<const char*, 13> kLines{"0.1（4.0）", "0.12（4.1）", "0.15（4.2）", "0.2（4.3）", "0.25（4.4）",
                                         "0.3（4.5）", "0.4（4.6）",  "0.5（4.7）",  "0.6（4.8）", "0.8（4.9）",
                                         "1.0（5.0）", "1.2（5.1）",  "1.5（5.2）"};

// The callback holds handles and not raw pointers, so a panel destroyed before the press is
// skipped. One panel goes off before the other comes on, so the two are not active together.
std::function<void()> Switch(GameObject* from, GameObject* to) {
    return [f = Handle<GameObject>(from), t = Handle<GameObject>(to)] {
        if (GameObject* g = f.Get()) g->SetActive(false);
        if (GameObject* g = t.Get()) g->SetActive(true);
    };
}

// A labelled dropdown row of the configuration.
Engine::Dropdown* Choice(Transform* parent, const std::string& name, const std::string& label,
                         const std::vector<std::string>& options, float y) {
    UiKit::Label(name + "Label", parent, label, 40, kInk, {300.0f, 90.0f}, {-320.0f, y});
    return ScreenLayout::Dropdown(name, parent, options, {560.0f, 100.0f}, {150.0f, y});
}

// Returns the component so that Build can set DrillPanel, which is made later; until then
// But_Affirm returns without doing anything.
QH_ConfigPanel* BuildConfig(const Engine::Scene& scene, Transform* root) {
    GameObject* panel = UiKit::Rect("ConfigPanel", root, {0.5f, 0.5f}, {1000.0f, 1400.0f}, {0.0f, -40.0f});
    SceneUi::Picture(panel, scene, "Card", ScenePalette::Card);
    auto* config = panel->AddComponent<QH_ConfigPanel>();
    Transform* p = panel->GetTransform();
    UiKit::Label("Title", p, "远视量化训练", 60, kInk, {900.0f, 100.0f}, {0.0f, 600.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    const std::vector<std::string> lines(kLines.begin(), kLines.end());
    config->VersionDropdown =
        Choice(p, "VersionDropdown", "视力表", {kVersionCaptions.begin(), kVersionCaptions.end()}, 440.0f);
    // The second and third captions are matched exactly in QH_Tool::GetDistanceDate. The first
    // gets its 100 cm as the fallback there, so a changed caption would silently count as 100 cm
    // too.
    config->DistanceDropdown =
        Choice(p, "DistanceDropdown", "屏幕大小", {"一米（小）", "二米（中）", "三米（大）"}, 310.0f);
    config->StartPlanDropdown = Choice(p, "StartPlanDropdown", "起始视力", lines, 180.0f);
    // Reversed, so option 0 is the last line, 1.5. But_Affirm mirrors the index back, which works
    // while both lists hold the same lines.
    config->EndPlanDropdown = Choice(p, "EndPlanDropdown", "结束视力", {lines.rbegin(), lines.rend()}, 50.0f);
    config->EyeDropdown = Choice(p, "EyeDropdown", "训练眼睛", {"双眼", "左眼", "右眼"}, -80.0f);
    // The chosen text goes into the drill's title as the distance to keep; the picture size
    // follows the screen choice above and not this one.
    config->EyeDistanceDropdown =
        Choice(p, "EyeDistanceDropdown", "观看距离", {"一米", "二米", "三米", "四米", "五米"}, -210.0f);
    GameObject* tip = UiKit::Label("Text_Tip", p, "结束视力不能在起始视力之前，请重新选择", 38, ScenePalette::Danger,
                                   {900.0f, 80.0f}, {0.0f, -320.0f})
                          ->GetGameObject();
    config->Text_Tip = tip;
    ScreenLayout::MainButton("But_Affirm", p, scene, "开始训练", {600.0f, 140.0f}, {0.0f, -450.0f},
                             UiKit::Call(config, &QH_ConfigPanel::But_Affirm));
    ScreenLayout::SoftButton("ButtonQuitTrain", p, scene, "退出训练", {400.0f, 120.0f}, {-220.0f, -600.0f},
                             UiKit::Call(config, &QH_ConfigPanel::ButtonQuitTrain));
    return config;
}

QH_DrillPanel* BuildDrill(const Engine::Scene& scene, Transform* root) {
    GameObject* panel = UiKit::Stretched("DrillPanel", root);
    UiKit::AddImage(panel, Color::white);
    auto* drill = panel->AddComponent<QH_DrillPanel>();
    Transform* p = panel->GetTransform();
    const SceneArt art(scene);
    // Skins are added in version order, because StartGameTran picks one by index.
    for (int v = 0; v < kVersions; ++v) {
        QH_DrillPanel::Skin skin{QH_Tool::GetSkinName(v), {}};
        for (int k = 0; k < kSpritesPerVersion; ++k) {
            const std::string name = skin.Name + std::to_string(k);
            auto sprite = art.Ui(name);
            skin.Sprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {1.0f, 1.0f}, Color::black));
        }
        drill->Skins.push_back(std::move(skin));
    }
    // Manual first, automatic second: SetAutomatic uses 0 and 1 as the indexes.
    for (const char* mode : {"ModeManual", "ModeAuto"}) {
        auto sprite = art.Ui(mode);
        drill->OnlyImageSprites.push_back(sprite ? sprite : SceneArt::StandIn(mode, {1.0f, 1.0f}, kAccent));
    }
    drill->Title = UiKit::Label("Title", p, "", 52, kInk, {900.0f, 90.0f}, {0.0f, 760.0f});
    drill->OnlyImage = UiKit::AddImage(UiKit::Rect("OnlyImage", p, {0.5f, 0.5f}, {100.0f, 100.0f}, {0.0f, 150.0f}),
                                       Color::white, false);
    drill->Text_Tip = UiKit::Label("Text_Tip", p, "", 40, kMuted, {1000.0f, 80.0f}, {0.0f, -420.0f});
    GameObject* self = UiKit::Rect("ButtonSelf", p, {0.5f, 0.5f}, {260.0f, 110.0f}, {-380.0f, 640.0f});
    drill->Img_Self =
        UiKit::AddImage(UiKit::Rect("Img_Self", self->GetTransform(), {0.0f, 0.5f}, {70.0f, 70.0f}, {50.0f, 0.0f}),
                        Color::white, false);
    drill->Text_Self =
        UiKit::Label("Text_Self", self->GetTransform(), "自动", 42, kAccent, {160.0f, 90.0f}, {40.0f, 0.0f});
    UiKit::AddImage(self, ScenePalette::AccentSoft);
    self->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(drill, &QH_DrillPanel::ButtonSelfOnClick));
    // True turns forward and false back. The handle check skips a press that comes after the drill
    // is gone.
    const auto page = [drill](bool next) {
        return [d = Handle<QH_DrillPanel>(drill), next] {
            if (d.Alive()) d->DownOrTopOnClick(next);
        };
    };
    const auto answer = [drill](bool right) {
        return [d = Handle<QH_DrillPanel>(drill), right] {
            if (d.Alive()) d->TrueOrFalseOnClick(right);
        };
    };
    // The drill keeps these four buttons because SetAutomatic hides them in automatic mode and
    // shows them in manual mode.
    drill->But_Top =
        ScreenLayout::SoftButton("But_Top", p, scene, "上一张", {300.0f, 130.0f}, {-340.0f, -560.0f}, page(false))
            ->GetGameObject();
    drill->But_Down =
        ScreenLayout::SoftButton("But_Down", p, scene, "下一张", {300.0f, 130.0f}, {340.0f, -560.0f}, page(true))
            ->GetGameObject();
    drill->But_True =
        ScreenLayout::MainButton("But_True", p, scene, "看对了", {300.0f, 130.0f}, {-340.0f, -720.0f}, answer(true))
            ->GetGameObject();
    drill->But_False =
        ScreenLayout::MainButton("But_False", p, scene, "看错了", {300.0f, 130.0f}, {340.0f, -720.0f}, answer(false))
            ->GetGameObject();
    // Inactive until But_Affirm activates it, which lets OnEnable reset the drill ahead of
    // StartGameTran. No drill has started here, so DataDic is empty and no history is written.
    panel->SetActive(false);
    return drill;
}

GameObject* BuildHistory(const Engine::Scene& scene, Transform* root) {
    GameObject* panel = UiKit::Rect("HistoryPanel", root, {0.5f, 0.5f}, {1040.0f, 1500.0f}, {0.0f, -60.0f});
    SceneUi::Picture(panel, scene, "Card", ScenePalette::Card);
    Transform* p = panel->GetTransform();
    UiKit::Label("Title", p, "训练记录", 56, kInk, {800.0f, 100.0f}, {0.0f, 660.0f});
    GameObject* content = UiKit::Rect("Content", p, {0.5f, 1.0f}, {1000.0f, 1150.0f}, {0.0f, -720.0f});
    auto* layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(6.0f);
    // The row template is child 0 of the list: rows 1, 2, ... follow it.
    GameObject* row = UiKit::Rect("Template", content->GetTransform(), {0.5f, 0.5f}, {1000.0f, 80.0f}, {0.0f, 0.0f});
    UiKit::AddImage(row, ScenePalette::AccentSoft, false);
    // One width per text, in the order QH_HistoryPanel writes them. They add up to 900; with the
    // margin of 10 and 9 gaps of 6 the last column ends at 964 of the row's 1000.
    const std::array<float, 10> widths{50, 120, 110, 130, 70, 70, 60, 60, 60, 170};
    float x = 10.0f;
    for (size_t k = 0; k < widths.size(); ++k) {
        // Half the width is added to the left edge x: column 0 gets 10 + 25 = 35, then x becomes
        // 66 and column 1 gets 66 + 60 = 126.
        UiKit::LeftLabel("Text" + std::to_string(k), row->GetTransform(), "", 24, kInk, {widths[k], 70.0f},
                         {x + widths[k] / 2.0f, 0.0f});
        x += widths[k] + 6.0f;
    }
    // Hidden, as it is just the pattern for clones; QH_HistoryPanel fills from child 1 on and
    // activates each row it uses.
    row->SetActive(false);
    GameObject* none = UiKit::Rect("Image_NoData", p, {0.5f, 0.5f}, {800.0f, 300.0f}, {0.0f, 0.0f});
    UiKit::AddText(none, "还没有训练记录", 48, kMuted);
    auto* history = panel->AddComponent<QH_HistoryPanel>();
    history->Template = row;
    history->Image_NoData = none;
    history->Content = content;
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Objects (for buttons and tests): QHCanvas/QuantitativeHyperopia/{ConfigPanel/{VersionDropdown,...,Text_Tip,
// But_Affirm,ButtonQuitTrain,ButtonHistory}, DrillPanel/{Title,OnlyImage,Text_Tip,ButtonSelf,But_Top,But_Down,
// But_True,But_False,ButtonClose}, HistoryPanel/{Content/Template,Image_NoData,ButtonBack}}
void QuantitativeHyperopiaSceneBuilder::Build(Engine::Scene& scene) {
    GameObject* screen = ScreenLayout::ScreenRoot("QHCanvas", "QuantitativeHyperopia", scene);
    Transform* root = screen->GetTransform();
    QH_ConfigPanel* config = BuildConfig(scene, root);
    GameObject* history = BuildHistory(scene, root);
    QH_DrillPanel* drill = BuildDrill(scene, root);
    config->DrillPanel = drill;
    GameObject* configObject = config->GetGameObject();
    // Added here and not in BuildConfig, because the callback needs the history panel, which is
    // built afterwards.
    ScreenLayout::SoftButton("ButtonHistory", configObject->GetTransform(), scene, "训练记录", {400.0f, 120.0f},
                             {220.0f, -600.0f}, Switch(configObject, history));
    // Closing the drill stores it, then its history shows.
    ScreenLayout::SoftButton("ButtonClose", drill->GetTransform(), scene, "结束训练", {300.0f, 110.0f},
                             {380.0f, 640.0f},
                             [d = Handle<GameObject>(drill->GetGameObject()), c = Handle<GameObject>(configObject),
                              h = Handle<GameObject>(history)] {
                                 if (GameObject* g = d.Get()) g->SetActive(false);
                                 // But_Affirm does not switch the configuration off, so that is
                                 // done here before the history appears.
                                 if (GameObject* g = c.Get()) g->SetActive(false);
                                 if (GameObject* g = h.Get()) g->SetActive(true);
                             });
    ScreenLayout::SoftButton("ButtonBack", history->GetTransform(), scene, "返回", {400.0f, 120.0f}, {0.0f, -660.0f},
                             Switch(history, configObject));
}
