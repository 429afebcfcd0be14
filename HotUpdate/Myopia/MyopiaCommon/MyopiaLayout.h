#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Canvas.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class Transform;
}  // namespace Engine
class RasterManager;

// What every myopia training scene stands on. A name with "VR" is the split-screen form: two eye cameras, the
// course controller (made first, so its creation step runs before any other component of the scene starts), its
// split-screen layer and its end panel. The flat form has one camera. Both have the raster layer behind the
// training canvas. Object paths: MyopiaCanvas (the training, in `Canvas`), RasterCanvas, and in the split-screen
// form CameraLeft, CameraRight, VRCountController, UICanvas2/{Tip0,Tip1/{CountDownCircle1,CountDownCircle2,<1..12>},
// Tip2}, each tip with a "Left" and a "Right" half.
struct MyopiaScene {
    bool SplitScreen = false;
    Engine::Canvas* Canvas = nullptr;
    Engine::Transform* Root = nullptr;
    VRCountController* Controller = nullptr;
    RasterManager* Raster = nullptr;

    // Text straight on the background: light on the eyes' dark, ink on the flat page.
    Engine::Color TextColor() const;

    static bool IsSplitScreen(const std::string& sceneName);
    // What follows the split-screen training of that scene: the headset course's "*VRAuto" scenes chain into one
    // another, the last one and every scene started by hand end there.
    static VRCountController::AutoSceneType NextOf(const std::string& sceneName);

    static MyopiaScene Begin(const Engine::Scene& scene);

    // A card of the menu with its title.
    Engine::GameObject* Card(const Engine::Scene& scene, const std::string& name, const std::string& title,
                             Engine::Vector2 size, bool shown) const;
    // The eye buttons "Eye0".."Eye2" (both, left, right) on `parent`, each calling `choose` with its eye.
    static void EyeButtons(const Engine::Scene& scene, Engine::Transform* parent, float y,
                           const std::function<void(int)>& choose);
    // The end panel "OverPanel" (hidden): in the split-screen form a half per eye ("Left", "Right") with the end
    // text, the yes button counting down, no and home, all the controller's; in the flat form `title`, yes and no.
    Engine::GameObject* OverPanel(const Engine::Scene& scene, const std::string& title, std::function<void()> yes,
                                  std::function<void()> no) const;
    // A button "ButSwitch" in the top right corner of `parent` that enters the training's other form.
    void SwitchButton(const Engine::Scene& scene, Engine::Transform* parent, std::function<void()> onClick) const;

    // The trainings' skins: white cut-outs "MyopiaSkin<skin>_<i>" from the package, stand-ins without one.
    static constexpr int kSkins = 2;
    static std::vector<std::shared_ptr<Engine::Sprite>> SkinSprites(const Engine::Scene& scene, int skin);

    // A half of `parent`, "Left" or "Right".
    static Engine::GameObject* Half(Engine::Transform* parent, bool left);
};
