/*
 * Builds the menu and the game scene of the tap-to-fly game in code: camera, sky, flyer, obstacles
 * and panels. BuildGame makes the manager, fills it with inactive obstacle templates, sprites and
 * the flyer, and leaves BuildGameUi to connect texts and buttons to both components. The parts
 * then meet through what is set here: the tag "Finish" marks what ends a run, and the name "Star"
 * marks a point. Fields are filled after the components are added, so the wiring counts on Start
 * running later. The scene's name picks title, colours and split screen.
 */
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudMovement.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudPlayerControl.h"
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
using Game = RorozaRarudGameManager;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kShade = Rgb(0x000000, 0.45f);
constexpr float kCameraSize = 5.0f;
constexpr int kSkyOrder = -100;
constexpr int kSceneryOrder = -50;
constexpr int kObstacleOrder = 1;
constexpr int kGroundOrder = 3;
constexpr int kFlyerOrder = 5;

// The course: obstacles enter at the right edge and leave at the left, the flyer keeps its column, the ground is
// lethal and so is the sky above the view.
constexpr float kEnterX = 3.4f;
constexpr float kLeaveX = -3.6f;
// At the manager's default of one spawn per 1.5 s, neighbours are 3 units apart, and each takes
// 3.5 s from kEnterX to kLeaveX.
constexpr float kObstacleSpeed = 2.0f;
constexpr float kPipeWidth = 0.9f;
// Long enough for the extreme gaps: with gapY at -2.4 the upper pipe spans -1.1 to 6.9, past the
// view's top at 5.
constexpr float kPipeLength = 8.0f;
constexpr float kGap = 2.6f;
constexpr float kGroundY = -4.6f;
constexpr float kFlyerX = -1.0f;
constexpr Vector2 kFlyerSize{0.8f, 0.6f};
constexpr float kFlyerGravity = 2.5f;

bool Painted(const std::string& scene) {
    return scene.find(Game::kPaintedWord) != std::string::npos;
}

// Tests the words in the same order as ModeOf, so title and stored keys follow the same mode; a
// name with neither word gets the third title.
const char* TitleOf(const std::string& scene) {
    if (scene.find("RorozaRarud") != std::string::npos) return "小鸟飞飞";
    if (scene.find("ZuvuzAvivar") != std::string::npos) return "勇敢飞翔";
    return "红绿飞行";
}

// Triggers report contact without pushing back, so the flyer passes through a pipe and
// OnTriggerEnter2D decides what the contact means.
void AddTrigger(GameObject* go, Vector2 size, Vector2 offset = {}) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
}

// The start value matters only to objects without the "Finish" tag, which wrap to it; a tagged one
// is destroyed at the end value instead.
GameObject* Mover(GameObject* go, float speed, float start, float end) {
    auto* move = go->AddComponent<RorozaRarudMovement>();
    move->speed = speed;
    move->start = start;
    move->end = end;
    return go;
}

void BuildSky(const SceneArt& art, bool dark) {
    const Color sky = dark ? Rgb(0x0B0F1A) : Rgb(0xBFE6FF);
    // Wide enough for either half of a split screen held sideways.
    const float width = 2.5f * kCameraSize;
    GameObject* back = ArcadeSprite::Create(
        "Sky", nullptr, art.World(dark ? "SkyGlasses" : "Sky", {width, 2.0f * kCameraSize}, sky), kSkyOrder);
    back->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
    if (dark) return;
    // Clouds loop slowly behind the course.
    auto cloud = art.World("Cloud", {1.6f, 0.8f}, Color::white);
    const float heights[] = {3.2f, 1.0f, -1.6f};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = ArcadeSprite::Create("Cloud" + std::to_string(i), nullptr, cloud, kSceneryOrder);
        // The clouds begin at x -2, 0.2 and 2.4, and at 0.5 units per second each needs 14 s for
        // the 7 units of a full loop.
        go->GetTransform()->SetPosition({-2.0f + 2.2f * static_cast<float>(i), heights[i], 0.0f});
        Mover(go, 0.5f, kEnterX, kLeaveX);
    }
}

