/*
 * Builds the whole personal centre in code: canvas, view, controller, five panels and the
 * agreement reader, then the profile card, menu and logout button. The builders fill the view's
 * fields with the widgets it later reads and writes, and wire each button to a view method or a
 * panel. Texts such as the nickname and version start empty and are filled by the view's InitData.
 * Order matters: the head pictures and the controller must exist before the panels that use them,
 * and the panels before the buttons that open them. Callbacks hold handles to objects, not raw
 * pointers.
 */
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterSceneBuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterCtr.h"
#include "HotUpdate/Enlightenment/PersonalCenter/PersonalCenterView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"
#include "HotUpdate/Enlightenment/ScreenCommon/HeadPictures.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kAccentSoft;
using ScreenLayout::kFieldColor;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;

using UiKit::Rgb;

constexpr Color kPage = ScenePalette::Page;
constexpr Color kCard = ScenePalette::Card;
constexpr Color kLine = Rgb(0xE6ECF5);
// Shared by the confirm button of the cancellation box and the icon of the menu row that opens it.
constexpr Color kDanger = ScenePalette::Danger;

// The most characters the nickname field takes. BtnHeadSave stores the field's text as it finds
// it, so the limit lives here and not in the view.
constexpr int kNickNameLimit = 8;

const char* const kCancelText =
    "注销后，账号将无法再登录，账号内的训练记录、自测结果和问卷选择会被删除，且无法恢复。\n\n"
    "同一手机号以后可以重新注册，但会是一个全新的账号。请家长确认后再操作。";

// The red button of the one step that cannot be undone.
Engine::Button* DangerButton(const std::string& name, Transform* parent, const Engine::Scene& scene,
                             const std::string& label, Vector2 size, Vector2 position, std::function<void()> onClick) {
    return SceneUi::SkinnedButton(name, parent, scene, label, size, position, "ButtonDanger", kDanger, Color::white,
                                  std::move(onClick), 46);
}

// Makes the click handler for a panel's cancel button. The handle is resolved at the tap, not when
// the handler is made, so the handler keeps no raw pointer to the panel.
std::function<void()> Close(GameObject* panel) {
    return [p = Handle<GameObject>(panel)] { ScreenCtrBase::CloseObject(p.Get()); };
}

// The head picture and nickname, with the way into the editor.
void BuildProfile(const Engine::Scene& scene, PersonalCenterView* view, GameObject* changeHead, Transform* root) {
    GameObject* card = UiKit::Rect("Profile", root, {0.5f, 0.5f}, {960.0f, 380.0f}, {0.0f, 560.0f});
    SceneUi::Picture(card, scene, "ProfileCard", kCard, false);
    Transform* c = card->GetTransform();
    const Handle<PersonalCenterView> target(view);
    const Handle<GameObject> editor(changeHead);
    // One handler for two buttons, the head picture and the edit button, so it is copied into
    // both. It goes through the view's OpenChangeHead and not straight to OpenObject, because the
    // view first puts the stored head and nickname back into the editor.
    auto openEditor = [target, editor] {
        if (PersonalCenterView* v = target.Get()) v->OpenChangeHead(editor.Get());
    };

    // Ring and picture share the centre (180, 0). The ring is 250 wide and the picture 220, so a
    // rim of 15 stays visible on each side; the ring is made first so that the picture lies over
    // it.
    SceneUi::Picture(UiKit::Rect("HeadRing", c, {0.0f, 0.5f}, {250.0f, 250.0f}, {180.0f, 0.0f}), scene, "HeadRing",
                     kAccentSoft, false);
    GameObject* headObject = UiKit::Rect("HeadImage", c, {0.0f, 0.5f}, {220.0f, 220.0f}, {180.0f, 0.0f});
    // No sprite is set here. The view's ShowHead puts one in, once InitData runs and again after a
    // save.
    view->HeadImage = UiKit::AddImage(headObject, Color::white);
    headObject->AddComponent<Engine::Button>()->OnClick.Add(openEditor);

    Engine::Text* name = UiKit::LeftLabel("NameText", c, "", 58, kInk, {560.0f, 90.0f}, {620.0f, 60.0f});
    name->SetFontStyle(Engine::FontStyle::Bold);
    view->NameText = name;
    Engine::Button* edit = ScreenLayout::SoftButton("ButChangeHead", c, scene, "换头像 · 改昵称", {380.0f, 100.0f},
                                                    {0.0f, 0.0f}, openEditor);
    // The button is made with a placeholder position. Anchoring it to the card's left middle first
    // makes the 530 count from the left edge, as the head picture's 180 does. With a centred pivot
    // and a width of 380 it then runs from 340 to 720.
    UiKit::RectOf(edit->GetGameObject())->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    UiKit::RectOf(edit->GetGameObject())->SetAnchoredPosition({530.0f, -60.0f});
    if (auto* text = edit->GetComponentInChildren<Engine::Text>(true)) text->SetFontSize(38);
}

