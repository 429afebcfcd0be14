/*
 * Builds the widgets and panels of the account screens in code. The small builders (fields,
 * buttons, toggles, sliders, dropdowns) place one object under a parent and return its component;
 * Modal makes a hidden dialog, and the record, set-password and agreement panels are assembled
 * inside its body. Panel builders store the pieces in the handles of the panel's component, which
 * its methods read when a button is tapped. Callbacks made here hold handles, so a tap that
 * outlives its target finds null.
 */
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"

#include "Engine/Core/Handle.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "HotUpdate/Enlightenment/ScreenCommon/AgreementPolicy.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginSetPassword.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/View/Loaders/LoadTxtUrl.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <utility>

namespace ScreenLayout {

using Engine::Color;
using Engine::GameObject;
using Engine::Handle;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

// Builds the field as a background picture with three children: the icon, the typed text and the
// placeholder. The InputField only works on the text and placeholder handed to it, so both are
// created and attached before the content type and character limit are set.
Engine::InputField* Field(const std::string& name, Transform* parent, const Engine::Scene& scene,
                          const std::string& icon, const std::string& placeholder, Vector2 size, Vector2 position,
                          Engine::InputField::ContentType type, int characterLimit) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, size, position);
    SceneUi::Picture(go, scene, "Field", kFieldColor);
    auto* field = go->AddComponent<Engine::InputField>();
    Transform* t = go->GetTransform();
    GameObject* iconObject = UiKit::Rect("Icon", t, {0.0f, 0.5f}, {64.0f, 64.0f}, {62.0f, 0.0f});
    SceneUi::Picture(iconObject, scene, icon, kAccentSoft, false);

    // Typed text and placeholder share one inset, so the text starts exactly where the placeholder
    // did. It leaves 116 at the left for the icon and 24 at the right: a field 800 wide has 660
    // for its text.
    auto inset = [](GameObject* g) {
        RectTransform* rt = UiKit::RectOf(g);
        rt->SetOffsetMin({116.0f, 0.0f});
        rt->SetOffsetMax({-24.0f, 0.0f});
    };
    GameObject* textObject = UiKit::Stretched("Text", t);
    inset(textObject);
    field->SetTextComponent(UiKit::AddText(textObject, "", 44, kInk, Engine::TextAnchor::MiddleLeft));
    GameObject* placeholderObject = UiKit::Stretched("Placeholder", t);
    inset(placeholderObject);
    field->SetPlaceholder(UiKit::AddText(placeholderObject, placeholder, 40, kMuted, Engine::TextAnchor::MiddleLeft));
    field->SetContentType(type);
    field->SetCharacterLimit(characterLimit);
    return field;
}

// Differs from SoftButton in its picture, in its colours (white on the accent colour, where
// SoftButton puts the accent colour on the soft one) and in the explicit last argument.
Engine::Button* MainButton(const std::string& name, Transform* parent, const Engine::Scene& scene,
                           const std::string& label, Vector2 size, Vector2 position, std::function<void()> onClick) {
    return SceneUi::SkinnedButton(name, parent, scene, label, size, position, "ButtonMain", kAccent, Color::white,
                                  std::move(onClick), 48);
}

Engine::Button* SoftButton(const std::string& name, Transform* parent, const Engine::Scene& scene,
                           const std::string& label, Vector2 size, Vector2 position, std::function<void()> onClick) {
    return SceneUi::SkinnedButton(name, parent, scene, label, size, position, "ButtonSoft", kAccentSoft, kAccent,
                                  std::move(onClick));
}

Engine::Button* LinkButton(const std::string& name, Transform* parent, const std::string& label, int size,
                           Vector2 boxSize, Vector2 position, std::function<void()> onClick) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, boxSize, position);
    // Invisible, but it takes the tap over the whole box, not only over the glyphs.
    UiKit::AddImage(go, Color{1.0f, 1.0f, 1.0f, 0.0f});
    auto* button = go->AddComponent<Engine::Button>();
    UiKit::AddText(UiKit::Stretched("Text", go->GetTransform()), label, size, kAccent);
    // An empty function is left out, since calling one would throw. EyeButton relies on this: it
    // passes nullptr and adds its own handler once it has the button's label.
    if (onClick) button->OnClick.Add(std::move(onClick));
    return button;
}

