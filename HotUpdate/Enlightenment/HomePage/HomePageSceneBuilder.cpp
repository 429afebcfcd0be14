/*
 * Builds the home page in code: header, centre card, tab bar, entry groups and the questionnaire
 * panel. The tables kTabs and kAnswers supply texts, colours and targets, and the Build functions
 * turn their rows into objects. Much of the wiring goes by object name and child order: HomeBottom
 * reads a tab's number from its toggle's name and picks the centre icon by position, and
 * HomeCondition matches answers to details by name. Later siblings draw over earlier ones, so
 * creation order matters. Button callbacks go to the HomeButManager on the canvas root, which is
 * therefore added before any button.
 */
#include "HotUpdate/Enlightenment/HomePage/HomePageSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/HomePage/HomeBottom.h"
#include "HotUpdate/Enlightenment/HomePage/HomeButManager.h"
#include "HotUpdate/Enlightenment/HomePage/HomeCondition.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageCtr.h"
#include "HotUpdate/Enlightenment/HomePage/HomePageView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/HeadPictures.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using Handler = void (HomeButManager::*)();

using UiKit::Rgb;

constexpr Color kPage = ScenePalette::Page;
constexpr Color kInk = ScenePalette::Ink;
constexpr Color kSoftInk = ScenePalette::MutedInk;
constexpr Color kAccent = ScenePalette::Accent;
constexpr Color kAccentSoft = ScenePalette::AccentSoft;
constexpr Color kCard = ScenePalette::Card;
constexpr Color kDim = ScenePalette::Shade;
// Answers of the questionnaire: a white label on a mid blue reads in either label colour (a chosen label turns
// white and stays so after another answer is chosen).
const Color kAnswer = Rgb(0x6F9BD1);
// Used for the checkmark stretched over the answer, so it covers kAnswer while the toggle is on.
const Color kAnswerChosen = Rgb(0x2C5FA8);
const Color kAnswerLabel = Rgb(0xE6EEF8);

// The row number is the tab number that HomeBottom stores and compares, so reordering rows also
// changes what a remembered tab means. Label goes on the tab bar, Title and Subtitle on the centre
// card; Tint colours the halo, the still icon and the badge.
struct Tab {
    const char* Label;
    const char* Title;
    const char* Subtitle;
    Handler Enter;
    Color Tint;
};

// Each tab is one course catalogue; its centre icon's button enters it.
const std::array<Tab, HomeBottom::TabCount> kTabs = {{
    {"弱视", "弱视训练", "每天练一练，眼睛亮晶晶", &HomeButManager::ButAmblyopiatrics, Rgb(0xFF9F6E)},
    {"斜视", "斜视训练", "双眼齐步走，看得更准确", &HomeButManager::ButStrabismusSystem, Rgb(0x58B4E8)},
    {"散光", "散光训练", "线条排排站，看得更清楚", &HomeButManager::ButAstigmatism, Rgb(0x8BC56A)},
    {"视功能", "视功能训练", "两只眼睛好朋友，配合更默契", &HomeButManager::ButVisualFunction, Rgb(0xB58CE0)},
    {"近视", "近视防控", "远眺放一放，守护好视力", &HomeButManager::ButMyopia, Rgb(0xF2C14E)},
}};

// Name is given to both the answer's toggle and its detail object; HomeCondition::ToggleSet finds
// the detail by comparing the two.
struct Answer {
    const char* Name;
    // Shown to the user and also sent to the backend as the answer text.
    const char* Label;
    // Empty: the answer needs no detail.
    const char* Prompt;
    // An answer with a prompt must fill all four: unfilled entries are null, and the dropdown code
    // makes a std::string from each.
    std::array<const char*, 4> Details;
};

