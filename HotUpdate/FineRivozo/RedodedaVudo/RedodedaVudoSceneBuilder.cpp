/*
 * Puts together a whole jumper scene in code and wires its parts through handles. Build first
 * makes the camera and the managers, then the sprites, the player, the start platform and the
 * platform template, and hands each to the game manager. The panels come last because their
 * buttons call the managers. The scene's name alone decides between coloured looks and tinted
 * silhouettes, and that choice also sets the background, the colour table and the text colours.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RedodedaVudoSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowCameraFollow.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowGameManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowObstacle.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Game = RainbowGameManager;
using Ui = RainbowUIManager;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kShade = Rgb(0x000000, 0.45f);
constexpr float kCameraSize = 5.0f;
constexpr int kPlatformOrder = 1;
constexpr int kPlayerOrder = 5;
constexpr Vector2 kPlayerSize{0.6f, 0.6f};
// Light enough that the jump force lifts the player well over the next row.
constexpr float kPlayerMass = 0.5f;

// Build reads one entry for each index below Game::kLooks, so the table needs at least that many
// colours.
const Color kRainbow[] = {Rgb(0xFF5A5A), Rgb(0xFFB347), Rgb(0xFFE066), Rgb(0x6CC36A), Rgb(0x5AA9FF)};

void AddBox(GameObject* go, Vector2 size) {
    go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
}

// Gives the menu, pause and game over dialogs the same shade and box, so that they differ only in
// name and size.
SceneUi::Dialog MakeDialog(const char* name, Transform* ui, const SceneArt& art, Vector2 size) {
    return SceneUi::MakeDialog(name, ui, size, {},
                               {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")});
}

// Creates the HUD and the three dialogs on one canvas, then gives the managers handles to the
// labels and panels they change later. The managers must exist before this call, as the callbacks
// are bound to them.
void BuildUi(const SceneArt& art, bool looks, Ui* ui, Game* game, RainbowScoreManager* score) {
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    // HUD text lies straight on the camera background, which is pale in the look scene and nearly
    // black in the tinted one, so its colour must follow that choice.
    const Color hud = looks ? kInk : Color::white;

    // The score and the pause button share this parent, so showing or hiding it affects both at
    // once.
    GameObject* play = UiKit::Stretched("Gameplay", canvas);
    score->currentScoreLabel = UiKit::AddText(
        UiKit::Rect("CurrentScore", play->GetTransform(), {0.5f, 1.0f}, {400.0f, 140.0f}, {0.0f, -110.0f}), "0.0", 88,
        hud);
    // A copy, so that the smaller size does not reach the dialog buttons, which use the full look.
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    Engine::Button* pause = SceneUi::Button("BtnPause", play->GetTransform(), "暂停", {}, ScenePalette::Blue, small,
                                            UiKit::Call(ui, &Ui::ShowPauseMenu));
    Engine::RectTransform* rect = UiKit::RectOf(pause);
    // Both anchors sit in the top right corner, and the negative offset then moves the button left
    // and down from it. It keeps its distance from that corner at any screen width.
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetAnchoredPosition({-130.0f, -110.0f});

    // The tip hangs on the canvas and not in a panel, because it must stay visible after the menu
    // closes and vanish at the first tap.
    Engine::Text* tip =
        UiKit::Label("TipText", canvas, "按住屏幕，小球落到跳板上就会起跳", 52, hud, {900.0f, 120.0f}, {0.0f, -600.0f});

    const SceneUi::Dialog menu = MakeDialog("MainMenu", canvas, art, {860.0f, 760.0f});
    UiKit::Label("Title", menu.Box, looks ? "彩虹跳跳" : "跳跃达人", 100, kInk, {800.0f, 180.0f}, {0.0f, 220.0f});
    UiKit::Label("Hint", menu.Box, "一层层往上跳，别掉下去，也别跑出屏幕", 44, kInk, {760.0f, 200.0f}, {0.0f, 20.0f});
    SceneUi::Button("BtnStart", menu.Box, "开始游戏", {0.0f, -200.0f}, ScenePalette::Orange, button,
                    UiKit::Call(ui, &Ui::StartGame));

    const SceneUi::Dialog paused = MakeDialog("Pause", canvas, art, {800.0f, 1000.0f});
    UiKit::Label("Title", paused.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    // The callback holds a handle instead of the raw pointer, so a toggle event after the manager
    // is gone does nothing.
    ui->ToggleMusic = SceneUi::LabelledToggle("MusicToggle", paused.Box, "音乐", {0.0f, 180.0f}, {}, true,
                                              [h = Engine::Handle<Ui>(ui)](Engine::Toggle*) {
                                                  if (Ui* u = h.Get()) u->AudioControll();
                                              });
    SceneUi::Button("BtnResume", paused.Box, "继续游戏", {0.0f, 0.0f}, ScenePalette::Blue, button,
                    UiKit::Call(ui, &Ui::HidePauseMenu));
    SceneUi::Button("BtnHome", paused.Box, "返回首页", {0.0f, -180.0f}, ScenePalette::Green, button,
                    UiKit::Call(ui, &Ui::ShowMainMenu));

    const SceneUi::Dialog over = MakeDialog("GameOver", canvas, art, {800.0f, 1000.0f});
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreTitle", over.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    score->currentScoreGameOverLabel =
        UiKit::Label("CurrentScore", over.Box, "0.0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    score->highScoreGameOverLabel = UiKit::Label("HighScore", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    // Restart goes to the game manager, which owns the run, while the home button reloads the
    // scene through the panels.
    SceneUi::Button("BtnRestart", over.Box, "再玩一次", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    UiKit::Call(game, &Game::RestartGame));
    SceneUi::Button("BtnHome", over.Box, "返回首页", {0.0f, -360.0f}, ScenePalette::Green, button,
                    UiKit::Call(ui, &Ui::ShowMainMenu));

    // RainbowUIManager::Start sets which of these show, so they are not hidden here.
    ui->mainMenuGui = menu.Panel;
    ui->pauseGui = paused.Panel;
    ui->gameplayGui = play;
    ui->gameOverGui = over.Panel;
    ui->TipText = tip->GetGameObject();
}

}  // namespace

void RedodedaVudoSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    // The test looks for a part of the name: a new scene gets the looks by having kLooksWord
    // anywhere in its name.
    const bool looks = scene.Name().find(Game::kLooksWord) != std::string::npos;
    Engine::Camera* camera = ArcadeCamera::Make(kCameraSize, looks ? Rgb(0xEAF4FF) : Rgb(0x0B0F1A));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    // The source carries one-shot effects, so it must not start by itself with the scene.
    source->SetPlayOnAwake(false);
    // The game manager updates before the panels: the tap that closes the tip does not also begin the run.
    auto* game = managers->AddComponent<Game>();
    auto* ui = managers->AddComponent<Ui>();
    ui->efxSource = source;
    ui->buttonClick = art.Sound("button", 660.0f);
    ui->gameOver = art.Sound("gameover", 220.0f);
    ui->jump = art.Sound("jump", 880.0f);
    auto* score = managers->AddComponent<RainbowScoreManager>();
    game->scoreManager = score;
    game->camObject = camera->GetGameObject();
    // The table has five colours with looks and two, red and blue, without.
    if (looks) {
        game->colorTable.assign(std::begin(kRainbow), std::end(kRainbow));
    } else {
        game->colorTable = {ArcadeColors::Red, ArcadeColors::Blue};
    }
    // Ball and plank of one index share a colour, so both lists must stay in the same order. The
    // tinted scene takes silhouettes, since there the obstacles colour their renderers themselves.
    for (int i = 0; i < Game::kLooks; ++i) {
        auto ball = art.World("Player" + std::to_string(i), kPlayerSize, kRainbow[i]);
        auto plank = art.World("Platform" + std::to_string(i), {1.0f, 0.3f}, kRainbow[i]);
        game->PlayerSprites.push_back(looks ? ball : SceneArt::Silhouette(ball));
        game->PlatformSprites.push_back(looks ? plank : SceneArt::Silhouette(plank));
    }

    // front() needs a filled list, so the loop above must run first and kLooks must be at least 1.
    GameObject* player = ArcadeSprite::Create("Player", nullptr, game->PlayerSprites.front(), kPlayerOrder);
    player->GetTransform()->SetPosition({0.0f, -1.8f, 0.0f});
    // The box is a tenth smaller than the picture: 0.6 * 0.9 gives sides of 0.54.
    AddBox(player, kPlayerSize * 0.9f);
    auto* body = player->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    body->SetMass(kPlayerMass);
    // Without this a hit on the edge of a platform would tip the player over.
    body->SetConstraints(Engine::RigidbodyConstraints2D::FreezeRotation);
    // The player, its trail and the start platform are left inactive here; the game manager holds
    // their handles.
    player->SetActive(false);
    // As a child of the player the trail follows it without any code.
    GameObject* trail = GameObject::Create("Trail", player->GetTransform());
    auto* trailRenderer = trail->AddComponent<Engine::TrailRenderer>();
    trailRenderer->Time = 0.4f;
    trail->SetActive(false);
    game->player = player;
    game->playerRigidbody2D = body;
    game->trail = trail;

    GameObject* start = ArcadeSprite::Create("StartPlatform", nullptr, game->PlatformSprites.front(), kPlatformOrder);
    auto* startRenderer = start->GetComponent<Engine::SpriteRenderer>();
    // Sliced, so that the 1 by 0.3 plank can be widened to 3 by size; the collider below must be
    // given the same numbers.
    startRenderer->DrawMode = Engine::SpriteDrawMode::Sliced;
    startRenderer->SetSize({3.0f, 0.3f});
    AddBox(start, {3.0f, 0.3f});
    start->SetActive(false);
    game->startPlatform = start;

    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the template out of play, while the template's own active flag
    // stays set. Its obstacle component would otherwise update like a real platform.
    templates->SetActive(false);
    GameObject* plank =
        ArcadeSprite::Create("Obstacle", templates->GetTransform(), game->PlatformSprites.front(), kPlatformOrder);
    // Only a starting size: InitOBstacle sets the box to the width drawn for each platform.
    AddBox(plank, {1.0f, 1.0f});
    auto* plankBody = plank->AddComponent<Engine::Rigidbody2D>();
    // Dynamic with no gravity: the obstacle moves by velocity, which its Update does not set on a
    // static body.
    plankBody->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    plankBody->SetGravityScale(0.0f);
    // Rows slide sideways only: a landing player must not push its platform down.
    plankBody->SetConstraints(static_cast<Engine::RigidbodyConstraints2D>(
        static_cast<uint8_t>(Engine::RigidbodyConstraints2D::FreezePositionY) |
        static_cast<uint8_t>(Engine::RigidbodyConstraints2D::FreezeRotation)));
    plank->AddComponent<RainbowObstacle>();
    game->obstacleTemplate = plank;
    game->ObstaclesParent = GameObject::Create("Obstacles");

    // The camera follows the player's height, and the obstacles measure the view from the camera's
    // y.
    auto* follow = camera->GetGameObject()->AddComponent<RainbowCameraFollow>();
    follow->TargetYFollow = player;
    follow->uIManager = ui;

    BuildUi(art, looks, ui, game, score);
}
