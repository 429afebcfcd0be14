#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Scene;
class Sprite;
class Transform;
}  // namespace Engine

// The UI pieces every screen and game is made of: overlays, dialogs, buttons, toggles, the music toggle, and the
// buttons of start, pause and game-over panels bound to a component's handler methods. Names are the caller's (tests
// and components reach the pieces by object path); looks default to ScenePalette.
//
//   SceneUi::Dialog pause = SceneUi::MakeDialog("SetPanel", ui, {800, 1000}, {}, {.BoxSprite = art.Ui("PanelBox")});
//   UiKit::Label("Title", pause.Content, "暂停", 80, ScenePalette::Ink, {600, 140}, {0, 360});
//   SceneUi::MusicToggle("MusicToggle", pause.Content, {0, 180}, manager, &Manager::OnClickAudioToggle);
//   SceneUi::Actions<Manager>(pause.Content, manager, look, {
//       {"BtnResume", "继续游戏", {0, 0}, ScenePalette::Blue, &Manager::OnClickResume},
//       {"BtnHome", "返回首页", {0, -180}, ScenePalette::Green, &Manager::OnClickGoHome}});
class LoadVideoUrl;

namespace SceneUi {

// The image shows the package's picture `name` as drawn (white tint), or `fallback` when the scene has none.
Engine::Image* Skin(Engine::Image* image, const Engine::Scene& scene, const std::string& name, Engine::Color fallback);
// A new image on `go` skinned so.
Engine::Image* Picture(Engine::GameObject* go, const Engine::Scene& scene, const std::string& name,
                       Engine::Color fallback, bool raycast = true);

// A centred button (label in the child "Text") skinned with the package's picture `asset` as drawn, or `color` when
// the scene has none; `fontSize` 0 keeps the label's default size.
Engine::Button* SkinnedButton(const std::string& name, Engine::Transform* parent, const Engine::Scene& scene,
                              const std::string& label, Engine::Vector2 size, Engine::Vector2 position,
                              const std::string& asset, Engine::Color color, Engine::Color labelColor,
                              std::function<void()> onClick, int fontSize = 0);

// A layer over its whole parent that shows `shade` and takes every tap meant for what lies beneath.
Engine::GameObject* Overlay(const std::string& name, Engine::Transform* parent,
                            Engine::Color shade = ScenePalette::Shade);

struct DialogLook {
    std::string BoxName = "Box";
    Engine::Color Shade = ScenePalette::Shade;
    // The box's colour, or the tint of its picture.
    Engine::Color BoxColor = ScenePalette::Card;
    std::shared_ptr<Engine::Sprite> BoxSprite;
    // Where the dialog's content goes: into the box, or onto the overlay over the box (the box is then only drawn).
    bool ContentInBox = true;
};

struct Dialog {
    Engine::GameObject* Panel = nullptr;
    Engine::Transform* Box = nullptr;
    Engine::Transform* Content = nullptr;
};

// An overlay with a box of `boxSize` at `boxPosition` from the centre.
Dialog MakeDialog(const std::string& name, Engine::Transform* parent, Engine::Vector2 boxSize,
                  Engine::Vector2 boxPosition, const DialogLook& look = {});

struct ButtonLook {
    Engine::Vector2 Size{480.0f, 150.0f};
    // The button's picture, tinted with the button's colour; none: the plain colour.
    std::shared_ptr<Engine::Sprite> Sprite;
    int FontSize = 44;
    Engine::Color LabelColor = Engine::Color::white;
};

// A centred button (label in the child "Text") running `onClick` on every click.
Engine::Button* Button(const std::string& name, Engine::Transform* parent, const std::string& label,
                       Engine::Vector2 position, Engine::Color color, const ButtonLook& look,
                       std::function<void()> onClick);

struct ToggleLook {
    Engine::Vector2 BoxSize{90.0f, 90.0f};
    Engine::Vector2 MarkSize{62.0f, 62.0f};
    Engine::Color Box = ScenePalette::ToggleBox;
    Engine::Color Mark = ScenePalette::Green;
};

// A box (object `name`, holding the Toggle) with its "Checkmark", set to `on` without raising its event.
Engine::Toggle* Toggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                       const ToggleLook& look = {}, bool on = true);

struct LabelledToggleLook {
    // The row takes the tap over its whole size.
    Engine::Vector2 RowSize{480.0f, 110.0f};
    std::string BoxName = "Box";
    Engine::Vector2 BoxPosition{-150.0f, 0.0f};
    ToggleLook Box;
    int FontSize = 52;
    Engine::Color LabelColor = ScenePalette::Ink;
    Engine::Vector2 LabelSize{260.0f, 100.0f};
    Engine::Vector2 LabelPosition{60.0f, 0.0f};
};

// A row (object `name`, holding the Toggle) with the box and its "Label"; `onChanged` hears the toggle itself.
Engine::Toggle* LabelledToggle(const std::string& name, Engine::Transform* parent, const std::string& label,
                               Engine::Vector2 position, const LabelledToggleLook& look, bool on,
                               std::function<void(Engine::Toggle*)> onChanged);

// The music toggle of the settings panels: "音乐", starting on, each change calling `handler` on `target` while it
// is alive (the game decides what the value does; ArcadeMusic::OnToggle for the arcade games).
template <class T>
Engine::Toggle* MusicToggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 position, T* target,
                            void (T::*handler)(Engine::Toggle*), const LabelledToggleLook& look = {}) {
    return LabelledToggle(name, parent, "音乐", position, look, true,
                          [h = Engine::Handle<T>(target), handler](Engine::Toggle* toggle) {
                              if (T* t = h.Get()) (t->*handler)(toggle);
                          });
}

// A video screen (object `name`, `size` big at `position`) played by its LoadVideoUrl: the picture, "VideoLoad" while
// it loads, "VideoFail" with "BtnRetry" when it failed, and the loader's "BtnPlay" and "BtnPause" in `accent`.
LoadVideoUrl* VideoScreen(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                          Engine::Vector2 position, Engine::Color accent);

// One button of a start, pause or game-over panel and the handler it calls.
template <class T>
struct Action {
    std::string Name;
    std::string Label;
    Engine::Vector2 Position;
    Engine::Color Color;
    void (T::*Handler)();
};

// The panel's buttons, each calling its handler on `target`; `beforeEach` (a click sound, say) runs first on every
// click when given.
template <class T>
void Actions(Engine::Transform* parent, T* target, const ButtonLook& look, std::initializer_list<Action<T>> actions,
             void (T::*beforeEach)() = nullptr) {
    for (const Action<T>& action : actions) {
        Engine::Button* button = Button(action.Name, parent, action.Label, action.Position, action.Color, look,
                                        UiKit::Call(target, beforeEach ? beforeEach : action.Handler));
        if (beforeEach) button->OnClick.Add(UiKit::Call(target, action.Handler));
    }
}

}  // namespace SceneUi
