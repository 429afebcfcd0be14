/*
 * Assembles the login and registration screen as a tree of UI objects and stores the parts that
 * change at run time in the fields of one LoginRegistView. The agreement reader is created first
 * because the consent row and the privacy box both hold a handle to it; the form, the privacy box
 * and the password panel follow. Clicks go from the buttons to the view's methods or to the
 * reader's OpenPanel. The last step selects code login, so the view's rows and tab handles must be
 * filled by then.
 */
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegisterSceneBuilder.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistCtr.h"
#include "HotUpdate/Enlightenment/LoginRegister/LoginRegistView.h"
#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <string>
#include <utility>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::Transform;
using Engine::Vector2;
using ScreenLayout::kAccent;
using ScreenLayout::kInk;
using ScreenLayout::kMuted;
using Type = Engine::InputField::ContentType;

// Adjacent literals join into one string, so the breaks on screen come from the \n pairs and from
// wrapping in the box. The last sentence quotes the label of the agree button, so the two have to
// change together.
const char* const kPolicyText =
    "亲爱的家长，欢迎使用视力训练！\n\n"
    "我们非常重视您和孩子的个人信息与隐私保护。使用前，请您仔细阅读《用户协议》和《隐私政策》，"
    "了解我们如何收集、使用、存储和保护这些信息。\n\n"
    "我们只在提供训练服务所必需的范围内使用信息，未经您的同意不会提供给第三方。"
    "点击“同意”即表示您已阅读并同意上述协议。";

// The two tabs over the form: code login (also registers a new phone) and password login.
void BuildTabs(LoginRegistView* view, Transform* form) {
    // The lambda takes its surroundings by reference, which holds because it runs only inside
    // BuildTabs. The click handler outlives this function, so it keeps its own handle and flag by
    // value.
    auto tab = [&](const char* name, const char* label, float x, bool password) {
        Engine::Button* button = ScreenLayout::LinkButton(name, form, label, 46, {380.0f, 100.0f}, {x, 400.0f},
                                                          [v = Handle<LoginRegistView>(view), password] {
                                                              if (v.Alive()) v->ButLoginMode(password);
                                                          });
        // The mark is a sibling of the button under the form, not its child, so it can be shown or
        // hidden while the tab stays clickable. It sits just below the tab: the button's lower
        // edge is at 400 - 50 = 350 and the mark covers 345 to 335.
        GameObject* mark = UiKit::Rect(std::string(name) + "Mark", form, {0.5f, 0.5f}, {110.0f, 10.0f}, {x, 340.0f});
        UiKit::AddImage(mark, kAccent, false);
        return std::make_pair(button->GetComponentInChildren<Engine::Text>(true), mark);
    };
    auto [codeText, codeMark] = tab("TabCode", "验证码登录", -220.0f, false);
    auto [passwordText, passwordMark] = tab("TabPassword", "密码登录", 220.0f, true);
    view->TabCodeText = codeText;
    view->TabCodeMark = codeMark;
    view->TabPasswordText = passwordText;
    view->TabPasswordMark = passwordMark;
}

// The consent row: the toggle and "I have read and agree to the agreement and the privacy policy", each
// document a link into the reader.
void BuildConsent(LoginRegistView* view, AgreementPolicy* agreement, Transform* form, const Engine::Scene& scene) {
    GameObject* row = UiKit::Rect("Consent", form, {0.5f, 0.5f}, {860.0f, 100.0f}, {0.0f, -380.0f});
    Transform* r = row->GetTransform();

    Engine::Toggle* toggle = ScreenLayout::ConsentToggle("TogglePolicy", r, scene, {-382.0f, 0.0f});
    view->TogglePolicy = toggle;

    // The pieces are placed by hand to read as one line. Taken as centres, this text runs from
    // -340 to -78, the first link from -79 to 147, the joining word from 147 to 187 and the second
    // link from 187 to 413, inside the row's half width of 430. A longer text or a larger font
    // means moving everything to its right.
    UiKit::Label("Read", r, "我已阅读并同意", 36, kInk, {262.0f, 90.0f}, {-209.0f, 0.0f});
    // The number given to OpenPanel picks the document: 0 belongs to the agreement link and 1 to
    // the privacy link, here and in the privacy box. The handle is tested at the click, so a link
    // does nothing once the reader is gone.
    const Handle<AgreementPolicy> reader(agreement);
    ScreenLayout::LinkButton("ButAgreement", r, "《用户协议》", 36, {226.0f, 90.0f}, {34.0f, 0.0f}, [reader] {
        if (reader.Alive()) reader->OpenPanel(0);
    });
    UiKit::Label("And", r, "和", 36, kInk, {40.0f, 90.0f}, {167.0f, 0.0f});
    ScreenLayout::LinkButton("ButPrivacy", r, "《隐私政策》", 36, {226.0f, 90.0f}, {300.0f, 0.0f}, [reader] {
        if (reader.Alive()) reader->OpenPanel(1);
    });
}

