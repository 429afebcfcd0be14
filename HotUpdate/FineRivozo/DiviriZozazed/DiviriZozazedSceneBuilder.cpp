/*
 * Assembles the maze runner's menu and game scenes in code. The scene name yields a look and a
 * split-screen choice, and these shape the cameras, floor, ball and panels. Maze pieces and enemy
 * balls are built once as templates under an inactive root, and the game controller clones them
 * during play. BuildGame creates the controller and the player before the panels, because
 * BuildGameUi binds buttons to the controller and stores texts and panels in the fields of both.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/DiviriZozazedSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Math/Rect.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Mesh.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyEnemyBallController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMenuManager.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMode.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPlayerController.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using UiKit::Rgb;
using namespace Tamberly;
using Game = TamberlyGameController;
using Player = TamberlyPlayerController;

constexpr Color kInk = ScenePalette::Ink;
// Straight down from the ball's followed depth: a point 10 in front of the camera lies on the floor.
constexpr Vector3 kCameraAt{0.0f, Player::kPointDepth, -1.0f};
// Wide enough for the whole floor the ball may reach on a portrait screen.
constexpr float kFieldOfView = 84.0f;
// Half the distance between the eyes of the split-screen cameras.
constexpr float kEyeOffset = 0.03f;
// Enemy balls appear at z 7 and roll towards smaller z, which leaves 10 units between their start
// and the player's ball.
constexpr Vector3 kBallStart{0.0f, Player::kHeight, -3.0f};
// The ball is 0.7 wide, so a maze gap of 1.5 leaves 0.8 to spare.
constexpr float kBallRadius = 0.35f;
constexpr float kWallHeight = 0.6f;
constexpr float kWallDepth = 0.4f;
constexpr float kFloorHalfWidth = 5.5f;

// Part of the name is enough to match. VorovaRedurMenu contains neither word and falls through to
// the last title.
const char* TitleOf(const std::string& scene) {
    if (scene.find("Tamberly") != std::string::npos) return "迷宫小球";
    if (scene.find("DiviriZozazed") != std::string::npos) return "迷宫探险";
    return "红绿迷宫";
}

// Filled by position in LookOf, so reordering the colours here would swap them without a compile
// error.
struct Look {
    bool paintsPlayer;
    Color floor, rail, wall, enemy, background;
};

// Names containing VorovaRedur get the dark look, all others the light one. BuildMenu and
// BuildGame recognise the dark look by comparing its background with 0x0B0F1A, so a change to that
// colour has to be made in all three places.
Look LookOf(const std::string& scene) {
    const bool dark = scene.find("VorovaRedur") != std::string::npos;
    if (dark)
        return {TamberlyMode::PaintsPlayer(scene),
                Rgb(0x141A28),
                Rgb(0x232B3D),
                Rgb(0x3D4A63),
                Rgb(0x5B6E8C),
                Rgb(0x0B0F1A)};
    return {false, Rgb(0xA8DDA0), Rgb(0x6FA868), Rgb(0x8C6B4A), Rgb(0xE85D75), Rgb(0x9ED8F5)};
}

void BuildFloor(const Look& look) {
    GameObject* floor = GameObject::Create("Floor");
    // The ground is 11 wide and 22 long, which leaves room beyond the spawn depth of 7 and the
    // enemy balls' end at -6.5.
    ArcadeMesh::Create("Ground", floor->GetTransform(), Engine::Mesh::Plane(2.0f * kFloorHalfWidth, 22.0f, 1, 4),
                       ArcadeMesh::Part(look.floor, false));
    // Each rail is centred on a floor edge, and its y of 0.3 is half its height, which stands it
    // on the floor.
    for (const float x : {-kFloorHalfWidth, kFloorHalfWidth}) {
        ArcadeMesh::Create(x < 0.0f ? "RailLeft" : "RailRight", floor->GetTransform(),
                           Engine::Mesh::Box({0.3f, 0.6f, 22.0f}), ArcadeMesh::Part(look.rail, false))
            ->GetTransform()
            ->SetPosition({x, 0.3f, 0.0f});
    }
}

Engine::Camera* EyeCamera(const std::string& name, float x, Engine::Rect viewport, Color background) {
    Engine::Camera* camera =
        ArcadeMesh::Perspective(name, kCameraAt + Vector3{x, 0.0f, 0.0f}, 90.0f, kFieldOfView, background);
    // The viewport is in fractions of the screen: {0.5, 0, 0.5, 1} is the right half at full
    // height.
    camera->SetViewportRect(viewport);
    return camera;
}

void BuildCameras(const std::string& scene, Color background) {
    Engine::Camera* main = ArcadeMesh::MainCamera(kCameraAt, 90.0f, kFieldOfView, background);
    if (!TamberlyMode::IsSplitScreen(scene)) return;
    // The full-screen camera only turns the pointer into a floor point; each eye draws its own half.
    main->SetCullingMask(0);
    // An empty culling mask stops the drawing but not the clearing, so clearing is turned off too;
    // otherwise this camera could still wipe the screen with its background.
    main->ClearFlags = Engine::CameraClearFlags::Nothing;
    main->SetDepth(-1.0f);
    EyeCamera("LCamera", -kEyeOffset, {0.0f, 0.0f, 0.5f, 1.0f}, background);
    EyeCamera("RCamera", kEyeOffset, {0.5f, 0.0f, 0.5f, 1.0f}, background);
}

// A wall across the floor from x `from` to `to`, at depth `z` within its piece.
void Wall(Transform* piece, float from, float to, float z, const std::shared_ptr<Engine::Material>& material) {
    // The end `to` must lie right of `from`, or the box gets no width. For MazeGapLeft the left
    // wall runs from -6.5 to -3.0, giving a width of 3.5 and a centre at -4.75.
    const float width = to - from;
    GameObject* wall =
        ArcadeMesh::Create(Player::kMazeWall, piece, Engine::Mesh::Box({width, kWallHeight, kWallDepth}), material);
    wall->GetTransform()->SetLocalPosition({(from + to) / 2.0f, 0.0f, z});
    // Same size as the mesh, so contact begins where the wall is seen. The body sits on the
    // piece's root, not on each wall.
    wall->AddComponent<Engine::BoxCollider>()->SetSize({width, kWallHeight, kWallDepth});
}

// What travels is moved by code and carries a kinematic body, so the world keeps testing it against the ball even while
// the ball rests under a still finger.
void Kinematic(GameObject* go) {
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

// One maze piece: rows of wall, each with a gap (from, to) the ball fits through.
GameObject* Maze(const std::string& name, Transform* templates, std::initializer_list<std::pair<float, float>> gaps,
                 const Look& look) {
    GameObject* root = GameObject::Create(name, templates);
    // Matters to the template only: SpawnMaze gives each clone its own point at this same height
    // and depth, with a random x.
    root->GetTransform()->SetPosition({0.0f, 0.5f, 7.0f});
    root->AddComponent<TamberlyGlobalObjectMover>();
    Kinematic(root);
    auto material = ArcadeMesh::Part(look.wall, false);
    // Rows are stacked away from the player, 2.5 apart. With walls 0.4 deep, that leaves 2.1 of
    // free depth between two rows for the ball to cross over.
    float z = 0.0f;
    for (const auto& [from, to] : gaps) {
        // The outer ends overrun the floor by 1 because SpawnMaze shifts a piece sideways by up to
        // 1. A piece moved right by 1 still has its left end at -5.5, so no way opens around it.
        Wall(root->GetTransform(), -kFloorHalfWidth - 1.0f, from, z, material);
        Wall(root->GetTransform(), to, kFloorHalfWidth + 1.0f, z, material);
        z += 2.5f;
    }
    return root;
}

GameObject* EnemyBall(Transform* templates, const Look& look) {
    GameObject* ball = ArcadeMesh::Create("EnemyBall", templates, Engine::Mesh::Sphere(0.3f, 16, 12),
                                          ArcadeMesh::Part(look.enemy, false));
    ball->GetTransform()->SetPosition({0.0f, 0.5f, 7.0f});
    // Matches the mesh radius. SpawnEnemyBall later changes the x and z scale of each clone, not
    // this radius.
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    Kinematic(ball);
    ball->AddComponent<TamberlyEnemyBallController>();
    return ball;
}

GameObject* Ball(const Look& look, bool inGame) {
    GameObject* ball = ArcadeMesh::Create("Player", nullptr, Engine::Mesh::Sphere(kBallRadius, 24, 16),
                                          ArcadeMesh::Part(Rgb(0xFFD166), look.paintsPlayer));
    ball->GetTransform()->SetPosition(kBallStart);
    // The menu's ball is only scenery, so it stays a bare mesh without body or collider.
    if (!inGame) return ball;
    // Walls and enemy balls have no body, so the ball carries a dynamic one for their contacts to report; it moves
    // only by code, so the solver may not push it.
    auto* body = ball->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(kBallRadius);
    return ball;
}

void BuildGameUi(const std::string& scene, const SceneArt& art, Game* game, Player* player, bool dark) {
    const bool vr = TamberlyMode::IsSplitScreen(scene);
    const SceneUi::ButtonLook button = ArcadeDialogs::Button(art);
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    GameObject* play = UiKit::Stretched("GamePanel", canvas);
    // The running score belongs to the player component, while the final and best scores further
    // down go to the game controller.
    player->scoreTextDynamic =
        UiKit::AddText(UiKit::Rect("Score", play->GetTransform(), {0.5f, 1.0f}, {400.0f, 140.0f}, {0.0f, -110.0f}), "0",
                       90, dark ? Color::white : kInk);
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    Engine::Button* pauseButton = SceneUi::Button("BtnPause", play->GetTransform(), "暂停", {}, ScenePalette::Blue,
                                                  small, UiKit::Call(game, &Game::PauseGame));
    Engine::RectTransform* rect = UiKit::RectOf(pauseButton);
    // Both anchors go to the top right corner before the position is set, because that position is
    // measured from the anchors: 130 to the left and 110 down.
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetAnchoredPosition({-130.0f, -110.0f});

    const SceneUi::Dialog paused = ArcadeDialogs::Make("PausePanel", canvas, art);
    UiKit::Label("Title", paused.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    // The callback holds a handle instead of a raw pointer, so a toggle that fires after the
    // controller is gone does nothing.
    game->ToggleMusic = SceneUi::LabelledToggle("MusicToggle", paused.Box, "音乐", {0.0f, 190.0f}, {}, true,
                                                [h = Engine::Handle<Game>(game)](Engine::Toggle*) {
                                                    if (Game* g = h.Get()) g->ButtonAudio();
                                                });
    // A split-screen run has no menu of its own and starts again by itself.
    if (vr) {
        ArcadeDialogs::PauseButtons(paused.Box, game, art, &Game::UnPauseGame);
    } else {
        ArcadeDialogs::PauseButtons(paused.Box, game, art, &Game::UnPauseGame, &Game::ClickOnRestartButton,
                                    &Game::ClickOnMenuButton);
    }
    // The controller's Awake hides this panel through the field and skips an empty one, so the
    // field has to be filled before Awake runs. The same goes for gameOverPlane below.
    game->pausePlane = paused.Panel;

    const ArcadeDialogs::Over over = ArcadeDialogs::GameOver(canvas, art, "Score");
    game->scoreText = over.Score;
    game->bestScoreText = over.Best;
    if (vr) {
        // A split-screen run starts again by itself.
        UiKit::Label("Hint", over.Dialog.Box, "稍后自动重新开始", 44, kInk, {700.0f, 90.0f}, {0.0f, -200.0f});
    } else {
        ArcadeDialogs::OverButtons(over.Dialog.Box, game, art, &Game::ClickOnRestartButton, &Game::ClickOnMenuButton);
    }
    game->gameOverPlane = over.Dialog.Panel;
}

}  // namespace

void DiviriZozazedSceneBuilder::BuildMenu(Engine::Scene& scene) {
    const SceneArt art(scene);
    const Look look = LookOf(scene.Name());
    BuildCameras(scene.Name(), look.background);
    BuildFloor(look);
    Ball(look, false);

    GameObject* managers = GameObject::Create("MenuManager");
    auto* menu = managers->AddComponent<TamberlyMenuManager>();
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    menu->audioSource = source;
    menu->menuTap = art.Sound("menuTap", 660.0f);

    const SceneUi::ButtonLook button = ArcadeDialogs::Button(art);
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    // The title and the hint lie directly on the background, so the dark look needs white text.
    const Color ink = look.background == Rgb(0x0B0F1A) ? Color::white : kInk;
    UiKit::Label("Title", canvas, TitleOf(scene.Name()), 110, ink, {900.0f, 180.0f}, {0.0f, 640.0f});
    UiKit::Label("Hint", canvas, "手指拖动小球：迷宫模式穿过迷宫，生存模式接住每一个来球", 44, ink, {900.0f, 160.0f},
                 {0.0f, 480.0f});
    SceneUi::Actions<TamberlyMenuManager>(
        canvas, menu, button,
        {{"BtnEscape", "迷宫模式", {0.0f, -420.0f}, ScenePalette::Orange, &TamberlyMenuManager::ClickOnEscapeButton},
         {"BtnSurvival",
          "生存模式",
          {0.0f, -600.0f},
          ScenePalette::Blue,
          &TamberlyMenuManager::ClickOnSurvivalButton}});
}

void DiviriZozazedSceneBuilder::BuildGame(Engine::Scene& scene) {
    const SceneArt art(scene);
    const std::string& name = scene.Name();
    const Look look = LookOf(name);
    BuildCameras(name, look.background);
    BuildFloor(look);

    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before any template is added, so the movers and enemy-ball scripts on the
    // templates do not run. The spawners pass no parent, so their clones are not held inactive by
    // this root.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();

    GameObject* ball = Ball(look, true);
    auto* player = ball->AddComponent<Player>();

    GameObject* managers = GameObject::Create("GameController");
    auto* game = managers->AddComponent<Game>();
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    game->audioSource = source;
    game->levelAdvanceSfx = art.Sound("levelAdvance", 1047.0f);
    game->gameoverSfx = art.Sound("gameOver", 220.0f);
    game->player = ball;
    game->maze.emplace_back(Maze("MazeGapLeft", templates, {{-3.0f, -1.5f}}, look));
    game->maze.emplace_back(Maze("MazeGapRight", templates, {{1.5f, 3.0f}}, look));
    // The first gap is centred at x -2.45 and the second at 2.45, so the ball has to move 4.9
    // sideways between the rows.
    game->maze.emplace_back(Maze("MazeZigzag", templates, {{-3.2f, -1.7f}, {1.7f, 3.2f}}, look));
    // With a single entry, PickTemplate can only choose this one.
    game->EnemyBall.emplace_back(EnemyBall(templates, look));

    BuildGameUi(name, art, game, player, look.background == Rgb(0x0B0F1A));
}
