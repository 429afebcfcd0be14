/*
 * Creates UI objects and sets up their components, keeping no state of its own. The larger helpers
 * are put together from the smaller: a button is a Rect with an image, a click component and a
 * stretched text. They return raw pointers to what they made, so that a builder can adjust or
 * store it.
 */
#include "Scripts/View/UiKit.h"

#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"

namespace UiKit {

Engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder) {
    // Creating the object with a RectTransform is what makes the casts in this namespace valid.
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->SortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<Engine::CanvasScaler>();
    scaler->UiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {1080.0f, 1920.0f};
    // Neither side would do alone: on a 1920x1080 landscape screen, matching the width scales by
    // 1.78 and matching the height by 0.56.
    scaler->MatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
    // Halfway, so layouts stay readable when a training turns the screen landscape.
    scaler->MatchWidthOrHeight = 0.5f;
    return canvas;
}

Engine::GameObject* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                         Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->GetTransform());
    rt->SetAnchors(anchor, anchor);
    // With both anchors at one point the size delta is the size itself, so the rect does not grow
    // with its parent.
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

// The cast is unchecked: the object must not be null and must have been created with a
// RectTransform.
Engine::RectTransform* RectOf(const Engine::GameObject* go) {
    return static_cast<Engine::RectTransform*>(go->GetTransform());
}

Engine::RectTransform* RectOf(const Engine::Component* component) {
    return static_cast<Engine::RectTransform*>(component->GetTransform());
}

Engine::GameObject* Stretched(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    static_cast<Engine::RectTransform*>(go->GetTransform())->Stretch();
    return go;
}

Engine::Image* AddImage(Engine::GameObject* go, Engine::Color color, bool raycast) {
    auto* image = go->AddComponent<Engine::Image>();
    image->SetColor(color);
    // False lets a tap through to whatever lies below, which suits decoration; backdrops and
    // button faces keep true.
    image->RaycastTarget = raycast;
    return image;
}

Engine::Text* AddText(Engine::GameObject* go, const std::string& text, int size, Engine::Color color,
                      Engine::TextAnchor alignment) {
    auto* t = go->AddComponent<Engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(alignment);
    t->RaycastTarget = false;
    return t;
}

Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, int size,
                    Engine::Color color, Engine::Vector2 boxSize, Engine::Vector2 position) {
    return AddText(Rect(name, parent, {0.5f, 0.5f}, boxSize, position), text, size, color);
}

Engine::Text* LeftLabel(const std::string& name, Engine::Transform* parent, const std::string& text, int size,
                        Engine::Color color, Engine::Vector2 boxSize, Engine::Vector2 position) {
    Engine::Text* label = Label(name, parent, text, size, color, boxSize, position);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // Label anchors at the parent's centre, so the anchor is moved to the left edge afterwards.
    // The position still refers to the pivot: with a centred one, a 200-wide box starting 20 from
    // the edge needs x = 120.
    RectOf(label->GetGameObject())->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    return label;
}

Engine::Button* MakeButton(const std::string& name, Engine::Transform* parent, const std::string& label,
                           Engine::Vector2 size, Engine::Vector2 position, Engine::Color color,
                           Engine::Color labelColor, std::function<void()> onClick) {
    Engine::GameObject* go = Rect(name, parent, {0.5f, 0.5f}, size, position);
    // This image catches the taps for the button, as the label on top lets them through.
    AddImage(go, color);
    auto* button = go->AddComponent<Engine::Button>();
    AddText(Stretched("Text", go->GetTransform()), label, 44, labelColor);
    // The handler is added to the click event, so a caller can attach more to the returned button.
    button->OnClick.Add(std::move(onClick));
    return button;
}

}  // namespace UiKit