// One row of the menu: an icon, its label and an arrow, the whole row one button.
void MenuRow(const Engine::Scene& scene, Transform* menu, const std::string& name, const std::string& icon,
             const std::string& label, Color tint, float y, bool last, std::function<void()> onClick) {
    // Rows are placed by their centre `y`, and 136 is also the step between the rows in BuildMenu.
    // A change of this height needs new `y` values there.
    GameObject* row = UiKit::Rect(name, menu, {0.5f, 0.5f}, {960.0f, 136.0f}, {0.0f, y});
    // Invisible, but the whole row takes the tap.
    UiKit::AddImage(row, Color{1.0f, 1.0f, 1.0f, 0.0f});
    row->AddComponent<Engine::Button>()->OnClick.Add(std::move(onClick));
    Transform* r = row->GetTransform();
    SceneUi::Picture(UiKit::Rect("Icon", r, {0.0f, 0.5f}, {84.0f, 84.0f}, {90.0f, 0.0f}), scene, icon, tint, false);
    UiKit::LeftLabel("Text", r, label, 46, kInk, {600.0f, 80.0f}, {460.0f, 0.0f});
    UiKit::Label("Arrow", r, ">", 52, kMuted, {80.0f, 80.0f}, {410.0f, 0.0f});
    if (!last) {
        // The divider sits on the row's bottom edge. Its centre is 40 right of the middle, at 520
        // of 960, so its 840 run from 100 to 940. The last row goes without, as nothing follows
        // it.
        GameObject* line = UiKit::Rect("Line", r, {0.5f, 0.0f}, {840.0f, 3.0f}, {40.0f, 0.0f});
        UiKit::AddImage(line, kLine, false);
    }
}

// Carries the finished panels from Build to the menu, which wires its rows to them. The pointers
// are only for use while building; callbacks turn them into handles. Build must fill the fields
// before it calls BuildMenu, since the handles are made from the values at that moment.
struct Panels {
    GameObject* ChangeHead = nullptr;
    GameObject* Report = nullptr;
    GameObject* CancelAccount = nullptr;
    GameObject* QuitLogin = nullptr;
    LoginSetPassword* SetPassword = nullptr;
};