// The privacy box shown until the statement is accepted once.
GameObject* BuildPolicyPop(LoginRegistView* view, AgreementPolicy* agreement, Transform* root,
                           const Engine::Scene& scene) {
    // Modal returns the whole box and writes its content panel through the last argument. The
    // content hangs under that panel, while the whole box is what the view gets to show and hide.
    GameObject* body = nullptr;
    GameObject* pop = ScreenLayout::Modal("PolicyPop", root, scene, {900.0f, 1180.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, "温馨提示", 60, kInk, {760.0f, 100.0f}, {0.0f, 490.0f});
    Engine::Text* text = UiKit::Label("Text", b, kPolicyText, 38, kInk, {780.0f, 640.0f}, {0.0f, 100.0f});
    text->SetAlignment(Engine::TextAnchor::UpperLeft);
    text->SetLineSpacing(1.3f);
    // The statement is shown as written, with no markup read from it.
    text->SetSupportRichText(false);
    const Handle<AgreementPolicy> reader(agreement);
    ScreenLayout::LinkButton("ButAgreement", b, "《用户协议》", 40, {320.0f, 90.0f}, {-170.0f, -280.0f}, [reader] {
        if (reader.Alive()) reader->OpenPanel(0);
    });
    ScreenLayout::LinkButton("ButPrivacy", b, "《隐私政策》", 40, {320.0f, 90.0f}, {170.0f, -280.0f}, [reader] {
        if (reader.Alive()) reader->OpenPanel(1);
    });
    ScreenLayout::SoftButton("ButRefuse", b, scene, "不同意", {340.0f, 120.0f}, {-200.0f, -450.0f},
                             UiKit::Call(view, &LoginRegistView::ButPolicyRefuse));
    ScreenLayout::MainButton("ButAgree", b, scene, "同意", {340.0f, 120.0f}, {200.0f, -450.0f},
                             UiKit::Call(view, &LoginRegistView::ButPolicyPop));
    return pop;
}

// The form in its card: tabs, phone, the code row or the password row, the password links, the login button and
// the consent row.
void BuildForm(LoginRegistView* view, AgreementPolicy* agreement, Transform* root, const Engine::Scene& scene) {
    GameObject* form = UiKit::Rect("Form", root, {0.5f, 0.5f}, {940.0f, 980.0f}, {0.0f, -200.0f});
    SceneUi::Picture(form, scene, "Card", Color::white, false);
    Transform* f = form->GetTransform();
    BuildTabs(view, f);

    view->InputFieldPhone = ScreenLayout::Field("InputFieldPhone", f, scene, "IconPhone", "请输入手机号",
                                                {820.0f, 130.0f}, {0.0f, 230.0f}, Type::IntegerNumber, 11);

    // The input covers -410 to 90 and the request button 110 to 410, so with a gap of 20 they fill
    // the row's 820. Both are children of the row, so hiding the row hides them together.
    GameObject* codeRow = UiKit::Rect("CodeRow", f, {0.5f, 0.5f}, {820.0f, 130.0f}, {0.0f, 70.0f});
    view->InputFieldCode =
        ScreenLayout::Field("InputFieldCode", codeRow->GetTransform(), scene, "IconCode", "请输入验证码",
                            {500.0f, 130.0f}, {-160.0f, 0.0f}, Type::IntegerNumber, 6);
    view->ButCode = ScreenLayout::SoftButton("ButCode", codeRow->GetTransform(), scene, "获取验证码", {300.0f, 130.0f},
                                             {260.0f, 0.0f}, UiKit::Call(view, &LoginRegistView::ButSendCode));
    view->CodeRow = codeRow;

    // It has the same place and size as the code row, since one of the two shows at a time. The
    // field is a child of this row, so switching the row also switches the field's active state in
    // the hierarchy, which is what defines password mode.
    GameObject* passwordRow = UiKit::Rect("PasswordRow", f, {0.5f, 0.5f}, {820.0f, 130.0f}, {0.0f, 70.0f});
    Engine::InputField* password =
        ScreenLayout::Field("InputFieldPassword", passwordRow->GetTransform(), scene, "IconLock", "请输入密码",
                            {820.0f, 130.0f}, {0.0f, 0.0f}, Type::Password, 0);
    ScreenLayout::EyeButton(password, {340.0f, 0.0f});
    view->InputFieldPassword = password;
    view->PasswordRow = passwordRow;

    ScreenLayout::LinkButton("ButSetPassword", f, "设置密码", 38, {240.0f, 80.0f}, {-290.0f, -60.0f},
                             [v = Handle<LoginRegistView>(view)] {
                                 if (v.Alive()) v->ButSetPassword(true);
                             });
    ScreenLayout::LinkButton("ButForgetPassword", f, "忘记密码？", 38, {240.0f, 80.0f}, {290.0f, -60.0f},
                             [v = Handle<LoginRegistView>(view)] {
                                 if (v.Alive()) v->ButSetPassword(false);
                             });
    ScreenLayout::MainButton("ButLogin", f, scene, "登录 / 注册", {820.0f, 140.0f}, {0.0f, -200.0f},
                             UiKit::Call(view, &LoginRegistView::ButLogin));
    BuildConsent(view, agreement, f, scene);
}

}  // namespace