// The invisible 96 by 96 image is the tap area, reaching 20 beyond the 56-wide box on each side.
// Box and checkmark have the same size and centre, and the mark is created second so that it lies
// over the box.
Engine::Toggle* ConsentToggle(const std::string& name, Transform* parent, const Engine::Scene& scene,
                              Vector2 position) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, {96.0f, 96.0f}, position);
    UiKit::AddImage(go, Color{1.0f, 1.0f, 1.0f, 0.0f});
    auto* toggle = go->AddComponent<Engine::Toggle>();
    SceneUi::Picture(UiKit::Rect("Box", go->GetTransform(), {0.5f, 0.5f}, {56.0f, 56.0f}, {}), scene, "CheckBox",
                     kMuted, false);
    toggle->SetCheckmark(
        SceneUi::Picture(UiKit::Rect("Checkmark", go->GetTransform(), {0.5f, 0.5f}, {56.0f, 56.0f}, {}), scene, "Check",
                         kAccent, false));
    // Set once the checkmark is attached, and without notifying, so the starting state is not
    // reported as a choice by the user.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// Meant for fields built as Password. Any other type becomes Password on the first call and
// Standard on the second, so an IntegerNumber field would not get its own type back. The field
// also ends up enabled, even if it was disabled before.
void SetPasswordVisible(Engine::InputField* field) {
    if (!field) return;
    using Type = Engine::InputField::ContentType;
    field->SetContentType(field->GetContentType() == Type::Password ? Type::Standard : Type::Password);
    // Off and on again, so the field redraws its text in the new display.
    field->SetEnabled(false);
    field->SetEnabled(true);
}

// The field must not be null and should be in Password type here, because the label starts as "显示"
// without looking at the type. The button becomes a child of the field, so `position` is measured
// from the field's centre.
Engine::Button* EyeButton(Engine::InputField* field, Vector2 position) {
    Engine::Button* eye = LinkButton("ButEye", field->GetTransform(), "显示", 34, {110.0f, 110.0f}, position, nullptr);
    Handle<Engine::Text> label(eye->GetComponentInChildren<Engine::Text>(true));
    // Typed text and placeholder stop short of the button.
    for (Engine::Graphic* g : {static_cast<Engine::Graphic*>(field->TextComponent()), field->Placeholder()}) {
        // Only the right inset changes; the 116 that Field left for the icon stays. In a field 800
        // wide the text now ends 260 right of the centre, short of a button placed at 330, and has
        // 544 left to itself.
        if (auto* rt = g ? dynamic_cast<RectTransform*>(g->GetTransform()) : nullptr) rt->SetOffsetMax({-140.0f, 0.0f});
    }
    eye->OnClick.Add([f = Handle<Engine::InputField>(field), label] {
        Engine::InputField* target = f.Get();
        if (!target) return;
        SetPasswordVisible(target);
        // Read after the swap, so the label names what the next tap does: the first tap turns
        // Password into Standard, masked is false, and the label becomes "隐藏".
        const bool masked = target->GetContentType() == Engine::InputField::ContentType::Password;
        if (Engine::Text* text = label.Get()) text->SetText(masked ? "显示" : "隐藏");
    });
    return eye;
}

// The background is the first child, so whatever the caller adds to the returned object later is
// drawn over it.
GameObject* ScreenRoot(const std::string& canvasName, const std::string& name, const Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas(canvasName);
    GameObject* screen = UiKit::Stretched(name, canvas->GetTransform());
    SceneUi::Picture(UiKit::Stretched("Background", screen->GetTransform()), scene, "Background", ScenePalette::Page,
                     false);
    return screen;
}

// The bar hangs from the top edge of the root, and its children are placed from its centre. On the
// 1080 width the back button takes -510 to -270 and the title -250 to 250, which leaves the right
// end free for RecordButton at 410.
Transform* TopBar(Transform* root, const Engine::Scene& scene, const std::string& title, const std::string& backName,
                  std::function<void()> onBack) {
    GameObject* bar = UiKit::Rect("TopBar", root, {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -110.0f});
    Transform* b = bar->GetTransform();
    SoftButton(backName, b, scene, "返回首页", {240.0f, 100.0f}, {-390.0f, 0.0f}, std::move(onBack));
    UiKit::Label("Title", b, title, 64, kInk, {500.0f, 100.0f}, {0.0f, 0.0f})->SetFontStyle(Engine::FontStyle::Bold);
    return b;
}