void BuildMenu(const Engine::Scene& scene, PersonalCenterView* view, const Panels& panels, Transform* root) {
    // Five rows of 136 take 680 of the card's 700, which leaves 10 above the first and below the
    // last. Their centres go from 272 down to -272 in steps of 136, so another row needs a taller
    // card and new positions for all.
    GameObject* menu = UiKit::Rect("Menu", root, {0.5f, 0.5f}, {960.0f, 700.0f}, {0.0f, 0.0f});
    SceneUi::Picture(menu, scene, "MenuCard", kCard, false);
    Transform* m = menu->GetTransform();
    // The password row needs a handle to the panel's component, because it calls OpenPanel on it;
    // the report and cancellation rows open plain objects and hold those instead.
    const Handle<LoginSetPassword> setPassword(panels.SetPassword);
    const Handle<PersonalCenterView> target(view);
    MenuRow(scene, m, "ButChangePassword", "IconPassword", "修改密码", Rgb(0x58B4E8), 272.0f, false, [setPassword] {
        if (LoginSetPassword* panel = setPassword.Get()) panel->OpenPanel(true);
    });
    MenuRow(scene, m, "ButReport", "IconReport", "举报留言", Rgb(0xF2C14E), 136.0f, false,
            [report = Handle<GameObject>(panels.Report)] { ScreenCtrBase::OpenObject(report.Get()); });
    MenuRow(scene, m, "ButTouchTeacher", "IconService", "联系客服", Rgb(0x8BC56A), 0.0f, false,
            [] { ScreenCtrBase::ButTouchTeacher(); });
    MenuRow(scene, m, "ButCheckUpdates", "IconUpdate", "检查更新", Rgb(0xB58CE0), -136.0f, false,
            UiKit::Call(view, &PersonalCenterView::ButCheckUpdates));
    MenuRow(scene, m, "ButCancelAccount", "IconCancel", "注销账号", kDanger, -272.0f, true,
            [cancel = Handle<GameObject>(panels.CancelAccount)] { ScreenCtrBase::OpenObject(cancel.Get()); });
}

