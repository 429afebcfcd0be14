/*
 * Builds the objects of the probe scenes in code, so that no scene asset is needed for them. The
 * UI pieces other than the canvas start from one rect helper, and buttons and toggles go through
 * the image builder first, so they share their object with an Image. Callers get back the
 * component or object they go on to wire up, and nothing is kept here.
 */
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeSceneParts.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"

namespace Lumora::Testing::ProbeSceneParts {
namespace {

Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 pos) {
    // The object is created with a RectTransform as its transform, which is what makes this
    // downcast valid.
    auto* rt = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->GetTransform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

}  // namespace

Engine::GameObject* Canvas(const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    go->AddComponent<Engine::Canvas>();
    return go;
}

Engine::GameObject* Panel(const std::string& name, Engine::Transform* parent) {
    Engine::RectTransform* rt = Rect(name, parent, {}, {});
    // Anchors on the parent's two opposite corners, together with the zero size and offset above,
    // make the rect match its parent.
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return rt->GetGameObject();
}

Engine::Image* Image(const std::string& name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 pos) {
    return Rect(name, parent, size, pos)->GetGameObject()->AddComponent<Engine::Image>();
}

Engine::Button* Button(const std::string& name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 pos) {
    return Image(name, parent, size, pos)->GetGameObject()->AddComponent<Engine::Button>();
}

Engine::Toggle* Toggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 pos, bool isOn) {
    auto* toggle = Image(name, parent, {80, 80}, pos)->GetGameObject()->AddComponent<Engine::Toggle>();
    // Set without notice, so giving the toggle its starting state does not count as a change by
    // the player.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Engine::Text* Text(const std::string& name, Engine::Transform* parent) {
    return Rect(name, parent, {300, 60}, {})->GetGameObject()->AddComponent<Engine::Text>();
}

Engine::GameObject* SpritePart(const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::SpriteRenderer>();
    return go;
}

}  // namespace Lumora::Testing::ProbeSceneParts