// `onChanged` must hold a function: it is called without a check, and an empty one would throw. It
// receives the slider instead of the number, so it reads the new value from there.
Engine::Slider* Slider(const Engine::Scene& scene, const std::string& name, Transform* parent, Vector2 position,
                       float min, float max, float value, std::function<void(Engine::Slider*)> onChanged) {
    GameObject* track = UiKit::Rect(name, parent, {0.5f, 0.5f}, {800.0f, 60.0f}, position);
    SceneUi::Picture(track, scene, "SliderTrack", ScenePalette::ToggleBox);
    GameObject* area = UiKit::Stretched("HandleSlideArea", track->GetTransform());
    GameObject* handle = UiKit::Rect("Handle", area->GetTransform(), {0.0f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f});
    SceneUi::Picture(handle, scene, "SliderHandle", kAccent, false);
    auto* slider = track->AddComponent<Engine::Slider>();
    slider->SetHandleRect(UiKit::RectOf(handle));
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
    // Added last, after the range and the starting value are in place, so building the slider does
    // not call `onChanged`.
    slider->OnValueChanged.Add(
        [s = Engine::Handle<Engine::Slider>(slider), onChanged = std::move(onChanged)](float) { onChanged(s.Get()); });
    return slider;
}

Engine::Dropdown* Dropdown(const std::string& name, Transform* parent, const std::vector<std::string>& options,
                           Vector2 size, Vector2 position, int fontSize) {
    GameObject* go = UiKit::Rect(name, parent, {0.5f, 0.5f}, size, position);
    UiKit::AddImage(go, kFieldColor);
    Engine::Text* caption = UiKit::AddText(UiKit::Stretched("Label", go->GetTransform()), "", fontSize, kInk);
    // The arrow sits 40 in from the right edge, whatever the width: for a box 380 wide that is 150
    // right of the centre.
    UiKit::Label("Arrow", go->GetTransform(), "v", fontSize, kAccent, {60.0f, 60.0f}, {size.x / 2.0f - 40.0f, 0.0f});
    auto* dropdown = go->AddComponent<Engine::Dropdown>();
    dropdown->ItemFontSize = fontSize;
    dropdown->ItemTextColor = kInk;
    dropdown->ItemColor = ScenePalette::Card;
    dropdown->ListColor = kAccentSoft;
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(options);
    return dropdown;
}

// `body` must point to a variable, as it is written without a check. Callers put their content
// into the body, but attach the panel's component to the returned object, which is the one shown
// and hidden.
GameObject* Modal(const std::string& name, Transform* parent, const Engine::Scene& scene, Vector2 bodySize,
                  GameObject** body) {
    // One rounded picture for every box; drawn stretched, so its corners stay round at these sizes.
    const SceneUi::Dialog dialog = SceneUi::MakeDialog(
        name, parent, bodySize, {}, {.BoxName = "Body", .Shade = kDim, .BoxSprite = SceneArt(scene).Ui("PopBody")});
    *body = dialog.Box->GetGameObject();
    dialog.Panel->SetActive(false);
    return dialog.Panel;
}

// Option positions count from 0: with firstYear 2024 and years 3 the choices are 2024年, 2025年 and
// 2026年, so year option i stands for firstYear + i and month option i for month i + 1. With years
// at 0 or below, the year dropdown gets no options.
RecordFrame RecordPanel(Transform* root, const Engine::Scene& scene, const std::string& title, int firstYear,
                        int years) {
    GameObject* body = nullptr;
    GameObject* panel = Modal("RecordPanel", root, scene, {960.0f, 1400.0f}, &body);
    Transform* b = body->GetTransform();
    UiKit::Label("Title", b, title, 58, kInk, {800.0f, 100.0f}, {0.0f, 610.0f});
    std::vector<std::string> yearNames;
    for (int i = 0; i < years; ++i) yearNames.push_back(std::to_string(firstYear + i) + "年");
    std::vector<std::string> months;
    for (int i = 1; i <= 12; ++i) months.push_back(std::to_string(i) + "月");
    // The values follow the member order of RecordFrame; Year and Month have the same type, so
    // swapping them would still compile.
    return {panel, b, Dropdown("DropdownYear", b, yearNames, {380.0f, 100.0f}, {-210.0f, 480.0f}),
            Dropdown("DropdownMonth", b, months, {380.0f, 100.0f}, {210.0f, 480.0f})};
}

