#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeSceneBuilder.h"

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
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeScenes.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Vector2;
using Manager = FingertipEscapeGameManager;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kBlue = ScenePalette::Blue;
constexpr Color kOrange = ScenePalette::Orange;
constexpr Color kGreen = ScenePalette::Green;
// The game's own dim behind its panels: in the coloured modes it lies over the painted figures, so it stays what the
// game has always shown.
constexpr Color kShade{0.08f, 0.12f, 0.24f, 0.55f};

// Draw order of the world.
constexpr int kBackgroundOrder = -100;
constexpr int kBarOrder = 1;
constexpr int kKeyOrder = 2;
constexpr int kEnemyOrder = 3;
constexpr int kPlayerOrder = 5;

// What the pictures of a mode are: colourful figures in the plain mode, white ones that take the paint cleanly in the
// coloured modes; the fire scene has fireballs and tiled fire walls.
struct Look {
    bool Coloured = false;
    bool Fire = false;

    std::string Figure(const std::string& name) const { return Coloured ? name + "Mono" : name; }
};

// World sizes; the package draws its pictures at 100 pixels per unit.
constexpr Vector2 kPlayerSize{1.2f, 1.2f};
constexpr Vector2 kEnemySize{1.0f, 1.0f};
constexpr Vector2 kKeySize{0.9f, 0.9f};
constexpr Vector2 kSparkleSize{1.4f, 1.4f};
constexpr float kBarWidth = 0.8f;
// The backdrop as drawn for a portrait screen; it is scaled to cover whatever screen there is.
constexpr Vector2 kBackdropSize{10.8f, 19.2f};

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
    const Engine::Vector3 size = sprite ? sprite->LocalBounds().Size() : Engine::Vector3::one;
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({size.x * colliderShare, size.y * colliderShare});
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    go->AddComponent<TMover>();
    return go;
}

Engine::GameObject* BarTemplate(const SceneArt& art, const Look& look, float length) {
    Engine::GameObject* go = nullptr;
    if (look.Fire) {
        // A wall of flames: one tile repeated along the bar's length.
        auto tile = art.World("FireTile", {kBarWidth, kBarWidth}, Color::white);
        go = MoverTemplate<FingertipEscapeObstacle>("Obstacle", tile, 1.0f, kBarOrder);
        auto* renderer = go->GetComponent<Engine::SpriteRenderer>();
        renderer->DrawMode = Engine::SpriteDrawMode::Tiled;
        renderer->SetSize({kBarWidth, length});
        go->GetComponent<Engine::BoxCollider2D>()->SetSize({kBarWidth * 0.6f, length});
    } else {
        auto bar = art.World(look.Figure("Bar"), {kBarWidth, length}, Color{0.55f, 0.75f, 1.0f, 1.0f});
        go = MoverTemplate<FingertipEscapeObstacle>("Obstacle", bar, 1.0f, kBarOrder);
        go->GetComponent<Engine::BoxCollider2D>()->SetSize({kBarWidth * 0.6f, length});
    }
    return go;
}

// A dialog whose content sits on the overlay, over its card.
SceneUi::Dialog Panel(const SceneArt& art, const std::string& name, Engine::Transform* ui, Vector2 size,
                      Vector2 position) {
    return SceneUi::MakeDialog(
        name, ui, size, position,
        {.BoxName = "Card", .Shade = kShade, .BoxSprite = art.Ui("Card"), .ContentInBox = false});
}

