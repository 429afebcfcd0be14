#pragma once

#include "Engine/Core/Math/Vector2.h"
#include "Scripts/View/SceneKit/SceneUi.h"

#include <functional>
#include <string>

namespace Engine {
class Dropdown;
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace Engine

class FlashTraining;
class SceneArt;

// The stage of an afterimage scene. Flat: one camera, the raster layer behind and every panel on the screen canvas
// "UICanvas". Split-screen (a name with "VR"): an eye camera per half of the screen, each with the raster layer
// behind, and the training's pictures on the world canvas "GameCanvas" that both eyes see; the menus stay on
// "UICanvas", over both halves.
class AfterimageLayout {
public:
    // The picture area, in the game canvas's units.
    static constexpr Engine::Vector2 kArea{880.0f, 1000.0f};
    // What the black mask of the dark phase covers: every picture, and no more, so the raster shows around it.
    static constexpr Engine::Vector2 kMask{880.0f, 720.0f};
    static const SceneUi::ButtonLook kButton;
    static const SceneUi::ButtonLook kCorner;

    struct Stage {
        bool SplitScreen = false;
        // Where the training panel goes; its area is kArea in the split-screen form, the screen in the flat one.
        Engine::Transform* Game = nullptr;
        // Where the menus and dialogs go.
        Engine::Transform* Ui = nullptr;
        // Where the buttons shown during the training go: the game panel (flat) or the screen canvas (split-screen,
        // whose game canvas takes no taps).
        Engine::Transform* Controls(Engine::Transform* gamePanel) const { return SplitScreen ? Ui : gamePanel; }
    };

    static Stage Build(const Engine::Scene& scene);

    // A page over the whole of its parent, with a title at its top.
    static Engine::GameObject* Page(const std::string& name, Engine::Transform* parent, const std::string& title,
                                    bool active);
    // The training panel over the whole of its parent, inactive until the training starts; it draws nothing itself,
    // so the raster behind shows around its pictures.
    static Engine::GameObject* GamePanel(const std::string& name, Engine::Transform* parent);
    // A picture slot of `size` at `position` from the centre, raycasts off, hidden.
    static Engine::Image* Slot(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                               Engine::Vector2 position);
    // A labelled skin dropdown ("选择皮肤") at `y` on a page.
    static Engine::Dropdown* SkinDropdown(const std::string& name, Engine::Transform* page, float y);
    // A dialog of a title and buttons, hidden.
    struct Choice {
        std::string Name;
        std::string Label;
        std::function<void()> OnClick;
    };
    static Engine::GameObject* EndDialog(const std::string& name, Engine::Transform* parent, const std::string& title,
                                         const Choice& left, const Choice& right);

    // The panels of a flashing training, set on `m`: the start page ("BtnStart" calling `start`, "BtnIntro" opening
    // the introduction, and the skin dropdown "SkinDropdown" when `skinChoice`, returned), the introduction, the
    // training panel with the pictures `slots` puts on it under the black mask, its settings button, the settings
    // panel and the end panel.
    struct FlashLook {
        std::string Title;
        std::string Hint;
        bool SkinChoice = false;
    };
    // The manager's sound source, the sound of its light phases and their lengths.
    static void FlashSound(FlashTraining* m, const SceneArt& art);
    static Engine::Dropdown* FlashPanels(const Stage& stage, FlashTraining* m, const FlashLook& look,
                                         std::function<void()> start,
                                         const std::function<void(Engine::Transform*)>& slots);
};