// The editor: four heads to choose from and the nickname with its random pick.
GameObject* BuildChangeHead(const Engine::Scene& scene, PersonalCenterView* view, Transform* root) {
    GameObject* body = nullptr;
    // Modal hands back two objects: the panel, which is what gets opened and closed, and through
    // the last argument the body, which holds the contents. Closing the body instead would leave
    // the rest of the panel up.
    GameObject* panel = ScreenLayout::Modal("ChangeHead", root, scene, {940.0f, 1160.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "换头像 · 改昵称", 60, kInk, {800.0f, 100.0f}, {0.0f, 505.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    UiKit::Label("HeadHint", b, "选一个喜欢的头像", 38, kMuted, {800.0f, 60.0f}, {0.0f, 380.0f});

    GameObject* heads = UiKit::Rect("HeadGroup", b, {0.5f, 0.5f}, {860.0f, 220.0f}, {0.0f, 230.0f});
    auto* group = heads->AddComponent<Engine::ToggleGroup>();
    view->HeadGroup = group;
    // One toggle is made per loaded picture, so view->Heads must be filled before this runs; with
    // an empty list the group has no choices.
    for (size_t i = 0; i < view->Heads.size(); ++i) {
        // The name is the index itself, "0" to "3" for four heads, and the view parses it back to
        // find the head, so renaming a choice breaks saving. The 1.5 centres exactly four: the
        // offsets are -318, -106, 106 and 318, with a gap of 12 between choices 200 wide. Another
        // number of heads needs another middle value.
        GameObject* choice = UiKit::Rect(std::to_string(i), heads->GetTransform(), {0.5f, 0.5f}, {200.0f, 200.0f},
                                         {(static_cast<float>(i) - 1.5f) * 212.0f, 0.0f});
        // A finger-sized tap area over the whole choice.
        UiKit::AddImage(choice, Color{1.0f, 1.0f, 1.0f, 0.0f});
        Transform* t = choice->GetTransform();
        // The mark fills the whole 200 by 200 choice and is made before the head, which is 172
        // wide and lies over it. What shows of the mark is a frame 14 wide around the chosen head.
        Engine::Image* chosen = SceneUi::Picture(UiKit::Stretched("Checkmark", t), scene, "HeadChosen", kAccent, false);
        UiKit::AddImage(UiKit::Rect("Head", t, {0.5f, 0.5f}, {172.0f, 172.0f}, {0.0f, 0.0f}), Color::white, false)
            ->SetSprite(view->Heads[i]);
        auto* toggle = choice->AddComponent<Engine::Toggle>();
        toggle->SetCheckmark(chosen);
        // The first head is on as a start value, set without notifying and before the toggle joins
        // the group. The view's ShowStoredInEditor later sets every toggle to match the stored
        // head.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
    }

    UiKit::Label("NameHint", b, "给自己起个好听的昵称", 38, kMuted, {800.0f, 60.0f}, {0.0f, 60.0f});
    // The view keeps this field: the random pick writes into it and the save reads it. At 560 wide
    // around -130 it ends at 150, and the random button beside it starts at 170.
    view->ChangeNameText =
        ScreenLayout::Field("ChangeNameText", b, scene, "IconName", "请输入昵称", {560.0f, 130.0f}, {-130.0f, -60.0f},
                            Engine::InputField::ContentType::Standard, kNickNameLimit);
    ScreenLayout::SoftButton("ButRandomNickName", b, scene, "随机昵称", {240.0f, 130.0f}, {290.0f, -60.0f},
                             UiKit::Call(view, &PersonalCenterView::BtnRandomNickName));

    ScreenLayout::MainButton("ButSave", b, scene, "保存", {800.0f, 140.0f}, {0.0f, -280.0f},
                             [v = Handle<PersonalCenterView>(view), p = Handle<GameObject>(panel)] {
                                 // The panel goes along because BtnHeadSave closes it after
                                 // storing; the view keeps no reference to it.
                                 if (PersonalCenterView* target = v.Get()) target->BtnHeadSave(p.Get());
                             });
    ScreenLayout::LinkButton("ButClose", b, "取消", 40, {300.0f, 90.0f}, {0.0f, -420.0f}, Close(panel));
    return panel;
}

// The report box. The field sits straight on the panel (over its body), so the field's parent is the panel that a
// sent message closes.
GameObject* BuildReport(const Engine::Scene& scene, PersonalCenterView* view, Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("Report", root, scene, {940.0f, 1040.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "举报留言", 60, kInk, {800.0f, 100.0f}, {0.0f, 455.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    UiKit::Label("Hint", b, "看到不良信息，或有想对我们说的话，\n都可以写在这里", 36, kMuted, {800.0f, 110.0f},
                 {0.0f, 320.0f});

    // Keep the panel as the parent. BtnReportSubmit closes whatever the field's parent is, so
    // under the body it would close only the body and leave the panel open.
    GameObject* fieldObject =
        UiKit::Rect("InputFieldCommend", panel->GetTransform(), {0.5f, 0.5f}, {800.0f, 400.0f}, {0.0f, 40.0f});
    UiKit::AddImage(fieldObject, kFieldColor);
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    auto inset = [](GameObject* g) {
        Engine::RectTransform* rt = UiKit::RectOf(g);
        // The rectangle is stretched over the field, so the offsets are margins: 30 at the sides
        // and 24 at top and bottom. The upper offset is negative because it is measured from the
        // top right corner inwards. Of 800 by 400, 740 by 352 remain for text.
        rt->SetOffsetMin({30.0f, 24.0f});
        rt->SetOffsetMax({-30.0f, -24.0f});
    };
    GameObject* textObject = UiKit::Stretched("Text", fieldObject->GetTransform());
    // Typed text and placeholder get the same margins and the same upper left alignment, so the
    // first typed letter appears where the hint began.
    inset(textObject);
    Engine::Text* typed = UiKit::AddText(textObject, "", 40, kInk, Engine::TextAnchor::UpperLeft);
    typed->SetLineSpacing(1.2f);
    field->SetTextComponent(typed);
    GameObject* placeholderObject = UiKit::Stretched("Placeholder", fieldObject->GetTransform());
    inset(placeholderObject);
    field->SetPlaceholder(
        UiKit::AddText(placeholderObject, "请写下您要举报的内容或建议", 38, kMuted, Engine::TextAnchor::UpperLeft));
    field->SetCharacterLimit(200);

    ScreenLayout::MainButton("ButSubmit", b, scene, "提交", {800.0f, 140.0f}, {0.0f, -290.0f},
                             [v = Handle<PersonalCenterView>(view), f = Handle<Engine::InputField>(field)] {
                                 // The handler gets the field and not its text, since the text
                                 // must be read at the tap and the view also finds the panel
                                 // through the field.
                                 if (PersonalCenterView* target = v.Get()) target->BtnReportSubmit(f.Get());
                             });
    ScreenLayout::LinkButton("ButClose", b, "取消", 40, {300.0f, 90.0f}, {0.0f, -430.0f}, Close(panel));
    return panel;
}

// The cancellation box: what it means, the agreement toggle with the notice to read, and the two choices.
GameObject* BuildCancelAccount(const Engine::Scene& scene, PersonalCenterView* view, AgreementPolicy* notice,
                               Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("CancelAccount", root, scene, {940.0f, 920.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "注销账号", 60, kInk, {800.0f, 100.0f}, {0.0f, 402.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    Engine::Text* text = UiKit::Label("Text", b, kCancelText, 38, kInk, {800.0f, 300.0f}, {0.0f, 190.0f});
    // The label is turned into a paragraph: lines start at the upper left, and the wider spacing
    // keeps the long notice readable. With rich text off, the characters are shown as written.
    text->SetAlignment(Engine::TextAnchor::UpperLeft);
    text->SetLineSpacing(1.3f);
    text->SetSupportRichText(false);

    GameObject* row = UiKit::Rect("Consent", b, {0.5f, 0.5f}, {800.0f, 100.0f}, {0.0f, -90.0f});
    Transform* r = row->GetTransform();
    Engine::Toggle* toggle = ScreenLayout::ConsentToggle("ToggleCancelAccount", r, scene, {-300.0f, 0.0f});
    // Label and link read as one sentence, so they touch: the label, 262 wide around -127, ends at
    // 4, and the link, 240 wide around 123, starts at 3. If the wording or font size changes, both
    // widths and positions must follow.
    UiKit::Label("Read", r, "我已阅读并同意", 36, kInk, {262.0f, 90.0f}, {-127.0f, 0.0f});
    ScreenLayout::LinkButton("ButNotice", r, "《注销须知》", 36, {240.0f, 90.0f}, {123.0f, 0.0f},
                             [reader = Handle<AgreementPolicy>(notice)] {
                                 if (reader.Alive()) reader->OpenPanel(3);
                             });

    ScreenLayout::SoftButton("ButClose", b, scene, "再想想", {360.0f, 130.0f}, {-200.0f, -270.0f}, Close(panel));
    DangerButton("ButConfirm", b, scene, "确认注销", {360.0f, 130.0f}, {200.0f, -270.0f},
                 [v = Handle<PersonalCenterView>(view), t = Handle<Engine::Toggle>(toggle)] {
                     // The button can be tapped without consent. The toggle is passed along and
                     // BtnCancelAccount reads it at that moment, answering with a toast when it is
                     // off.
                     if (PersonalCenterView* target = v.Get()) target->BtnCancelAccount(t.Get());
                 });
    return panel;
}

// Asks once more before the logout, so a stray tap does not send a child back to the login screen.
GameObject* BuildQuitLogin(const Engine::Scene& scene, PersonalCenterView* view, Transform* root) {
    GameObject* body = nullptr;
    GameObject* panel = ScreenLayout::Modal("QuitLogin", root, scene, {860.0f, 760.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "退出登录", 56, kInk, {760.0f, 90.0f}, {0.0f, 332.0f})
        ->SetFontStyle(Engine::FontStyle::Bold);
    UiKit::Label("Text", b, "确定要退出登录吗？\n下次使用时需要重新登录哦", 40, kInk, {760.0f, 150.0f}, {0.0f, 120.0f})
        ->SetLineSpacing(1.3f);
    ScreenLayout::SoftButton("ButClose", b, scene, "取消", {340.0f, 130.0f}, {-190.0f, -200.0f}, Close(panel));
    // This confirms the logout itself. The button on the screen with the same caption only opens
    // this box.
    ScreenLayout::MainButton("ButConfirm", b, scene, "退出登录", {340.0f, 130.0f}, {190.0f, -200.0f},
                             UiKit::Call(view, &PersonalCenterView::BtnQuitLogin));
    return panel;
}

}  // namespace

// Objects (for buttons and tests): PersonalCanvas/PersonalCenter/{TopBar,Profile,Menu,ButQuitLogin,VersionText},
// .../ChangeHead/Body/..., .../Report/{InputFieldCommend,Body/...}, .../CancelAccount/Body/...,
// .../QuitLogin/Body/..., .../SetPassword/Body/..., .../AgreementPolicy/Body/...
void PersonalCenterSceneBuilder::Build(Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("PersonalCanvas");
    GameObject* screen = UiKit::Stretched("PersonalCenter", canvas->GetTransform());
    auto* view = screen->AddComponent<PersonalCenterView>();
    // Must come before BuildChangeHead, which makes its toggles from this list.
    view->Heads = HeadPictures::Load(scene);
    Transform* root = screen->GetTransform();
    // Made before the panels: the set-password panel sends through it.
    auto* ctr = canvas->GetGameObject()->AddComponent<PersonalCenterCtr>();

    SceneUi::Picture(UiKit::Stretched("Background", root), scene, "Background", kPage, false);
    ScreenLayout::TopBar(root, scene, "个人中心", "ButBackHome", [] { ScreenCtrBase::ButBackHome(); });

    // The panels first (the screen's buttons open them), moved over the screen below.
    AgreementPolicy* notice = ScreenLayout::BuildAgreementPanel("AgreementPolicy", root, scene);
    // The cancellation box takes the reader `notice` as an argument, so the reader is built before
    // it. The set-password panel gets the controller as the receiver of its requests.
    Panels panels;
    panels.ChangeHead = BuildChangeHead(scene, view, root);
    panels.Report = BuildReport(scene, view, root);
    panels.CancelAccount = BuildCancelAccount(scene, view, notice, root);
    panels.QuitLogin = BuildQuitLogin(scene, view, root);
    panels.SetPassword = ScreenLayout::BuildSetPasswordPanel("SetPassword", root, scene, ctr);

    // From here on the screen's own parts are made. They come after the panels among root's
    // children and would be drawn over them, which the loop at the end puts right.
    BuildProfile(scene, view, panels.ChangeHead, root);
    BuildMenu(scene, view, panels, root);
    ScreenLayout::MainButton("ButQuitLogin", root, scene, "退出登录", {860.0f, 140.0f}, {0.0f, -580.0f},
                             [q = Handle<GameObject>(panels.QuitLogin)] { ScreenCtrBase::OpenObject(q.Get()); });
    // Stays empty until InitData writes the prefix and the app's version into it.
    view->VersionText = UiKit::Label("VersionText", root, "", 36, kMuted, {900.0f, 60.0f}, {0.0f, -770.0f});

    // Over the screen, and the reader over every panel (the cancellation box opens it).
    for (GameObject* panel : {panels.ChangeHead, panels.Report, panels.CancelAccount, panels.QuitLogin,
                              panels.SetPassword->GetGameObject(), notice->GetGameObject()}) {
        // Each call puts its panel on top of those moved before, so the list order is the stacking
        // order: ChangeHead ends up lowest and the reader highest. A new panel belongs in this
        // list, before the reader if it opens it.
        panel->GetTransform()->SetAsLastSibling();
    }
}