// `onDark`: the world behind the score is the coloured modes' dark backdrop rather than the plain mode's sky.
void BuildPanels(const Engine::Scene& scene, const SceneArt& art, Manager* manager, bool onDark) {
    const Color hud = onDark ? Color::white : kInk;
    Engine::Transform* ui = UiKit::ScreenCanvas("UICanvas", 10)->GetTransform();
    const std::string title = FingertipEscapeSceneBuilder::Title(scene.Name());
    const SceneUi::ButtonLook button{.Size = {480.0f, 150.0f}, .Sprite = art.Ui("Button")};
    // Every panel button clicks audibly before it acts.
    const auto click = &Manager::OnClickBtnAudio;

    Engine::Transform* start = Panel(art, "StartUI", ui, {880.0f, 900.0f}, {0.0f, 40.0f}).Content;
    UiKit::Label("Title", start, title, 110, kInk, {860.0f, 160.0f}, {0.0f, 350.0f});
    UiKit::Label("Hint", start, "按住屏幕拖动小伙伴\n躲开怪物和栏杆\n收集钥匙得分！", 50, kInk, {820.0f, 360.0f},
                 {0.0f, 90.0f});
    SceneUi::Actions<Manager>(start, manager, button,
                              {{"BtnStart", "开始游戏", {0.0f, -230.0f}, kOrange, &Manager::OnClickResume}}, click);

    Engine::GameObject* game = UiKit::Stretched("GameUI", ui);
    Engine::Text* scoreTitle = UiKit::AddText(
        UiKit::Rect("ScoreTitle", game->GetTransform(), {0.0f, 1.0f}, {220.0f, 110.0f}, {150.0f, -110.0f}), "得分", 56,
        hud);
    scoreTitle->SetAlignment(Engine::TextAnchor::MiddleRight);
    Engine::Text* score = UiKit::AddText(
        UiKit::Rect("GameScoreText", game->GetTransform(), {0.0f, 1.0f}, {260.0f, 110.0f}, {420.0f, -110.0f}), "0", 72,
        hud, Engine::TextAnchor::MiddleLeft);
    Engine::Button* pause =
        SceneUi::Button("BtnSeting", game->GetTransform(), "暂停", {}, kBlue, button, UiKit::Call(manager, click));
    pause->OnClick.Add(UiKit::Call(manager, &Manager::OnClickSeting));
    Engine::RectTransform* pauseRect = UiKit::RectOf(pause);
    pauseRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    pauseRect->SetSizeDelta({220.0f, 120.0f});
    pauseRect->SetAnchoredPosition({-150.0f, -110.0f});

    const SceneUi::Dialog settings = Panel(art, "SetPanel", ui, {800.0f, 960.0f}, {});
    Engine::Transform* set = settings.Content;
    UiKit::Label("Title", set, "暂停", 90, kInk, {700.0f, 140.0f}, {0.0f, 370.0f});
    SceneUi::MusicToggle("ToggleAudio", set, {0.0f, 220.0f}, manager, &Manager::OnClickAudioToggle);
    SceneUi::Actions<Manager>(set, manager, button,
                              {{"BtnResume", "继续游戏", {0.0f, 50.0f}, kGreen, &Manager::OnClickResume},
                               {"BtnRestart", "重新开始", {0.0f, -130.0f}, kOrange, &Manager::OnClickRestart},
                               {"BtnHome", "返回主页", {0.0f, -310.0f}, kBlue, &Manager::OnClickGoHome}},
                              click);

    const SceneUi::Dialog over = Panel(art, "EndUI", ui, {800.0f, 960.0f}, {});
    Engine::Transform* end = over.Content;
    UiKit::Label("Title", end, "游戏结束", 90, kInk, {700.0f, 140.0f}, {0.0f, 370.0f});
    UiKit::Label("ScoreTitle", end, "本次得分", 50, kInk, {700.0f, 80.0f}, {0.0f, 255.0f});
    Engine::Text* overScore =
        UiKit::Label("OverUIScoreText", end, "0", 120, ScenePalette::Score, {700.0f, 160.0f}, {0.0f, 150.0f});
    Engine::Text* overBest =
        UiKit::Label("OverUIHighScoreText", end, "历史最佳：0", 52, kInk, {700.0f, 90.0f}, {0.0f, 35.0f});
    SceneUi::Actions<Manager>(end, manager, button,
                              {{"BtnRestart", "再玩一次", {0.0f, -130.0f}, kOrange, &Manager::OnClickRestart},
                               {"BtnHome", "返回主页", {0.0f, -310.0f}, kBlue, &Manager::OnClickGoHome}},
                              click);

    manager->StartUI = start->GetGameObject();
    manager->GameUI = game;
    manager->SetPanel = settings.Panel;
    manager->EndUI = over.Panel;
    manager->GameScoreText = score;
    manager->OverUIScoreText = overScore;
    manager->OverUIHighScoreText = overBest;
}

}  // namespace

