/*
 * Builds the special-team page in code: top bar, card of links, explanation buttons, video library
 * and one shared video panel. Build creates the page's components and passes them to the helpers,
 * each of which lays out its part and connects it. The explanation buttons and the library's rows
 * both play in the same SpeciaVideoPlay. Callbacks written here that reach a component hold a
 * Handle and check it at the press. Some names and the child order matter beyond layout, because
 * SpeciaKnowVideo reads the tabs' names, a row's child 0 and its "Name" child.
 */
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/Enlightenment/Specialteam/KnowVideoConfig.h"
#include "HotUpdate/Enlightenment/Specialteam/SpeciaKnowVideo.h"
#include "HotUpdate/Enlightenment/Specialteam/SpeciaVideoPlay.h"
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamButtons.h"
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamCtr.h"
#include "HotUpdate/Enlightenment/Specialteam/SpecialteamView.h"
#include "Scripts/Config/HttpsConfig.h"
#include "Scripts/View/Loaders/LoadTextureUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

constexpr Vector2 kLinkSize{440.0f, 110.0f};
// Shared by the row template and the grid's cells, so a change here resizes both.
constexpr Vector2 kRowSize{440.0f, 300.0f};
// The explanation videos and the names their files have on the content server.
constexpr std::array<const char*, 2> kExplanations{"认识弱视", "科学用眼"};

// One entry of the link card. Press receives the buttons component as an argument, so an entry
// need not capture a pointer to it; LinkButton supplies the live one.
struct Link {
    const char* Name;
    const char* Label;
    std::function<void(SpecialteamButtons&)> Press;
};

// A light link button calling `press` on the page's buttons while they live.
void LinkButton(const Engine::Scene& scene, Transform* parent, SpecialteamButtons* buttons, const Link& link,
                Vector2 position) {
    ScreenLayout::SoftButton(link.Name, parent, scene, link.Label, kLinkSize, position,
                             [b = Handle<SpecialteamButtons>(buttons), press = link.Press] {
                                 // Once the buttons component is gone, the handle gives null and
                                 // the press does nothing.
                                 if (SpecialteamButtons* target = b.Get()) press(*target);
                             });
}

// The card of links: four web pages, the hyperopia drill, customer service and two sibling apps' store pages. The
// pages' addresses are the buttons' arguments.
GameObject* BuildDashboard(const Engine::Scene& scene, SpecialteamButtons* buttons, Transform* root) {
    GameObject* card = UiKit::Rect("DashboardObj", root, {0.5f, 0.5f}, {980.0f, 600.0f}, {0.0f, 470.0f});
    SceneUi::Picture(card, scene, "Card", ScenePalette::Card, false);
    Transform* c = card->GetTransform();
    // The addresses are put together once, while the scene is built, and each callback keeps its
    // own copy, since these locals are gone by the time of a press.
    const std::string dashboard = HttpsConfig::WebPageLink("dataDashboard", "DataDashboard.html");
    // Ends in an open query on purpose: BtnCommunity appends the user's phone number directly to
    // it.
    const std::string community = HttpsConfig::WebPageLink("community", "Community.html?phone=");
    const std::string ai = HttpsConfig::WebPageLink("aiWeb", "AiWeb.html");
    const std::string brand = HttpsConfig::WebPageLink("brand", "Brand.html");
    const std::array<Link, 8> links{{
        {"BtnDataDashboard", "训练数据看板", [dashboard](SpecialteamButtons& b) { b.BtnDataDashboardUrl(dashboard); }},
        {"BtnCommunity", "家长社区", [community](SpecialteamButtons& b) { b.BtnCommunity(community); }},
        {"BtnAiWeb", "AI 护眼问答", [ai](SpecialteamButtons& b) { b.BtnAiWebUrl(ai); }},
        {"BtnPinPai", "品牌故事", [brand](SpecialteamButtons& b) { b.BtnPinPaiWebUrl(brand); }},
        {"BtuHyperopiaQuantification", "远视量化训练", [](SpecialteamButtons& b) { b.BtuHyperopiaQuantification(); }},
        {"ButTouchTeacher", "联系老师", [](SpecialteamButtons&) { ScreenCtrBase::ButTouchTeacher(); }},
        {"ButTessival", "视觉训练营", [](SpecialteamButtons& b) { b.ButTessival(); }},
        {"ButVisualFunction", "视功能检查", [](SpecialteamButtons& b) { b.ButVisualFunction(); }},
    }};
    for (size_t i = 0; i < links.size(); ++i) {
        // Two columns, filled row by row: even entries go left, odd ones right. The integer
        // division gives the row, so entry 5 sits at x = 235 and y = 210 - 2 * 140 = -70.
        const float x = i % 2 == 0 ? -235.0f : 235.0f;
        const float y = 210.0f - static_cast<float>(i / 2) * 140.0f;
        LinkButton(scene, c, buttons, links[i], {x, y});
    }
    return card;
}