GameObject* RecordList(const RecordFrame& frame, const std::string& name, float spacing) {
    GameObject* list = UiKit::Rect(name, frame.Body, {0.5f, 1.0f}, {880.0f, 900.0f}, {0.0f, -700.0f});
    // Zero counts as a spacing and stacks the rows with no gap; the default of -1 adds no layout
    // group, so the rows stay where the record puts them.
    if (spacing >= 0.0f) list->AddComponent<Engine::VerticalLayoutGroup>()->SetSpacing(spacing);
    return list;
}

// The row goes under the body, beside the list and not inside it, so a layout group on the list
// does not count this pattern as one of its rows.
GameObject* RecordRow(const RecordFrame& frame, const std::string& name) {
    GameObject* row = UiKit::Rect(name, frame.Body, {0.5f, 0.5f}, {880.0f, 120.0f}, {0.0f, 0.0f});
    UiKit::AddImage(row, ScenePalette::AccentSoft, false);
    return row;
}

// The placeholder is returned because its visibility is not decided here: the caller shows or
// hides it to match the records it lists.
GameObject* RecordFooter(const RecordFrame& frame, const Engine::Scene& scene, const std::string& emptyName,
                         std::function<void()> onClose) {
    GameObject* empty = UiKit::Rect(emptyName, frame.Body, {0.5f, 0.5f}, {800.0f, 300.0f}, {0.0f, 0.0f});
    UiKit::AddText(empty, "暂无记录", 48, kMuted);
    SoftButton("ButClose", frame.Body, scene, "关闭", {400.0f, 130.0f}, {0.0f, -590.0f}, std::move(onClose));
    return empty;
}

// The close button keeps a handle to the panel instead of the raw pointer in the frame, which
// would dangle if the panel were destroyed first.
GameObject* RecordFooter(const RecordFrame& frame, const Engine::Scene& scene, const std::string& emptyName) {
    return RecordFooter(frame, scene, emptyName,
                        [p = Handle<GameObject>(frame.Panel)] { ScreenCtrBase::CloseObject(p.Get()); });
}

LoginSetPassword* BuildSetPasswordPanel(const std::string& name, Transform* parent, const Engine::Scene& scene,
                                        Engine::Component* requests) {
    using Type = Engine::InputField::ContentType;
    GameObject* body = nullptr;
    GameObject* panelObject = Modal(name, parent, scene, {940.0f, 1080.0f}, &body);
    auto* panel = panelObject->AddComponent<LoginSetPassword>();
    // With no component given, the panel still opens and checks its fields, but a tap that passes
    // the checks only logs a warning.
    panel->Requests = requests;
    Transform* b = body->GetTransform();

    GameObject* setTitle = UiKit::Rect("SetPasswordTitle", b, {0.5f, 0.5f}, {700.0f, 100.0f}, {0.0f, 470.0f});
    UiKit::AddText(setTitle, "设置密码", 60, kInk);
    GameObject* forgetTitle = UiKit::Rect("ForgetPasswordTitle", b, {0.5f, 0.5f}, {700.0f, 100.0f}, {0.0f, 470.0f});
    UiKit::AddText(forgetTitle, "忘记密码", 60, kInk);
    // Both titles occupy the same place, so one has to start hidden; OpenPanel then picks which of
    // them shows.
    forgetTitle->SetActive(false);
    panel->SetPasswordTitle = setTitle;
    panel->ForgetPasswordTitle = forgetTitle;
    UiKit::Label("Hint", b, "验证手机号后即可设置新密码", 36, kMuted, {800.0f, 60.0f}, {0.0f, 360.0f});

    panel->InputFieldPhone = Field("InputFieldPhone", b, scene, "IconPhone", "请输入手机号", {800.0f, 130.0f},
                                   {0.0f, 220.0f}, Type::IntegerNumber, 11);
    // The code row lines up with the 800-wide fields: the code field spans -400 to 80 and its
    // button 100 to 400, with a gap of 20. Widening one means moving the other.
    panel->InputFieldCode = Field("InputFieldCode", b, scene, "IconCode", "请输入验证码", {480.0f, 130.0f},
                                  {-160.0f, 60.0f}, Type::IntegerNumber, 6);
    panel->ButCode = SoftButton("ButCode", b, scene, "获取验证码", {300.0f, 130.0f}, {250.0f, 60.0f},
                                UiKit::Call(panel, &LoginSetPassword::ButSendCode));
    Engine::InputField* password = Field("InputFieldPassword", b, scene, "IconLock", "请输入新密码（至少6位）",
                                         {800.0f, 130.0f}, {0.0f, -100.0f}, Type::Password, 0);
    panel->InputFieldPassword = password;
    EyeButton(password, {330.0f, 0.0f});

    MainButton("ButConfirm", b, scene, "确定", {800.0f, 140.0f}, {0.0f, -300.0f},
               UiKit::Call(panel, &LoginSetPassword::ButConfirm));
    LinkButton("ButClose", b, "取消", 40, {300.0f, 90.0f}, {0.0f, -440.0f},
               UiKit::Call(panel, &LoginSetPassword::ClosePanel));
    return panel;
}

