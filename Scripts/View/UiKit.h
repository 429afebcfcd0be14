#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {
class Component;
class RectTransform;
class Transform;
}  // namespace Engine

// Small pieces every scene layout is made of, so builders read as a description of the screen.
namespace UiKit {

// A colour written as the designers write it: 0xRRGGBB.
constexpr Engine::Color Rgb(uint32_t rgb, float alpha = 1.0f) {
    return Engine::Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                         alpha};
}

// A screen-space canvas scaled from the portrait reference 1080x1920 (halfway between width and height).
Engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder = 0);
// A rect anchored at `anchor` of its parent, `size` big, `position` from that anchor.
Engine::GameObject* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                         Engine::Vector2 size, Engine::Vector2 position);
// The rect transform of a UI object.
Engine::RectTransform* RectOf(const Engine::GameObject* go);
Engine::RectTransform* RectOf(const Engine::Component* component);
// A rect filling its parent.
Engine::GameObject* Stretched(const std::string& name, Engine::Transform* parent);
Engine::Image* AddImage(Engine::GameObject* go, Engine::Color color, bool raycast = true);
// A label that never takes a tap from what it sits on.
Engine::Text* AddText(Engine::GameObject* go, const std::string& text, int size, Engine::Color color,
                      Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, int size,
                    Engine::Color color, Engine::Vector2 boxSize, Engine::Vector2 position);
// A label placed from its parent's left edge, its text starting at the box's left.
Engine::Text* LeftLabel(const std::string& name, Engine::Transform* parent, const std::string& text, int size,
                        Engine::Color color, Engine::Vector2 boxSize, Engine::Vector2 position);
// A centred button with a label; `onClick` runs on every click.
Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                           Engine::Vector2 size, Engine::Vector2 position, Engine::Color color,
                           Engine::Color labelColor, std::function<void()> onClick);

// A click handler that calls `method` on `target` while it is alive; `method` may be one `T` inherits.
template <class T>
std::function<void()> Call(T* target, void (std::type_identity_t<T>::*method)()) {
    return [h = Engine::Handle<T>(target), method] {
        if (T* t = h.Get()) (t->*method)();
    };
}

// The same for a handler that takes one argument fixed by the button (ButtonHome(true), PauseGame(false)).
template <class T, class A>
std::function<void()> Call(T* target, void (T::*method)(A), A value) {
    return [h = Engine::Handle<T>(target), method, value] {
        if (T* t = h.Get()) (t->*method)(value);
    };
}

}  // namespace UiKit