// The row template: the cover (child 0, its loader showing the picture) and the video's name under it.
GameObject* BuildItem(Transform* parent) {
    GameObject* item = UiKit::Rect("Item", parent, {0.5f, 0.5f}, kRowSize, {0.0f, 0.0f});
    UiKit::AddImage(item, ScenePalette::Card);
    item->AddComponent<Engine::Button>();
    Transform* t = item->GetTransform();
    // Must stay the first child added to the item, because Fill looks for the cover's loader at
    // child 0.
    GameObject* cover = UiKit::Rect("Cover", t, {0.5f, 1.0f}, {420.0f, 236.0f}, {0.0f, -128.0f});
    UiKit::AddImage(cover, ScenePalette::ToggleBox, false);
    auto* loader = cover->AddComponent<LoadTextureUrl>();
    GameObject* picture = UiKit::Stretched("Picture", cover->GetTransform());
    UiKit::AddImage(picture, Color::white, false)->SetPreserveAspect(true);
    picture->SetActive(false);
    GameObject* loading = UiKit::Stretched("Loading", cover->GetTransform());
    UiKit::AddText(loading, "封面加载中…", 32, kMuted);
    loading->SetActive(false);
    // The loader gets both overlays, which start hidden: one for the finished picture and one for
    // the wait.
    loader->SuccessObj = picture->GetHandle();
    loader->LoadObj = loading->GetHandle();
    // Fill finds this caption by the name "Name" and writes the video's name into it; renaming it
    // would leave the rows without text.
    UiKit::Label("Name", t, "", 34, kInk, {420.0f, 56.0f}, {0.0f, -118.0f});
    // The template itself stays hidden; Fill activates each row made from it.
    item->SetActive(false);
    return item;
}

