/*
 * Assembles a playable scene in code, with one Build function registered under three scene names.
 * The name selects the mode, and the mode selects the pictures, the colours and the kind of bar.
 * Build makes the camera, backdrop, manager, hidden templates and sounds in turn, then the panels,
 * whose buttons call back into the manager. The manager is the meeting point: its sprites,
 * templates, clips and panel objects are written into its fields here, before its own creation
 * step runs.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeArt.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Scripts/View/UiKit.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Manager = FingertipEscapeGameManager;

// The soft palette of the panels.
constexpr Color kInk{0.25f, 0.35f, 0.49f, 1.0f};
// Partly transparent, so the world stays visible behind an open panel.
constexpr Color kShade{0.08f, 0.12f, 0.24f, 0.55f};
constexpr Color kCard{1.0f, 0.98f, 0.94f, 1.0f};
constexpr Color kBlue{0.30f, 0.71f, 1.0f, 1.0f};
constexpr Color kOrange{1.0f, 0.72f, 0.30f, 1.0f};
constexpr Color kGreen{0.40f, 0.80f, 0.50f, 1.0f};

// Draw order of the world.
constexpr int kBackgroundOrder = -100;
// Higher numbers are drawn over lower ones, so the player stays visible on top of enemies, keys
// and bars.
constexpr int kBarOrder = 1;
constexpr int kKeyOrder = 2;
constexpr int kEnemyOrder = 3;
constexpr int kPlayerOrder = 5;

// What the pictures of a mode are: colourful figures in the plain mode, white ones that take the paint cleanly in the
// coloured modes; the fire scene has fireballs and tiled fire walls.
struct Look {
    bool Coloured = false;
    // Taken from the scene's name rather than from the mode; it changes only the bar and the
    // second enemy picture.
    bool Fire = false;

    // In a coloured mode "Key" becomes "KeyMono"; otherwise the name passes through unchanged.
    // Pictures without a white variant, such as the sparkles, are requested without this call.
    std::string Figure(const std::string& name) const { return Coloured ? name + "Mono" : name; }
};

// Width and height are in pixels, while colliders and the camera use world units;
// FingertipEscapeArt::kPixelsPerUnit links the two.
std::shared_ptr<Engine::Sprite> Pic(const Engine::Scene& scene, const std::string& name, int w, int h, Color standIn) {
    return FingertipEscapeArt::Picture(scene, name, w, h, standIn);
}

// A hidden mover template: sprite, trigger box, a kinematic body (contacts need one side with a body) and its
// component. Hidden before anything is added, so nothing on it wakes up.
template <class TMover>
Engine::GameObject* MoverTemplate(const std::string& name, const std::shared_ptr<Engine::Sprite>& sprite,
                                  float colliderShare, int sortingOrder) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(sortingOrder);
    // Without a sprite the box is measured from a 1 by 1 unit square, so the template still gets a
    // collider.
    const Engine::Vector3 size = sprite ? sprite->LocalBounds().Size() : Engine::Vector3::one;
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // The share shrinks both sides: a sprite 1.2 units square with a share of 0.7 gets a box of
    // 0.84 by 0.84.
    box->SetSize({size.x * colliderShare, size.y * colliderShare});
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    go->AddComponent<TMover>();
    return go;
}

// `length` is in world units. Both branches replace the box that MoverTemplate made, because the
// hit area is narrower than the picture but runs the bar's full length. The result stays inactive
// like the other templates.
Engine::GameObject* BarTemplate(const Engine::Scene& scene, const Look& look, float length) {
    Engine::GameObject* go = nullptr;
    if (look.Fire) {
        // A wall of flames: one tile repeated along the bar's length.
        auto tile = Pic(scene, "FireTile", 80, 80, Color::white);
        go = MoverTemplate<FingertipEscapeObstacle>("Obstacle", tile, 1.0f, kBarOrder);
        auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
        renderer->DrawMode = Engine::SpriteDrawMode::Tiled;
        renderer->SetSize({0.8f, length});
        // The box is 0.8 * 0.6 = 0.48 units wide. Its length has to be set here because
        // MoverTemplate measured the sprite, a single tile, before the renderer was stretched to
        // the bar's size.
        go->GetComponent<Engine::BoxCollider2D>()->SetSize({0.8f * 0.6f, length});
    } else {
        // This picture covers the whole bar, so the length is turned into pixels first; the cast
        // drops any fraction of a pixel.
        auto bar = Pic(scene, look.Figure("Bar"), 80, static_cast<int>(length * FingertipEscapeArt::kPixelsPerUnit),
                       Color{0.55f, 0.75f, 1.0f, 1.0f});
        go = MoverTemplate<FingertipEscapeObstacle>("Obstacle", bar, 1.0f, kBarOrder);
        go->GetComponent<Engine::BoxCollider2D>()->SetSize({0.8f * 0.6f, length});
    }
    return go;
}

// The cast is unchecked, so pass only components of UI objects, whose transform is a
// RectTransform.
Engine::RectTransform* RectOf(Engine::Component* c) {
    return static_cast<Engine::RectTransform*>(c->GetTransform());
}

// Content is parented to the returned object, so switching that one object on or off takes the
// shade and everything on it along.
Engine::GameObject* Overlay(const std::string& name, Engine::Transform* parent, Color shade) {
    Engine::GameObject* panel = UiKit::Stretched(name, parent);
    // Blocks taps on what lies beneath (the pause button under the game-over panel).
    UiKit::AddImage(panel, shade, true);
    return panel;
}

// The card is a sibling of the labels and buttons, not their parent. Their positions therefore
// count from the overlay's centre, and moving a card does not move what appears on it.
Engine::Image* Card(const Engine::Scene& scene, Engine::Transform* parent, Vector2 size, Vector2 position) {
    Engine::Image* card = UiKit::AddImage(UiKit::Rect("Card", parent, {0.5f, 0.5f}, size, position), kCard, true);
    card->SetSprite(UiKit::SceneSprite(scene, "Card.png"));
    return card;
}

// Each button gets two callbacks: the click sound, passed to MakeButton, and then `handler`, added
// to OnClick. The handler must be a Manager method without parameters.
Engine::Button* PanelButton(const Engine::Scene& scene, Manager* manager, const std::string& name,
                            Engine::Transform* parent, const std::string& label, Vector2 position, Color colour,
                            void (Manager::*handler)()) {
    Engine::Button* button = UiKit::MakeButton(name, parent, label, {480.0f, 150.0f}, position, colour, Color::white,
                                               UiKit::Call(manager, &Manager::OnClickBtnAudio));
    button->OnClick.Add(UiKit::Call(manager, handler));
    button->GetComponent<Engine::Image>()->SetSprite(UiKit::SceneSprite(scene, "Button.png"));
    return button;
}

Engine::Toggle* MusicToggle(Manager* manager, Engine::Transform* parent, Vector2 position) {
    Engine::GameObject* go = UiKit::Rect("ToggleAudio", parent, {0.5f, 0.5f}, {480.0f, 110.0f}, position);
    // Fully transparent but still a tap target, so the whole row switches the toggle and not just
    // the small box.
    UiKit::AddImage(go, Color{1.0f, 1.0f, 1.0f, 0.0f}, true);
    auto* toggle = go->AddComponent<Engine::Toggle>();
    Engine::GameObject* box = UiKit::Rect("Box", go->GetTransform(), {0.5f, 0.5f}, {90.0f, 90.0f}, {-150.0f, 0.0f});
    UiKit::AddImage(box, kInk, false);
    Engine::GameObject* mark = UiKit::Rect("Checkmark", box->GetTransform(), {0.5f, 0.5f}, {62.0f, 62.0f}, {});
    toggle->SetCheckmark(UiKit::AddImage(mark, kGreen, false));
    UiKit::AddText(UiKit::Rect("Label", go->GetTransform(), {0.5f, 0.5f}, {260.0f, 100.0f}, {60.0f, 0.0f}), "音乐", 52,
                   kInk);
    // Sets the starting state silently; a plain change could count as a click on the toggle.
    toggle->SetIsOnWithoutNotify(true);
    // The callback holds handles instead of raw pointers and does nothing once the manager is
    // gone. The new value is ignored because the manager is given the toggle itself.
    toggle->OnValueChanged.Add(
        [manager = Engine::Handle<Manager>(manager), self = Engine::Handle<Engine::Toggle>(toggle)](bool) {
            if (Manager* m = manager.Get()) m->OnClickAudioToggle(self.Get());
        });
    return toggle;
}

// `onDark`: the world behind the score is the coloured modes' dark backdrop rather than the plain mode's sky.
void BuildPanels(const Engine::Scene& scene, Manager* manager, bool onDark) {
    const Color hud = onDark ? Color::white : kInk;
    Engine::Transform* ui = UiKit::ScreenCanvas("UICanvas", 10)->GetTransform();
    const std::string title = FingertipEscapeScene::Title(scene.Name());

    Engine::GameObject* start = Overlay("StartUI", ui, kShade);
    Card(scene, start->GetTransform(), {880.0f, 900.0f}, {0.0f, 40.0f});
    UiKit::Label("Title", start->GetTransform(), title, 110, kInk, {860.0f, 160.0f}, {0.0f, 350.0f});
    UiKit::Label("Hint", start->GetTransform(), "按住屏幕拖动小伙伴\n躲开怪物和栏杆\n收集钥匙得分！", 50, kInk,
                 {820.0f, 360.0f}, {0.0f, 90.0f});
    // Starting shares its handler with the settings panel's resume button, so a change to
    // OnClickResume affects both.
    PanelButton(scene, manager, "BtnStart", start->GetTransform(), "开始游戏", {0.0f, -230.0f}, kOrange,
                &Manager::OnClickResume);

    // A bare stretched object without a shade, so the world stays clear during play. The settings
    // and game-over overlays are created after it, which puts them over the pause button.
    Engine::GameObject* game = UiKit::Stretched("GameUI", ui);
    Engine::Text* scoreTitle = UiKit::AddText(
        UiKit::Rect("ScoreTitle", game->GetTransform(), {0.0f, 1.0f}, {220.0f, 110.0f}, {150.0f, -110.0f}), "得分", 56,
        hud);
    scoreTitle->SetAlignment(Engine::TextAnchor::MiddleRight);
    Engine::Text* score = UiKit::AddText(
        UiKit::Rect("GameScoreText", game->GetTransform(), {0.0f, 1.0f}, {260.0f, 110.0f}, {420.0f, -110.0f}), "0", 72,
        hud, Engine::TextAnchor::MiddleLeft);
    Engine::Button* pause =
        PanelButton(scene, manager, "BtnSeting", game->GetTransform(), "暂停", {}, kBlue, &Manager::OnClickSeting);
    // PanelButton makes a centred button of the common size, so the pause button is moved
    // afterwards. Both anchors go to the top right corner first; size and offset are then relative
    // to that corner, and negative offsets lead back into the screen.
    Engine::RectTransform* pauseRect = RectOf(pause);
    pauseRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    pauseRect->SetSizeDelta({220.0f, 120.0f});
    pauseRect->SetAnchoredPosition({-150.0f, -110.0f});

    Engine::GameObject* settings = Overlay("SetPanel", ui, kShade);
    Card(scene, settings->GetTransform(), {800.0f, 960.0f}, {0.0f, 0.0f});
    UiKit::Label("Title", settings->GetTransform(), "暂停", 90, kInk, {700.0f, 140.0f}, {0.0f, 370.0f});
    MusicToggle(manager, settings->GetTransform(), {0.0f, 220.0f});
    // The three buttons are 180 apart and 150 high, which leaves a gap of 30 between neighbours.
    PanelButton(scene, manager, "BtnResume", settings->GetTransform(), "继续游戏", {0.0f, 50.0f}, kGreen,
                &Manager::OnClickResume);
    PanelButton(scene, manager, "BtnRestart", settings->GetTransform(), "重新开始", {0.0f, -130.0f}, kOrange,
                &Manager::OnClickRestart);
    PanelButton(scene, manager, "BtnHome", settings->GetTransform(), "返回主页", {0.0f, -310.0f}, kBlue,
                &Manager::OnClickGoHome);

    Engine::GameObject* over = Overlay("EndUI", ui, kShade);
    Card(scene, over->GetTransform(), {800.0f, 960.0f}, {0.0f, 0.0f});
    UiKit::Label("Title", over->GetTransform(), "游戏结束", 90, kInk, {700.0f, 140.0f}, {0.0f, 370.0f});
    UiKit::Label("ScoreTitle", over->GetTransform(), "本次得分", 50, kInk, {700.0f, 80.0f}, {0.0f, 255.0f});
    // The zeros here and in the best score are only starting texts; both objects are handed to the
    // manager below.
    Engine::Text* overScore =
        UiKit::Label("OverUIScoreText", over->GetTransform(), "0", 120, kOrange, {700.0f, 160.0f}, {0.0f, 150.0f});
    Engine::Text* overBest = UiKit::Label("OverUIHighScoreText", over->GetTransform(), "历史最佳：0", 52, kInk,
                                          {700.0f, 90.0f}, {0.0f, 35.0f});
    PanelButton(scene, manager, "BtnRestart", over->GetTransform(), "再玩一次", {0.0f, -130.0f}, kOrange,
                &Manager::OnClickRestart);
    PanelButton(scene, manager, "BtnHome", over->GetTransform(), "返回主页", {0.0f, -310.0f}, kBlue,
                &Manager::OnClickGoHome);

    // Object names such as "Title" and "BtnRestart" occur in several panels, so the manager is
    // given the objects directly instead of having to search by name.
    manager->StartUI = start;
    manager->GameUI = game;
    manager->SetPanel = settings;
    manager->EndUI = over;
    manager->GameScoreText = score;
    manager->OverUIScoreText = overScore;
    manager->OverUIHighScoreText = overBest;
}

}  // namespace

std::string FingertipEscapeScene::ScenePath(const std::string& sceneName) {
    return "HotUpdate/FineRivozo/FingertipEscape/" + sceneName + ".scene";
}

// Only an exact match gets a special title; any other name gets the plain game's.
std::string FingertipEscapeScene::Title(const std::string& sceneName) {
    if (sceneName == kRedGreenScene) return "逃离火海";
    if (sceneName == kRedBlueScene) return "突出重围";
    return "指尖逃脱";
}

void FingertipEscapeScene::Build(Engine::Scene& scene) {
    const ArcadeMode mode = Manager::Modes().Pick(scene.Name());
    // `find` accepts the name anywhere within the scene's name, whereas Title compares the whole
    // name.
    const Look look{mode.Coloured, scene.Name().find(kRedGreenScene) != std::string::npos};

    // The camera first: the manager measures the screen through it when it is created.
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, which is why the full height appears below
    // as 2 * kCameraHalfHeight.
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = look.Coloured ? Color{0.07f, 0.08f, 0.13f, 1.0f} : Color{0.85f, 0.93f, 1.0f, 1.0f};
    cameraObject->AddComponent<Engine::AudioListener>();

    // The backdrop covers whatever the screen's shape.
    auto backdrop = Pic(scene, look.Coloured ? "BackgroundNight" : "Background", 1080, 1920, camera->BackgroundColor);
    Engine::GameObject* background = Engine::GameObject::Create("Background");
    auto* backdropRenderer = background->AddComponent<Engine::SpriteRenderer>();
    backdropRenderer->SetSprite(backdrop);
    backdropRenderer->SetSortingOrder(kBackgroundOrder);
    // The casts come before the division so that the aspect ratio keeps its fraction: 1080 by 1920
    // gives 0.5625, where whole numbers would give 0.
    const float halfWidth =
        kCameraHalfHeight * static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const Engine::Vector3 backdropSize = backdrop->LocalBounds().Size();
    // The larger ratio wins, so both directions are filled and the surplus is cut off. A view of
    // 12 by 20 over a backdrop of 10 by 20 gives 1.2 and 1.0; scaling by 1.2 makes it 12 by 24.
    const float cover = std::max(2.0f * halfWidth / backdropSize.x, 2.0f * kCameraHalfHeight / backdropSize.y);
    background->GetTransform()->SetLocalScale({cover, cover, 1.0f});

    // The manager's object comes before the panels so their buttons can be bound to it; its creation step runs
    // after the whole scene is built.
    Engine::GameObject* managerObject = Engine::GameObject::Create("GameManager");
    auto* source = managerObject->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* manager = managerObject->AddComponent<Manager>();
    manager->SceneCamera = camera;
    manager->audioSource = source;

    const Color figureStandIn = look.Coloured ? Color::white : Color{1.0f, 0.85f, 0.35f, 1.0f};
    for (const char* name : {"Player1", "Player2", "Player3"}) {
        manager->PlayerSpritesList.push_back(Pic(scene, look.Figure(name), 120, 120, figureStandIn));
    }
    // Order matters: the following enemy is entry 0, which the enemy template also starts with,
    // and the launched one is entry 1.
    manager->EnemySpritesList.push_back(Pic(scene, look.Figure("EnemyFollow"), 100, 100, figureStandIn));
    manager->EnemySpritesList.push_back(look.Fire ? Pic(scene, "Fireball", 100, 100, Color::white)
                                                  : Pic(scene, look.Figure("EnemyLaunch"), 100, 100, figureStandIn));
    for (const char* name : {"Sparkle1", "Sparkle2", "Sparkle3"}) {
        manager->EffectSpritesList.push_back(Pic(scene, name, 140, 140, Color{1.0f, 0.93f, 0.55f, 1.0f}));
    }

    // Forgiving boxes: the figure has to overlap an enemy or bar properly before it counts, while keys count at
    // their edge.
    manager->PlayerPre =
        MoverTemplate<FingertipEscapeCharactor>("Player", manager->PlayerSpritesList[0], 0.7f, kPlayerOrder);
    manager->EnemyPre =
        MoverTemplate<FingertipEscapeCharactor>("Enemy", manager->EnemySpritesList[0], 0.7f, kEnemyOrder);
    manager->KeyPre = MoverTemplate<FingertipEscapeCharactor>(
        "Key", Pic(scene, look.Figure("Key"), 90, 90, figureStandIn), 1.0f, kKeyOrder);
    // One bar spans the screen's height, so a pair is a wall with a gap.
    manager->obstaclePre = BarTemplate(scene, look, 2.0f * kCameraHalfHeight);

    // The clips are stored in this order, from EnemyActive at index 0 to Click at index 4, so add
    // new ones at the end to keep the existing indices.
    const std::pair<const char*, float> clips[] = {
        {"EnemyActive", 520.0f}, {"KeyLost", 260.0f}, {"Hit", 180.0f}, {"KeyGet", 1046.0f}, {"Click", 660.0f}};
    for (const auto& [name, hz] : clips) manager->audioClips.push_back(FingertipEscapeArt::Sound(scene, name, hz));

    // Comes after the manager exists, because the buttons bind to it and the finished panels are
    // stored in it.
    BuildPanels(scene, manager, look.Coloured);
}

// The names share one Build function, which reads the mode back from the scene it is given.
void FingertipEscapeScene::RegisterScenes() {
    for (const char* name : {kPlainScene, kRedGreenScene, kRedBlueScene}) {
        Engine::SceneRegistry::Register(name, ScenePath(name), &FingertipEscapeScene::Build);
    }
}

void RegisterFingertipEscapeScenes() {
    FingertipEscapeScene::RegisterScenes();
}