std::string FingertipEscapeSceneBuilder::Title(const std::string& sceneName) {
    if (sceneName == FingertipEscapeScenes::kRedGreen) return "逃离火海";
    if (sceneName == FingertipEscapeScenes::kRedBlue) return "突出重围";
    return "指尖逃脱";
}

void FingertipEscapeSceneBuilder::Build(Engine::Scene& scene) {
    const ArcadeMode mode = Manager::Modes().Pick(scene.Name());
    const Look look{mode.Coloured, scene.Name().find(FingertipEscapeScenes::kRedGreen) != std::string::npos};

    // The camera first: the manager measures the screen through it when it is created.
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kCameraHalfHeight);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = look.Coloured ? Color{0.07f, 0.08f, 0.13f, 1.0f} : Color{0.85f, 0.93f, 1.0f, 1.0f};
    cameraObject->AddComponent<Engine::AudioListener>();

    // The backdrop covers whatever the screen's shape.
    const SceneArt art(scene);
    auto backdrop = art.World(look.Coloured ? "BackgroundNight" : "Background", kBackdropSize, camera->BackgroundColor);
    Engine::GameObject* background = Engine::GameObject::Create("Background");
    auto* backdropRenderer = background->AddComponent<Engine::SpriteRenderer>();
    backdropRenderer->SetSprite(backdrop);
    backdropRenderer->SetSortingOrder(kBackgroundOrder);
    const float halfWidth =
        kCameraHalfHeight * static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const Engine::Vector3 backdropSize = backdrop->LocalBounds().Size();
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
        manager->PlayerSpritesList.push_back(art.World(look.Figure(name), kPlayerSize, figureStandIn));
    }
    manager->EnemySpritesList.push_back(art.World(look.Figure("EnemyFollow"), kEnemySize, figureStandIn));
    manager->EnemySpritesList.push_back(look.Fire ? art.World("Fireball", kEnemySize, Color::white)
                                                  : art.World(look.Figure("EnemyLaunch"), kEnemySize, figureStandIn));
    for (const char* name : {"Sparkle1", "Sparkle2", "Sparkle3"}) {
        manager->EffectSpritesList.push_back(art.World(name, kSparkleSize, Color{1.0f, 0.93f, 0.55f, 1.0f}));
    }

    // Forgiving boxes: the figure has to overlap an enemy or bar properly before it counts, while keys count at
    // their edge.
    manager->PlayerPre =
        MoverTemplate<FingertipEscapeCharactor>("Player", manager->PlayerSpritesList[0], 0.7f, kPlayerOrder);
    manager->EnemyPre =
        MoverTemplate<FingertipEscapeCharactor>("Enemy", manager->EnemySpritesList[0], 0.7f, kEnemyOrder);
    manager->KeyPre = MoverTemplate<FingertipEscapeCharactor>(
        "Key", art.World(look.Figure("Key"), kKeySize, figureStandIn), 1.0f, kKeyOrder);
    // One bar spans the screen's height, so a pair is a wall with a gap.
    manager->obstaclePre = BarTemplate(art, look, 2.0f * kCameraHalfHeight);

    const std::pair<const char*, float> clips[] = {
        {"EnemyActive", 520.0f}, {"KeyLost", 260.0f}, {"Hit", 180.0f}, {"KeyGet", 1046.0f}, {"Click", 660.0f}};
    for (const auto& [name, hz] : clips) manager->audioClips.push_back(art.Sound(name, hz));

    BuildPanels(scene, art, manager, look.Coloured);
}