// The library: a toggle per category (named after its index), the rows below them.
SpeciaKnowVideo* BuildLibrary(const Engine::Scene& scene, SpeciaVideoPlay* player, Transform* root) {
    GameObject* library = UiKit::Rect("KnowVideo", root, {0.5f, 0.5f}, {980.0f, 940.0f}, {0.0f, -470.0f});
    SceneUi::Picture(library, scene, "Card", ScenePalette::Card, false);
    auto* know = library->AddComponent<SpeciaKnowVideo>();
    // If the table does not load, Config stays empty: no tabs are made below, and Start creates no
    // rows.
    if (auto config = KnowVideoConfig::Load()) know->Config = std::move(*config);
    know->VideoPlayer = Handle<SpeciaVideoPlay>(player);
    Transform* l = library->GetTransform();
    UiKit::Label("Title", l, SpeciaKnowVideo::LoaderName, 52, kInk, {600.0f, 80.0f}, {0.0f, 410.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);

    GameObject* tabs = UiKit::Rect("Types", l, {0.5f, 0.5f}, {940.0f, 100.0f}, {0.0f, 300.0f});
    auto* group = tabs->AddComponent<Engine::ToggleGroup>();
    const auto& configs = know->Config.Configs;
    // The tabs share the 940 units evenly, and the check avoids a division by zero for an empty
    // table. Five categories give a width of 188, so the tabs are 176 wide with centres at -376,
    // -188, 0, 188 and 376.
    const float width = configs.empty() ? 0.0f : 940.0f / static_cast<float>(configs.size());
    for (size_t i = 0; i < configs.size(); ++i) {
        // The name is the category's index as plain digits, which OpenKnowVideo parses back; any
        // prefix would make the tab do nothing.
        GameObject* tab = UiKit::Rect(std::to_string(i), tabs->GetTransform(), {0.5f, 0.5f}, {width - 12.0f, 90.0f},
                                      {(static_cast<float>(i) + 0.5f) * width - 470.0f, 0.0f});
        UiKit::AddImage(tab, ScenePalette::ToggleBox);
        GameObject* mark = UiKit::Stretched("Checkmark", tab->GetTransform());
        Engine::Image* on = UiKit::AddImage(mark, kAccent, false);
        UiKit::Label("Label", tab->GetTransform(), configs[i].ChinaTypeName, 38, kInk, {width - 12.0f, 80.0f},
                     {0.0f, 0.0f});
        auto* toggle = tab->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(on);
        // The first tab is lit silently, before a listener is attached; its rows come from
        // SpeciaKnowVideo::Start.
        if (i == 0) toggle->SetIsOnWithoutNotify(true);
        toggle->SetGroup(group);
        // The new value is ignored here because OpenKnowVideo asks the toggle itself whether it is
        // on.
        toggle->OnValueChanged.Add([k = Handle<SpeciaKnowVideo>(know), self = Handle<Engine::Toggle>(toggle)](bool) {
            if (SpeciaKnowVideo* target = k.Get()) target->OpenKnowVideo(self.Get());
        });
    }

    GameObject* content = UiKit::Rect("Content", l, {0.5f, 0.5f}, {900.0f, 640.0f}, {0.0f, -80.0f});
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    // Two cells and one gap, 440 + 20 + 440, fill the content's width of 900 exactly, which gives
    // two columns. A wider cell or gap would no longer fit two.
    grid->SetCellSize(kRowSize);
    grid->SetSpacing({20.0f, 30.0f});
    know->Content = content->GetHandle();
    // The template hangs under the library and not under Content, since CreatItem treats each
    // child of Content as a row to fill or hide.
    know->Item = BuildItem(l)->GetHandle();
    return know;
}

// The explanation videos: one button each, played in the video panel.
void BuildExplanations(const Engine::Scene& scene, SpeciaVideoPlay* player, Transform* root) {
    GameObject* row = UiKit::Rect("Explanations", root, {0.5f, 0.5f}, {980.0f, 130.0f}, {0.0f, 90.0f});
    Transform* r = row->GetTransform();
    UiKit::Label("Title", r, "专家讲解", 44, kInk, {240.0f, 90.0f}, {-360.0f, 0.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    for (size_t i = 0; i < kExplanations.size(); ++i) {
        const std::string video = kExplanations[i];
        // The centres lie at x = -40 and x = 300, so two buttons 320 wide stand 20 apart, to the
        // right of the title.
        ScreenLayout::MainButton("BtnExplain" + std::to_string(i), r, scene, video, {320.0f, 110.0f},
                                 {static_cast<float>(i) * 340.0f - 40.0f, 0.0f},
                                 [p = Handle<SpeciaVideoPlay>(player), video] {
                                     if (SpeciaVideoPlay* target = p.Get()) target->OpenPanel(video);
                                 });
    }
}

// The video panel over the page, hidden until a video opens; its object's name is the explanations' display name.
SpeciaVideoPlay* BuildVideoPanel(const Engine::Scene& scene, Engine::AudioSource* source, Transform* root) {
    SceneUi::Dialog dialog = SceneUi::MakeDialog("专家讲解", root, {1000.0f, 900.0f}, {});
    auto* player = dialog.Panel->AddComponent<SpeciaVideoPlay>();
    // The panel pauses and resumes this source, so the page's music has to be created before the
    // panel.
    player->Source = Handle<Engine::AudioSource>(source);
    player->LoadVideo = SceneUi::VideoScreen("Video", dialog.Content, {940.0f, 528.0f}, {0.0f, 90.0f}, kAccent);
    player->LoadVideo->IsPlaying = true;
    ScreenLayout::SoftButton("ButClose", dialog.Content, scene, "关闭", {360.0f, 120.0f}, {0.0f, -330.0f},
                             UiKit::Call(player, &SpeciaVideoPlay::ClosePanel));
    dialog.Panel->SetActive(false);
    return player;
}

}  // namespace

// Objects (for buttons and tests): SpecialteamCanvas/Specialteam/{TopBar/ButtonBackHome,DashboardObj/<links>,
// Explanations/BtnExplain0..1,KnowVideo/{Types/0..4,Content/<rows>,Item},专家讲解/Box/{Video,ButClose}}.
void SpecialteamSceneBuilder::Build(Engine::Scene& scene) {
    GameObject* screen = ScreenLayout::ScreenRoot("SpecialteamCanvas", "Specialteam", scene);
    // The controller goes on the screen's parent, while the view, the buttons and the music sit on
    // the screen itself.
    screen->GetTransform()->Parent()->GetGameObject()->AddComponent<SpecialteamCtr>();
    auto* view = screen->AddComponent<SpecialteamView>();
    auto* buttons = screen->AddComponent<SpecialteamButtons>();
    Transform* root = screen->GetTransform();

    // The page's soft music, paused while an explanation plays.
    auto* music = screen->AddComponent<Engine::AudioSource>();
    music->SetClip(SceneArt(scene).Sound("PageMusic", 330.0f, 4.0f));
    music->SetLoop(true);
    music->SetVolume(0.4f);

    ScreenLayout::TopBar(root, scene, "专家团队", "ButtonBackHome",
                         UiKit::Call(buttons, &SpecialteamButtons::ButtonBackHome));
    view->DashboardObj = BuildDashboard(scene, buttons, root)->GetHandle();
    // Built ahead of the two sections that need its pointer. That places it before them among the
    // siblings, hence the reordering at the end.
    SpeciaVideoPlay* player = BuildVideoPanel(scene, music, root);
    BuildExplanations(scene, player, root);
    BuildLibrary(scene, player, root);
    // Over the whole page.
    player->GetTransform()->SetAsLastSibling();
}