// Builds the reader in two parts: a row of titles, of which OpenRoutine shows one, and a scroll
// view whose content grows with the fetched text. The loader sits on the same object as the
// AgreementPolicy that uses it.
AgreementPolicy* BuildAgreementPanel(const std::string& name, Transform* parent, const Engine::Scene& scene) {
    GameObject* body = nullptr;
    GameObject* panelObject = Modal(name, parent, scene, {960.0f, 1500.0f}, &body);
    auto* agreement = panelObject->AddComponent<AgreementPolicy>();
    agreement->LoadTxtUrl = panelObject->AddComponent<LoadTxtUrl>();
    Transform* b = body->GetTransform();

    GameObject* titles = UiKit::Rect("Panel", b, {0.5f, 1.0f}, {860.0f, 110.0f}, {0.0f, -80.0f});
    // The order matters: OpenRoutine picks the title by child index, while
    // AgreementPolicy::FileName picks the text by the same number. Index 1 must stay 隐私政策
    // (privacy) and 3 注销须知 (logout), or a text appears under the wrong title. All start hidden, as
    // OpenRoutine turns on the chosen one.
    for (const char* title : {"用户协议", "隐私政策", "用户服务协议", "注销须知"}) {
        UiKit::AddText(UiKit::Stretched(title, titles->GetTransform()), title, 58, kInk)
            ->GetGameObject()
            ->SetActive(false);
    }
    agreement->Panel = titles;

    GameObject* scroll = UiKit::Rect("Scroll", b, {0.5f, 0.5f}, {860.0f, 1120.0f}, {0.0f, -10.0f});
    UiKit::AddImage(scroll, kFieldColor);
    // Clips the text to the 860 by 1120 window; without it a long text would be drawn over the
    // title and the close button.
    scroll->AddComponent<Engine::RectMask2D>();
    auto* scrollRect = scroll->AddComponent<Engine::ScrollRect>();
    scrollRect->Horizontal = false;
    scrollRect->Movement = Engine::ScrollRect::MovementType::Clamped;
    GameObject* content = Engine::GameObject::CreateWith<RectTransform>("ContentText", scroll->GetTransform());
    RectTransform* contentRect = UiKit::RectOf(content);
    // Top-anchored and as tall as its text, so anchored y 0 is the top of the text.
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge, a taller text grows downwards and its first line stays in
    // place. The side insets of 30 leave a text width of 800, and being equal they keep the
    // anchored x at 0.
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetOffsetMin({30.0f, 0.0f});
    contentRect->SetOffsetMax({-30.0f, 0.0f});
    contentRect->SetAnchoredPosition({0.0f, 0.0f});
    Engine::Text* text = UiKit::AddText(content, "", 38, kInk, Engine::TextAnchor::UpperLeft);
    // The fetched text is shown literally, so angle brackets in it are not taken for markup.
    text->SetSupportRichText(false);
    text->SetLineSpacing(1.3f);
    // Lines beyond the current height are still drawn, not cut off, while the size fitter below
    // sets the height from the text's preferred size.
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    scrollRect->SetContent(contentRect);
    agreement->ContentText = text;

    MainButton("ButClose", b, scene, "我知道了", {600.0f, 130.0f}, {0.0f, -650.0f},
               UiKit::Call(agreement, &AgreementPolicy::ClosePanel));
    return agreement;
}

}  // namespace ScreenLayout