// BuildCondition pairs these rows by index with its five button positions, so the two lists must
// grow together.
const std::array<Answer, 5> kAnswers = {{
    {"Myopia", "近视", "近视度数大约是", {"100度以下", "100-300度", "300-600度", "600度以上"}},
    {"Amblyopia", "弱视", "弱视程度", {"轻度", "中度", "重度", "还不清楚"}},
    {"Strabismus", "斜视", "斜视类型", {"内斜视", "外斜视", "上下斜视", "还不清楚"}},
    {"Astigmatism", "散光", "散光度数大约是", {"100度以下", "100-200度", "200度以上", "还不清楚"}},
    {"Normal", "视力正常", "", {}},
}};

// Taking a member pointer lets kTabs hold a tab's target as plain data, bound to the manager only
// here.
std::function<void()> Route(HomeButManager* routes, Handler handler) {
    return UiKit::Call(routes, handler);
}

// Also fills the view's handles for the head image, the user name and the loaded head pictures, so
// the view must exist first.
void BuildHeader(const Engine::Scene& scene, HomePageView* view, HomeButManager* routes, Transform* page) {
    GameObject* header = UiKit::Rect("Header", page, {0.5f, 1.0f}, {1080.0f, 300.0f}, {0.0f, -170.0f});
    Transform* h = header->GetTransform();

    GameObject* ring = UiKit::Rect("HeadRing", h, {0.0f, 0.5f}, {200.0f, 200.0f}, {150.0f, 0.0f});
    // Created before the head so that it lies behind it: 200 units wide against 176, it shows as a
    // border of 12.
    SceneUi::Picture(ring, scene, "HeadRing", kAccentSoft, false);
    GameObject* headObject = UiKit::Rect("ImageHead", h, {0.0f, 0.5f}, {176.0f, 176.0f}, {150.0f, 0.0f});
    Engine::Image* head = UiKit::AddImage(headObject, Color::white);
    // The picture leads to the same place as the button below the name.
    headObject->AddComponent<Engine::Button>()->OnClick.Add(Route(routes, &HomeButManager::ButSetSystem));
    view->ImageHead = head;
    view->Heads = HeadPictures::Load(scene);

    Engine::Text* name =
        UiKit::LeftLabel("TextName", h, HomePageView::DefaultUserName, 56, kInk, {440.0f, 80.0f}, {490.0f, 45.0f});
    name->SetFontStyle(Engine::FontStyle::Bold);
    view->TextName = name;
    Engine::Button* personal = UiKit::MakeButton("ButSetSystem", h, "个人中心", {230.0f, 76.0f}, {380.0f, -50.0f},
                                                 kAccentSoft, kAccent, Route(routes, &HomeButManager::ButSetSystem));
    // MakeButton takes no anchor, so it is set afterwards. Measured from the header's left edge,
    // the button's centre is at 380, and its width of 230 spans 265 to 495.
    UiKit::RectOf(personal->GetGameObject())->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    personal->GetGameObject()->GetComponentInChildren<Engine::Text>()->SetFontSize(36);

    Engine::Button* team = UiKit::MakeButton("ButSpecialteam", h, "专家团队", {250.0f, 90.0f}, {-165.0f, 55.0f},
                                             kAccent, Color::white, Route(routes, &HomeButManager::ButSpecialteam));
    // Anchored to the right edge: the centre lies 165 inside it, which leaves a margin of 40
    // beside a button 250 wide.
    UiKit::RectOf(team->GetGameObject())->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    Engine::Button* teacher =
        UiKit::MakeButton("ButTouchTeacher", h, "联系老师", {250.0f, 90.0f}, {-165.0f, -55.0f}, Rgb(0xFF9F6E),
                          Color::white, Route(routes, &HomeButManager::ButTouchTeacher));
    UiKit::RectOf(teacher->GetGameObject())->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
}

