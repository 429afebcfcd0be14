#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Control/ScreenCtr.h"
#include "Scripts/View/SceneKit/ScenePalette.h"

#include <functional>
#include <string>
#include <vector>

class AgreementPolicy;
class LoginSetPassword;

namespace Engine {
class Component;
class Scene;
class Transform;
}  // namespace Engine

// The account look the screens share: fields, buttons, consent boxes and modal panels, and the two panels several
// screens show (the set-password panel and the agreement reader). Pictures come from the scene's package by asset name;
// without one (a scene built with no package) the piece is drawn in its plain colour.
namespace ScreenLayout {

inline constexpr Engine::Color kInk = ScenePalette::Ink;
inline constexpr Engine::Color kMuted = ScenePalette::MutedInk;
inline constexpr Engine::Color kAccent = ScenePalette::Accent;
inline constexpr Engine::Color kAccentSoft = ScenePalette::AccentSoft;
inline constexpr Engine::Color kFieldColor = ScenePalette::Field;
inline constexpr Engine::Color kDim = ScenePalette::Shade;

// A rounded field: an icon picture at its left, the typed text and a grey placeholder.
Engine::InputField* Field(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                          const std::string& icon, const std::string& placeholder, Engine::Vector2 size,
                          Engine::Vector2 position, Engine::InputField::ContentType type, int characterLimit);

// The blue call-to-action button (its label is the child "Text").
Engine::Button* MainButton(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                           const std::string& label, Engine::Vector2 size, Engine::Vector2 position,
                           std::function<void()> onClick);
// A light button for secondary choices.
Engine::Button* SoftButton(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                           const std::string& label, Engine::Vector2 size, Engine::Vector2 position,
                           std::function<void()> onClick);
// Text that reads as a link.
Engine::Button* LinkButton(const std::string& name, Engine::Transform* parent, const std::string& label, int size,
                           Engine::Vector2 boxSize, Engine::Vector2 position, std::function<void()> onClick);

// A screen's full-screen object `name` on a new screen canvas `canvasName`, over the package's "Background".
Engine::GameObject* ScreenRoot(const std::string& canvasName, const std::string& name, const Engine::Scene& scene);
// The top bar "TopBar" of a screen: the light back button `backName` ("返回首页") at its left and the bold title.
Engine::Transform* TopBar(Engine::Transform* root, const Engine::Scene& scene, const std::string& title,
                          const std::string& backName, std::function<void()> onBack);

// A dropdown (object `name`, caption in its child "Label") holding `options`, the first chosen.
Engine::Dropdown* Dropdown(const std::string& name, Engine::Transform* parent, const std::vector<std::string>& options,
                           Engine::Vector2 size, Engine::Vector2 position, int fontSize = 40);

// A slider (object `name`) over a track, its handle riding the value between `min` and `max`; `onChanged` hears the
// slider itself.
Engine::Slider* Slider(const Engine::Scene& scene, const std::string& name, Engine::Transform* parent,
                       Engine::Vector2 position, float min, float max, float value,
                       std::function<void(Engine::Slider*)> onChanged);

// A consent box (object `name`, a finger-sized tap area with children "Box" and "Checkmark"), always starting
// unticked: consent is a tap every time the form is used, never assumed.
Engine::Toggle* ConsentToggle(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                              Engine::Vector2 position);

// Masked and plain display swap.
void SetPasswordVisible(Engine::InputField* field);

// The eye button inside a password field (object "ButEye"): plain and masked display swap, its label tells which
// one a tap gives.
Engine::Button* EyeButton(Engine::InputField* field, Engine::Vector2 position);

// A modal panel: a dimmed backdrop that takes every tap, with a rounded body "Body" of `bodySize` (returned
// through `body`). The backdrop starts hidden.
Engine::GameObject* Modal(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                          Engine::Vector2 bodySize, Engine::GameObject** body);

// The frame of a self-test's record panel (object "RecordPanel", hidden; see Modal): its title, and the year
// ("DropdownYear": `years` years from `firstYear`, as "2025年") and month ("DropdownMonth": "1月".."12月") choices
// above the list the screen lays out below them.
struct RecordFrame {
    Engine::GameObject* Panel;
    Engine::Transform* Body;
    Engine::Dropdown* Year;
    Engine::Dropdown* Month;
};
RecordFrame RecordPanel(Engine::Transform* root, const Engine::Scene& scene, const std::string& title, int firstYear,
                        int years);
// A record panel's list under its choices, object `name`; its rows stacked `spacing` apart when `spacing` >= 0, else
// placed by the record itself.
Engine::GameObject* RecordList(const RecordFrame& frame, const std::string& name, float spacing = -1.0f);
// The row a record copies for each line of its list, object `name`: its texts for the caller to add, and to hide
// once built.
Engine::GameObject* RecordRow(const RecordFrame& frame, const std::string& name);
// Below a record panel's list: the "暂无记录" placeholder `emptyName` (returned) and the close button "ButClose".
Engine::GameObject* RecordFooter(const RecordFrame& frame, const Engine::Scene& scene, const std::string& emptyName,
                                 std::function<void()> onClose);
// The same, "ButClose" closing the record panel through the panel stack.
Engine::GameObject* RecordFooter(const RecordFrame& frame, const Engine::Scene& scene, const std::string& emptyName);
// The top bar's record button "ButRecord": opens the panel of `record` through the panel stack, chooses the current
// month (OpenRecord) and lists the records (CreateRecordItem).
template <class R>
Engine::Button* RecordButton(Engine::Transform* bar, const Engine::Scene& scene, R* record) {
    return SoftButton("ButRecord", bar, scene, "记录", {200.0f, 100.0f}, {410.0f, 0.0f},
                      [r = Engine::Handle<R>(record)] {
                          if (!r) return;
                          ScreenCtrBase::OpenObject(r->GetGameObject());
                          r->OpenRecord();
                          r->CreateRecordItem();
                      });
}

// The set-password panel (object `name`, hidden), its requests sent through `requests` (a component implementing
// ISetPasswordRequests, e.g. the screen's controller). Object paths below it: Body/SetPasswordTitle,
// Body/ForgetPasswordTitle, Body/InputFieldPhone, Body/InputFieldCode, Body/ButCode, Body/InputFieldPassword,
// Body/ButEye, Body/ButConfirm, Body/ButClose.
LoginSetPassword* BuildSetPasswordPanel(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                                        Engine::Component* requests);

// The agreement reader (object `name`, hidden). Its title children under Body/Panel are, by index, the user
// agreement, the privacy policy, the service terms and the account-cancellation notice; the text is
// Body/Scroll/ContentText; Body/ButClose closes it.
AgreementPolicy* BuildAgreementPanel(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene);

}  // namespace ScreenLayout
