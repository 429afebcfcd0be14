/*
 * Builds the scene objects that course games add to the arcade panels: level tags, difficulty
 * chooser, guide, camera and lives display. Tags, chooser and guide are returned hidden, and the
 * game shows them when their moment comes. CanvasOf recovers the canvas from an already built game
 * panel, so the arcade panels have to exist before pieces are hung beside them.
 */
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>
#include <utility>

namespace CourseGameUi {

Engine::Transform* LevelTags(Engine::Transform* canvas) {
    Engine::GameObject* group =
        UiKit::Rect("LeftTopLevelGroup", canvas, {0.0f, 1.0f}, {220.0f, 90.0f}, {130.0f, -210.0f});
    const std::array<const char*, 3> names{"简单", "中等", "困难"};
    const std::array<Engine::Color, 3> colors{ScenePalette::Green, ScenePalette::Blue, ScenePalette::Orange};
    // The index is both the name suffix and the child position, and ShowLevelTag picks by child
    // position. Names and colours therefore have to stay in order from easy to hard.
    for (size_t i = 0; i < names.size(); ++i) {
        Engine::GameObject* tag = UiKit::Stretched("Level" + std::to_string(i), group->GetTransform());
        UiKit::AddImage(tag, colors[i], false);
        UiKit::Label("Text", tag->GetTransform(), names[i], 44, Engine::Color::white, {200.0f, 80.0f}, {});
        tag->SetActive(false);
    }
    return group->GetTransform();
}

Engine::GameObject* Chooser(const SceneArt& art, Engine::Transform* canvas, const std::string& name,
                            const std::function<void(int)>& onDifficulty, const std::function<void()>& onBack) {
    const SceneUi::Dialog dialog = SceneUi::MakeDialog(
        name, canvas, {800.0f, 1000.0f}, {},
        {.Shade = UiKit::Rgb(0x000000, 0.45f), .BoxColor = Engine::Color::white, .BoxSprite = art.Ui("PanelBox")});
    // One look serves the three choices and the back button; only their colours differ.
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    UiKit::Label("Title", dialog.Box, "选择难度", 80, ScenePalette::Ink, {600.0f, 140.0f}, {0.0f, 360.0f});
    struct Choice {
        const char* Name;
        const char* Label;
        Engine::Color Color;
    };
    const std::array<Choice, 3> choices{{{"BtnEasy", "简单", ScenePalette::Green},
                                         {"BtnMedium", "中等", ScenePalette::Blue},
                                         {"BtnHard", "困难", ScenePalette::Orange}}};
    for (size_t i = 0; i < choices.size(); ++i) {
        // Rows are 180 apart, at y 180, 0 and -180, which leaves -360 for the back button. The
        // callback and index are captured by value because the click comes long after this
        // function and its loop have ended.
        SceneUi::Button(choices[i].Name, dialog.Box, choices[i].Label, {0.0f, 180.0f - 180.0f * float(i)},
                        choices[i].Color, button, [onDifficulty, d = int(i)] {
                            if (onDifficulty) onDifficulty(d);
                        });
    }
    // An empty `onBack` leaves the button out, so the chooser can then be left only by picking a
    // difficulty.
    if (onBack) SceneUi::Button("BtnBack", dialog.Box, "返回", {0.0f, -360.0f}, ScenePalette::Danger, button, onBack);
    dialog.Panel->SetActive(false);
    return dialog.Panel;
}

Engine::GameObject* MainCamera(Engine::Color background) {
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<Engine::Camera>();
    // Only the projection is switched here; the orthographic size keeps the component's default
    // unless the caller sets it.
    camera->SetOrthographic(true);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = background;
    go->AddComponent<Engine::AudioListener>();
    return go;
}

Engine::Transform* CanvasOf(Engine::GameObject* gamePanel) {
    // A missing panel gives null, which the caller has to expect before building on the result.
    return gamePanel ? gamePanel->GetTransform()->Parent() : nullptr;
}

Engine::GameObject* GuidePanel(const SceneArt& art, Engine::GameObject* gamePanel, const std::string& name,
                               const std::string& hint, std::function<void()> onGo) {
    // Unlike CanvasOf, this needs a real game panel: it is dereferenced at once for its parent and
    // its place among the siblings.
    Engine::Transform* game = gamePanel->GetTransform();
    const SceneUi::Dialog guide =
        SceneUi::MakeDialog(name, game->Parent(), {860.0f, 700.0f}, {}, {.BoxSprite = art.Ui("PanelBox")});
    // Siblings draw in order, so the place right after the game panel covers the game but stays
    // beneath the panels that follow. With the game panel at index 1, the guide takes index 2 and
    // later panels move up by one.
    guide.Panel->GetTransform()->SetSiblingIndex(game->GetSiblingIndex() + 1);
    UiKit::Label("Hint", guide.Content, hint, 48, ScenePalette::Ink, {760.0f, 320.0f}, {0.0f, 90.0f});
    SceneUi::Button("BtnGo", guide.Content, "开始", {0.0f, -220.0f}, ScenePalette::Orange,
                    {.Size = {420.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")}, std::move(onGo));
    guide.Panel->SetActive(false);
    return guide.Panel;
}

Engine::Text* LivesLabel(Engine::Transform* topBar, int lives) {
    UiKit::Label("HealthTitle", topBar, "生命", 40, ScenePalette::Ink, {120.0f, 60.0f}, {-120.0f, 0.0f});
    // Only the number's text is returned, so the game can rewrite the count without touching the
    // title. It shows the `lives` passed in and does not follow later changes by itself.
    return UiKit::Label("Health", topBar, std::to_string(lives), 56, ScenePalette::Ink, {120.0f, 80.0f}, {});
}

}  // namespace CourseGameUi