// The card in the middle: one centre icon per tab, each with its GIF player, title and the catalogue's entry.
GameObject* BuildCenter(const Engine::Scene& scene, HomeButManager* routes, Transform* page) {
    GameObject* card = UiKit::Rect("CenterCard", page, {0.5f, 0.5f}, {960.0f, 900.0f}, {0.0f, 230.0f});
    SceneUi::Picture(card, scene, "CenterCard", kCard, false);
    // HomeBottom walks the children of this object, so nothing but the tab icons may be added
    // under it.
    GameObject* icons = UiKit::Stretched("CenterIcon", card->GetTransform());
    for (int i = 0; i < HomeBottom::TabCount; ++i) {
        const Tab& tab = kTabs[static_cast<size_t>(i)];
        // SetCenterGif compares the child's position with the tab number; the icons must therefore
        // be created in tab order.
        GameObject* icon = UiKit::Stretched(std::to_string(i), icons->GetTransform());
        Transform* t = icon->GetTransform();
        // Same centre as the GIF player and created before it, so it shows as a ring of 40 units
        // around it.
        GameObject* halo = UiKit::Rect("Halo", t, {0.5f, 0.5f}, {540.0f, 540.0f}, {0.0f, 150.0f});
        SceneUi::Picture(halo, scene, "Halo" + std::to_string(i), Color{tab.Tint.r, tab.Tint.g, tab.Tint.b, 0.18f},
                         false);
        // Until its GIF plays, the player shows the tab's still icon.
        GameObject* player = UiKit::Rect("GifPlayer", t, {0.5f, 0.5f}, {460.0f, 460.0f}, {0.0f, 150.0f});
        // HomeBottom finds this object by the name "GifPlayer" and adds the GIF loader to it when
        // the first GIF is due.
        SceneUi::Picture(player, scene, "TabIcon" + std::to_string(i), tab.Tint, false)->SetPreserveAspect(true);
        UiKit::Label("Title", t, tab.Title, 68, kInk, {860.0f, 90.0f}, {0.0f, -170.0f})
            ->SetFontStyle(Engine::FontStyle::Bold);
        UiKit::Label("Subtitle", t, tab.Subtitle, 38, kSoftInk, {860.0f, 60.0f}, {0.0f, -245.0f});
        UiKit::MakeButton("ButEnter", t, "开始训练", {460.0f, 120.0f}, {0.0f, -355.0f}, kAccent, Color::white,
                          Route(routes, tab.Enter))
            ->GetGameObject()
            ->GetComponentInChildren<Engine::Text>()
            ->SetFontSize(50);
        // Hidden until HomeBottom applies a tab and activates the matching icon.
        icon->SetActive(false);
    }
    return icons;
}