// Objects (for buttons and tests): LoginCanvas/LoginRegister/Form/..., .../PolicyPop/Body/...,
// .../SetPassword/Body/..., .../AgreementPolicy/Body/...
void LoginRegisterSceneBuilder::Build(Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("LoginCanvas");
    GameObject* screen = UiKit::Stretched("LoginRegister", canvas->GetTransform());
    auto* view = screen->AddComponent<LoginRegistView>();
    Transform* root = screen->GetTransform();

    SceneUi::Picture(UiKit::Stretched("Background", root), scene, "Background", Color{1.0f, 0.965f, 0.925f, 1.0f},
                     false);
    SceneUi::Picture(UiKit::Rect("Logo", root, {0.5f, 0.5f}, {240.0f, 240.0f}, {0.0f, 640.0f}), scene, "Logo",
                     Color{0.56f, 0.82f, 0.92f, 1.0f}, false);
    UiKit::Label("Title", root, "视力训练", 92, kInk, {900.0f, 130.0f}, {0.0f, 440.0f});
    UiKit::Label("Subtitle", root, "新手机号验证后自动注册", 40, kMuted, {900.0f, 70.0f}, {0.0f, 350.0f});

    // The reader is made first (the form and the privacy box link to it) and moved last, so it draws over every
    // other panel; the privacy box opens it too.
    AgreementPolicy* agreement = ScreenLayout::BuildAgreementPanel("AgreementPolicy", root, scene);
    // Created before the password panel, which takes it as an argument.
    auto* ctr = canvas->GetGameObject()->AddComponent<LoginRegistCtr>();
    BuildForm(view, agreement, root, scene);
    view->PolicyPop = BuildPolicyPop(view, agreement, root, scene);
    view->SetPassword = ScreenLayout::BuildSetPasswordPanel("SetPassword", root, scene, ctr);
    agreement->GetTransform()->SetAsLastSibling();
    view->ButLoginMode(false);
}