// One obstacle: a pipe from above and one from below with a gap at `gapY` and a star in the gap, travelling as one.
GameObject* Obstacle(int number, float gapY, Transform* parent, const SceneArt& art) {
    GameObject* root = GameObject::Create("Obstacle" + std::to_string(number), parent);
    // The root's tag is what RorozaRarudMovement tests, so the whole obstacle is destroyed at the
    // left edge and not sent back to the start.
    root->SetTag("Finish");
    root->GetTransform()->SetPosition({kEnterX, 0.0f, 0.0f});
    auto* body = root->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    Mover(root, kObstacleSpeed, kEnterX, kLeaveX);
    auto pipe = art.World("Pipe", {kPipeWidth, kPipeLength}, Rgb(0x5DBB63));
    // Distance from the gap's centre to a pipe's centre: 1.3 + 4 = 5.3, which puts the facing ends
    // exactly 2.6 apart.
    const float reach = kGap / 2.0f + kPipeLength / 2.0f;
    for (int side = 0; side < 2; ++side) {
        GameObject* go =
            ArcadeSprite::Create(side == 0 ? "PipeTop" : "PipeBottom", root->GetTransform(), pipe, kObstacleOrder);
        // The flyer checks the object whose collider it touched, so the root's tag alone would not
        // make a pipe lethal.
        go->SetTag("Finish");
        go->GetTransform()->SetLocalPosition({0.0f, gapY + (side == 0 ? reach : -reach), 0.0f});
        if (side == 0) go->GetTransform()->SetLocalScale({1.0f, -1.0f, 1.0f});
        // The trigger is 0.81 wide against a drawn 0.9, so an overlap of up to 0.045 at either
        // side of a pipe is forgiven.
        AddTrigger(go, {kPipeWidth * 0.9f, kPipeLength});
    }
    // The child must keep this exact name, since the flyer counts only objects called "Star"; it
    // also stays untagged, so touching it is not a crash.
    GameObject* star = ArcadeSprite::Create("Star", root->GetTransform(),
                                            art.World("Star", {0.6f, 0.6f}, Rgb(0xFFD166)), kObstacleOrder);
    star->GetTransform()->SetLocalPosition({0.0f, gapY, 0.0f});
    AddTrigger(star, {0.6f, 0.6f});
    return root;
}