// One tab's group: a wide card with a title and a line saying what it is for.
GameObject* Group(const Engine::Scene& scene, Transform* page, const std::string& name, const std::string& button,
                  const std::string& title, const std::string& subtitle, const std::string& picture, Color tint,
                  std::function<void()> onClick) {
    // The groups share this one position, which works because HomeBottom::SetButtonGroup shows at
    // most one of them.
    GameObject* group = UiKit::Rect(name, page, {0.5f, 0.5f}, {960.0f, 210.0f}, {0.0f, -385.0f});
    GameObject* card = UiKit::Stretched(button, group->GetTransform());
    // No sprite means that the scene has no picture for this card; the plain badge below then
    // stands in.
    const bool pictured = SceneUi::Picture(card, scene, picture, kCard, true)->Sprite() != nullptr;
    // The button sits on the stretched card, so the whole card can be tapped, not just the arrow.
    card->AddComponent<Engine::Button>()->OnClick.Add(std::move(onClick));
    Transform* c = card->GetTransform();
    // The card picture carries its own badge.
    if (!pictured) {
        UiKit::AddImage(UiKit::Rect("Badge", c, {0.0f, 0.5f}, {130.0f, 130.0f}, {120.0f, 0.0f}), tint, false);
    }
    UiKit::LeftLabel("Title", c, title, 54, kInk, {600.0f, 70.0f}, {530.0f, 32.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    UiKit::LeftLabel("Subtitle", c, subtitle, 36, kSoftInk, {600.0f, 56.0f}, {530.0f, -40.0f});
    UiKit::Label("Arrow", c, ">", 60, kAccent, {80.0f, 80.0f}, {400.0f, 0.0f});
    group->SetActive(false);
    return group;
}

// The tints must follow the tabs under which SetButtonGroup shows these objects: 0, 1, 2 and 4.
// Tab 3 has no group, hence the jump from kTabs[2] to kTabs[4].
void BuildGroups(const Engine::Scene& scene, HomeBottom* bottom, HomeButManager* routes, Transform* page) {
    bottom->RasterSetObj = Group(scene, page, "RasterSetObj", "ButRasterSet", "光栅选择", "选一款喜欢的训练背景",
                                 "CardRasterSet", kTabs[0].Tint, Route(routes, &HomeButManager::ButRasterSet));
    bottom->StrabismusTestObj =
        Group(scene, page, "StrabismusTestObj", "ButStrabismusTest", "斜视自测", "在家也能轻松查一查",
              "CardStrabismusTest", kTabs[1].Tint, Route(routes, &HomeButManager::ButStrabismusTest));
    bottom->AstigmatismTestObj =
        Group(scene, page, "AstigmatismTestObj", "ButAstigmatismTest", "散光自测", "看看线条是不是一样清楚",
              "CardAstigmatismTest", kTabs[2].Tint, Route(routes, &HomeButManager::ButAstigmatismTest));
    bottom->RivozoTestObj = Group(scene, page, "RivozoTestObj", "ButRivozoTest", "视力检测", "定期测一测，变化早知道",
                                  "CardRivozoTest", kTabs[4].Tint, Route(routes, &HomeButManager::ButRivozoTest));
}

// Builds the toggles under the bar that carries HomeBottom, since InitBottom looks up the stored
// tab among that object's own children.
HomeBottom* BuildTabBar(const Engine::Scene& scene, Transform* page) {
    GameObject* bar = UiKit::Rect("Bottom", page, {0.5f, 0.0f}, {1080.0f, 230.0f}, {0.0f, 115.0f});
    SceneUi::Picture(bar, scene, "TabBar", kCard, true);
    auto* group = bar->AddComponent<Engine::ToggleGroup>();
    auto* bottom = bar->AddComponent<HomeBottom>();
    const Handle<HomeBottom> target(bottom);
    for (int i = 0; i < HomeBottom::TabCount; ++i) {
        const Tab& tab = kTabs[static_cast<size_t>(i)];
        // Five tabs of 216 fill the bar's 1080: tab 0 is centred at -432, tab 2 at 0, tab 4 at
        // 432. The name must stay a bare number, because HomeBottom parses it to get the tab.
        GameObject* tabObject = UiKit::Rect(std::to_string(i), bar->GetTransform(), {0.5f, 0.5f}, {216.0f, 230.0f},
                                            {static_cast<float>(i - 2) * 216.0f, 0.0f});
        // Invisible, but it gives the tab a graphic to be tapped over its full area.
        UiKit::AddImage(tabObject, Color::clear);
        Transform* t = tabObject->GetTransform();
        // Created before the icon and the label so that the highlight lies behind them.
        GameObject* mark = UiKit::Rect("Checkmark", t, {0.5f, 0.5f}, {190.0f, 200.0f}, {0.0f, 0.0f});
        Engine::Image* highlight = SceneUi::Picture(mark, scene, "TabOn", kAccentSoft, false);
        GameObject* iconObject = UiKit::Rect("Icon", t, {0.5f, 0.5f}, {110.0f, 110.0f}, {0.0f, 28.0f});
        SceneUi::Picture(iconObject, scene, "TabIcon" + std::to_string(i), tab.Tint, false)->SetPreserveAspect(true);
        UiKit::Label("Label", t, tab.Label, 36, kInk, {210.0f, 54.0f}, {0.0f, -62.0f});
        auto* toggle = tabObject->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(highlight);
        // The first tab starts on, so the group never picks one itself before the stored tab is applied.
        if (i == 0) toggle->SetIsOnWithoutNotify(true);
        toggle->SetGroup(group);
        const Handle<Engine::Toggle> self(toggle);
        // The new value is not needed: ToggleType reads the toggle's state itself and ignores one
        // that went off. Both handles may be empty by then; a null toggle is ignored as well.
        toggle->OnValueChanged.Add([target, self](bool) {
            if (HomeBottom* b = target.Get()) b->ToggleType(self.Get());
        });
    }
    return bottom;
}

// The questionnaire over the page: the answers, each answer's detail choice, and the submit button.
GameObject* BuildCondition(const Engine::Scene& scene, Transform* page) {
    // Stretched over the whole page, so the dimming colour covers everything behind the card.
    GameObject* panel = UiKit::Stretched("ConditionObj", page);
    UiKit::AddImage(panel, kDim);
    auto* condition = panel->AddComponent<HomeCondition>();
    GameObject* body = UiKit::Rect("Body", panel->GetTransform(), {0.5f, 0.5f}, {940.0f, 1300.0f}, {0.0f, 0.0f});
    SceneUi::Picture(body, scene, "ConditionCard", kCard, true);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "视力情况小调查", 62, kInk, {860.0f, 90.0f}, {0.0f, 555.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    UiKit::Label("Tip", b, "选一选孩子现在的视力情况，\n我们会推荐更合适的训练哦", 38, kSoftInk, {860.0f, 120.0f},
                 {0.0f, 430.0f});

    GameObject* answers = UiKit::Rect("Answers", b, {0.5f, 0.5f}, {860.0f, 400.0f}, {0.0f, 180.0f});
    auto* group = answers->AddComponent<Engine::ToggleGroup>();
    // Nothing is chosen until the user taps an answer; from then on one answer stays chosen.
    group->SetAllowSwitchOff(true);
    const Handle<HomeCondition> target(condition);
    const Handle<Engine::ToggleGroup> groupHandle(group);
    // Two columns and a centred fifth place. Buttons 390 wide at -210 and 210 leave a gap of 30
    // between them.
    const std::array<Vector2, 5> places = {
        {{-210.0f, 130.0f}, {210.0f, 130.0f}, {-210.0f, 0.0f}, {210.0f, 0.0f}, {0.0f, -130.0f}}};
    for (size_t i = 0; i < kAnswers.size(); ++i) {
        GameObject* answer =
            UiKit::Rect(kAnswers[i].Name, answers->GetTransform(), {0.5f, 0.5f}, {390.0f, 110.0f}, places[i]);
        UiKit::AddImage(answer, kAnswer);
        // Comes before the label, which would otherwise be hidden under the chosen colour.
        GameObject* mark = UiKit::Stretched("Checkmark", answer->GetTransform());
        Engine::Image* chosen = UiKit::AddImage(mark, kAnswerChosen, false);
        // The name "Label" is what HomeCondition looks up, both to recolour the text and to read
        // the answer.
        UiKit::AddText(UiKit::Stretched("Label", answer->GetTransform()), kAnswers[i].Label, 46, kAnswerLabel);
        auto* toggle = answer->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(chosen);
        toggle->SetGroup(group);
        const Handle<Engine::Toggle> self(toggle);
        // The first answer to go on locks the group before ToggleSet records it. Answers going off
        // arrive here too; ToggleSet drops them.
        toggle->OnValueChanged.Add([target, groupHandle, self](bool on) {
            if (on) {
                if (Engine::ToggleGroup* g = groupHandle.Get()) g->SetAllowSwitchOff(false);
            }
            if (HomeCondition* c = target.Get()) c->ToggleSet(self.Get());
        });
    }

    // HomeCondition treats the children of this object as details and appends the labels of the
    // visible ones, so other objects do not belong here.
    GameObject* details = UiKit::Rect("DropdownMgr", b, {0.5f, 0.5f}, {860.0f, 260.0f}, {0.0f, -200.0f});
    condition->DropdownMgr = details;
    for (const Answer& answer : kAnswers) {
        // "Normal" stops here: it gets no dropdown, its null details are never read, and its label
        // is sent alone.
        if (answer.Prompt[0] == '\0') continue;
        // The details share one place, as ToggleSet shows just the one named like the chosen
        // answer.
        GameObject* detail =
            UiKit::Rect(answer.Name, details->GetTransform(), {0.5f, 0.5f}, {640.0f, 100.0f}, {0.0f, -40.0f});
        UiKit::AddImage(detail, kAccentSoft);
        Transform* d = detail->GetTransform();
        UiKit::Label("Prompt", d, answer.Prompt, 40, kInk, {640.0f, 60.0f}, {0.0f, 95.0f});
        // This text is the dropdown's caption and at the same time the "Label" from which
        // HomeCondition::Answer reads the chosen detail.
        Engine::Text* caption = UiKit::AddText(UiKit::Stretched("Label", d), "", 42, kInk);
        UiKit::Label("Arrow", d, "v", 40, kAccent, {60.0f, 60.0f}, {280.0f, 0.0f});
        auto* dropdown = detail->AddComponent<Engine::Dropdown>();
        dropdown->ItemHeight = 90.0f;
        dropdown->ItemFontSize = 40;
        dropdown->ItemTextColor = kInk;
        dropdown->ItemColor = kCard;
        dropdown->ListColor = kAccentSoft;
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions(std::vector<std::string>(answer.Details.begin(), answer.Details.end()));
        // Hidden until its answer is chosen; a visible detail would be added to the text sent.
        detail->SetActive(false);
    }

    UiKit::MakeButton("ButSubmit", b, "提交", {520.0f, 124.0f}, {0.0f, -520.0f}, kAccent, Color::white,
                      UiKit::Call(condition, &HomeCondition::ButtonSubmit))
        ->GetGameObject()
        ->GetComponentInChildren<Engine::Text>()
        ->SetFontSize(52);
    // Starts closed; the view gets the panel through ConditionObj.
    panel->SetActive(false);
    return panel;
}

}  // namespace

// The home hub. Object paths: HomeCanvas/HomePage/{Header,CenterCard/CenterIcon/<tab>,<group>Obj,Bottom/<tab>,
// ConditionObj}.
void HomePageSceneBuilder::Build(Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("HomeCanvas");
    GameObject* root = canvas->GetGameObject();
    // On the root, so that header, centre card and groups can all bind their buttons to the same
    // manager.
    auto* routes = root->AddComponent<HomeButManager>();
    GameObject* pageObject = UiKit::Stretched("HomePage", root->GetTransform());
    auto* view = pageObject->AddComponent<HomePageView>();
    Transform* page = pageObject->GetTransform();

    // First child of the page, so everything else draws over it.
    SceneUi::Picture(UiKit::Stretched("Background", page), scene, "Background", kPage, false);
    BuildHeader(scene, view, routes, page);
    GameObject* icons = BuildCenter(scene, routes, page);
    // The groups and centre icons are stored in handles of this HomeBottom, so it has to be built
    // before BuildGroups runs.
    HomeBottom* bottom = BuildTabBar(scene, page);
    bottom->CenterIcon = icons;
    BuildGroups(scene, bottom, routes, page);
    UiKit::Label("Tip", page, "护眼小贴士：每看20分钟，远眺20秒哦", 36, kSoftInk, {960.0f, 60.0f}, {0.0f, -620.0f});
    view->Bottom = bottom;
    // Last, so it draws over the page.
    view->ConditionObj = BuildCondition(scene, page);
    // Added after the view exists: the controller finds it when it starts.
    root->AddComponent<HomePageCtr>();
}
