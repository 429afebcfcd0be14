#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Toggle.h"

#include <functional>
#include <string>

class AgreementPolicy;
class LoginSetPassword;

namespace Engine {
class Component;
class Scene;
class Transform;
}  // namespace Engine

// The account screens' look: colours, fields and buttons, and the two panels other screens reuse (the
// set-password panel and the agreement reader). Pictures come from the scene's package by asset name; without
// one (a scene built with no package) the piece is drawn in its plain colour.
namespace LoginLayout {

inline const Engine::Color kInk{0.24f, 0.29f, 0.38f, 1.0f};
inline const Engine::Color kMuted{0.55f, 0.6f, 0.68f, 1.0f};
inline const Engine::Color kAccent{0.16f, 0.45f, 0.85f, 1.0f};
inline const Engine::Color kAccentSoft{0.88f, 0.93f, 1.0f, 1.0f};
inline const Engine::Color kFieldColor{0.95f, 0.96f, 0.98f, 1.0f};
inline const Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

// An image showing `asset` of the scene's package, or `fallback` when the package has no such picture.
Engine::Image* Picture(Engine::GameObject* go, const Engine::Scene& scene, const std::string& asset,
                       Engine::Color fallback, bool raycast = true);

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

// A consent box (object `name`, a finger-sized tap area with children "Box" and "Checkmark"), always starting
// unticked: consent is a tap every time the form is used, never assumed.
Engine::Toggle* ConsentToggle(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                              Engine::Vector2 position);

// The eye button inside a password field (object "ButEye"): plain and masked display swap, its label tells which
// one a tap gives.
Engine::Button* EyeButton(Engine::InputField* field, Engine::Vector2 position);

// A modal panel: a dimmed backdrop that takes every tap, with a rounded body "Body" of `bodySize` (returned
// through `body`). The backdrop starts hidden.
Engine::GameObject* Modal(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                          Engine::Vector2 bodySize, Engine::GameObject** body);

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

}  // namespace LoginLayout