SceneUi::Dialog MakeDialog(const char* name, Transform* ui, const SceneArt& art, Vector2 size) {
    return SceneUi::MakeDialog(name, ui, size, {},
                               {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")});
}

void BuildGameUi(const std::string& scene, const SceneArt& art, Game* game, RorozaRarudPlayerControl* flyer) {
    const bool vr = Game::IsSplitScreen(scene);
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    const Color hud = Painted(scene) ? Color::white : kInk;
    GameObject* play = UiKit::Stretched("GamePanel", canvas);
    flyer->moneyAmoutText = UiKit::AddText(
        UiKit::Rect("ScoreText", play->GetTransform(), {0.5f, 1.0f}, {300.0f, 140.0f}, {0.0f, -110.0f}), "0", 96, hud);

    const SceneUi::Dialog pause = MakeDialog("PausePanel", canvas, art, {800.0f, 1000.0f});
    pause.Panel->SetActive(false);
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    // The click handlers hold handles and test them, so a click after an object is gone does
    // nothing to it.
    Engine::Button* pauseButton =
        SceneUi::Button("BtnPause", play->GetTransform(), "暂停", {}, ScenePalette::Blue, small,
                        [h = Engine::Handle<Game>(game), panel = Engine::Handle<GameObject>(pause.Panel)] {
                            if (Game* g = h.Get()) g->Pause();
                            if (GameObject* p = panel.Get()) p->SetActive(true);
                        });
    Engine::RectTransform* rect = UiKit::RectOf(pauseButton);
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetAnchoredPosition({-130.0f, -110.0f});

    UiKit::Label("Title", pause.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    game->ToggleMusic = SceneUi::LabelledToggle("MusicToggle", pause.Box, "音乐", {0.0f, 180.0f}, {}, true,
                                                [h = Engine::Handle<Game>(game)](Engine::Toggle*) {
                                                    if (Game* g = h.Get()) g->ButtonMusic();
                                                });
    SceneUi::Button("BtnResume", pause.Box, "继续游戏", {0.0f, 0.0f}, ScenePalette::Blue, button,
                    [h = Engine::Handle<Game>(game), panel = Engine::Handle<GameObject>(pause.Panel)] {
                        if (GameObject* p = panel.Get()) p->SetActive(false);
                        if (Game* g = h.Get()) g->Resume();
                    });
    SceneUi::Button("BtnRestart", pause.Box, "重新开始", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    UiKit::Call(game, &Game::RestartGame));
    // A split-screen scene has no menu of its own to go back to.
    if (!vr) {
        SceneUi::Button("BtnMenu", pause.Box, "返回菜单", {0.0f, -360.0f}, ScenePalette::Green, button,
                        UiKit::Call(game, &Game::Menu));
    }

    const SceneUi::Dialog over = MakeDialog("GameOver", canvas, art, {800.0f, 1000.0f});
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreTitle", over.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    flyer->CurrentScore =
        UiKit::Label("CurrentScore", over.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    flyer->BestScore = UiKit::Label("BestScore", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    SceneUi::Button("BtnRestart", over.Box, "再玩一次", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    UiKit::Call(game, &Game::RestartGame));
    // The manager reloads a split-screen scene 4 s after the panel opens, so a hint takes the
    // place of the menu button.
    if (vr) {
        UiKit::Label("Hint", over.Box, "稍后自动重新开始", 44, kInk, {700.0f, 90.0f}, {0.0f, -360.0f});
    } else {
        SceneUi::Button("BtnMenu", over.Box, "返回菜单", {0.0f, -360.0f}, ScenePalette::Green, button,
                        UiKit::Call(game, &Game::Menu));
    }
    // Hidden until GameOver activates it, about 1 s after the crash, with the score texts already
    // filled in.
    over.Panel->SetActive(false);
    game->imageOver = over.Panel;
}

}  // namespace

void ZuvuzAvivarSceneBuilder::BuildMenu(Engine::Scene& scene) {
    const SceneArt art(scene);
    const bool dark = Painted(scene.Name());
    ArcadeCamera::Make(kCameraSize, dark ? Rgb(0x0B0F1A) : Rgb(0xBFE6FF));
    BuildSky(art, dark);
    auto flyer = art.World("Flyer1", {1.6f, 1.2f}, Rgb(0xFFD166));
    ArcadeSprite::Create("Flyer", nullptr, flyer, kFlyerOrder)->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});

    // Here the manager has no Player and no Obstacles, so Start only notes the scene name and
    // Update returns at once; it is present for the start button's Play.
    auto* game = GameObject::Create("GameManager")->AddComponent<Game>();
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    const Color ink = dark ? Color::white : kInk;
    UiKit::Label("Title", canvas, TitleOf(scene.Name()), 110, ink, {900.0f, 180.0f}, {0.0f, 620.0f});
    UiKit::Label("Hint", canvas, "点击屏幕让小鸟飞起来，穿过管子，收集星星", 44, ink, {900.0f, 160.0f}, {0.0f, 460.0f});
    SceneUi::Button("BtnStart", canvas, "开始游戏", {0.0f, -520.0f}, ScenePalette::Orange, button,
                    UiKit::Call(game, &Game::Play));
}

void ZuvuzAvivarSceneBuilder::BuildGame(Engine::Scene& scene) {
    const SceneArt art(scene);
    const std::string& name = scene.Name();
    const bool painted = Painted(name);
    Engine::Camera* camera = ArcadeCamera::Make(kCameraSize, painted ? Rgb(0x0B0F1A) : Rgb(0xBFE6FF));
    if (Game::IsSplitScreen(name)) {
        // One view for each eye, side by side.
        camera->SetViewportRect({0.0f, 0.0f, 0.5f, 1.0f});
        GameObject* right = GameObject::Create("Camera Right");
        right->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* second = right->AddComponent<Engine::Camera>();
        second->SetOrthographic(true);
        second->SetOrthographicSize(kCameraSize);
        second->ClearFlags = Engine::CameraClearFlags::SolidColor;
        second->BackgroundColor = camera->BackgroundColor;
        second->SetViewportRect({0.5f, 0.0f, 0.5f, 1.0f});
    }
    BuildSky(art, painted);

    auto* game = GameObject::Create("GameManager")->AddComponent<Game>();
    GameObject* templates = GameObject::Create("Templates");
    // Under an inactive parent the templates neither move nor hit anything, so each keeps its
    // place at kEnterX, where the manager puts its copies.
    templates->SetActive(false);
    for (int i = 0; i < Game::kObstacleCount; ++i) {
        // Spreads the gap centres evenly from -2.4 to 2.4, about 0.69 apart; the fourth lies at
        // about -0.34. The count must be above 1, or this divides by zero.
        const float gapY = -2.4f + 4.8f * static_cast<float>(i) / static_cast<float>(Game::kObstacleCount - 1);
        game->Obstacles.emplace_back(Obstacle(i + 1, gapY, templates->GetTransform(), art));
    }

    // The lethal edges: the ground (which also scrolls) and the sky above the view.
    const float width = 2.0f * kCameraSize * 1080.0f / 1920.0f;
    auto groundTile = art.World("Ground", {width, 0.8f}, Rgb(0xC8A27A));
    for (int i = 0; i < 2; ++i) {
        GameObject* tile = ArcadeSprite::Create("Ground" + std::to_string(i), nullptr, groundTile, kGroundOrder);
        tile->GetTransform()->SetPosition({width * static_cast<float>(i), kGroundY, 0.0f});
        // Two tiles one width apart wrap from -5.625 to 5.625, so the one that leaves on the left
        // lines up again behind the other. They carry no "Finish" tag, or they would be destroyed
        // there.
        Mover(tile, kObstacleSpeed, width, -width);
    }
    for (const auto& [edge, y] : {std::pair{"GroundEdge", kGroundY}, std::pair{"SkyEdge", kCameraSize + 0.6f}}) {
        GameObject* go = GameObject::Create(edge);
        go->SetTag("Finish");
        go->GetTransform()->SetPosition({0.0f, y, 0.0f});
        // The ground box's top is at -4.2 and the sky box's bottom at 5.2, so the flyer's trigger,
        // 0.42 high, touches them with its centre near -3.99 or 4.99.
        AddTrigger(go, {2.0f * width, 0.8f});
    }

    game->SpritePlayer1 = art.World("Flyer1", kFlyerSize, Rgb(0xFFD166));
    game->SpritePlayer2 = art.World("Flyer2", kFlyerSize, Rgb(0xFFD166));
    game->SpritePlayer3 = art.World("Flyer3", kFlyerSize, Rgb(0xB0B0B0));
    // The swap comes before the player is created, so its first sprite is already the silhouette
    // that the manager's colour is applied to.
    if (painted) {
        game->SpritePlayer1 = SceneArt::Silhouette(game->SpritePlayer1);
        game->SpritePlayer2 = SceneArt::Silhouette(game->SpritePlayer2);
        game->SpritePlayer3 = SceneArt::Silhouette(game->SpritePlayer3);
    }
    GameObject* player = ArcadeSprite::Create("Player", nullptr, game->SpritePlayer1, kFlyerOrder);
    player->GetTransform()->SetPosition({kFlyerX, 0.0f, 0.0f});
    auto* body = player->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // Heavier than the world's gravity: a flap lifts the flyer about one unit, well inside a gap.
    body->SetGravityScale(kFlyerGravity);
    // The trigger is 0.56 by 0.42 against a picture of 0.8 by 0.6, so an overlap at the sprite's
    // rim alone does not end the run.
    AddTrigger(player, {kFlyerSize.x * 0.7f, kFlyerSize.y * 0.7f});
    auto* source = player->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(art.Sound("star", 1320.0f));
    auto* flyer = player->AddComponent<RorozaRarudPlayerControl>();
    flyer->rb = body;
    flyer->audioSource = source;
    flyer->Fly = art.Sound("flap", 520.0f);
    flyer->gameManager = game;
    game->Player = player;

    BuildGameUi(name, art, game, flyer);
}
