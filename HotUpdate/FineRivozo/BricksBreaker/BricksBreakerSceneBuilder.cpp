/*
 * Assembles the whole game scene in code: camera, backdrop, walls, hidden templates, paddle,
 * manager and panels. The scene's name selects both the colour mode and the theme, and the small
 * Make and Add helpers turn them into objects. Order matters: components that look up their
 * neighbours are added after them, and the manager exists before the panels because their buttons
 * call its methods. Build finally hands the manager its walls, templates and panels, from which
 * the game is run.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Physics2D/PhysicsMaterial2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBall.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBricktrigger.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerLayout.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerPlayer.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Layout = BricksBreakerLayout;
using Manager = BricksBreakerGameManager;

using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kButton = ScenePalette::Blue;
constexpr Color kButtonWarm = ScenePalette::Orange;
constexpr Color kButtonSoft = ScenePalette::Green;
// The game's own dim behind its dialogs: in the coloured modes it lies over the painted ball and paddle, so it stays
// what the game has always shown.
constexpr Color kShade = Rgb(0x000000, 0.45f);

// Sorting orders, back to front.
constexpr int kBackgroundOrder = -100;
constexpr int kWallOrder = 0;
constexpr int kBrickOrder = 1;
constexpr int kShotOrder = 2;
constexpr int kDropOrder = 3;
constexpr int kPaddleOrder = 4;
constexpr int kBallOrder = 5;

// The sprite is taken by value and moved on, so a caller can pass a shared one and keep its own
// reference for the next object.
Engine::SpriteRenderer* AddSprite(GameObject* go, std::shared_ptr<Engine::Sprite> sprite, Color color, int order) {
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Play on awake is switched off so that the clip sounds only when code calls Play, not when a copy
// of a template appears.
Engine::AudioSource* AddSound(GameObject* go, std::shared_ptr<Engine::AudioClip> clip) {
    auto* audio = go->AddComponent<Engine::AudioSource>();
    audio->SetPlayOnAwake(false);
    audio->SetClip(std::move(clip));
    return audio;
}

// Without gravity or rotation, a body moves only by the velocity it is given, by collisions if it
// is dynamic, or by being placed directly.
Engine::Rigidbody2D* AddMoverBody(GameObject* go, Engine::RigidbodyType2D type) {
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(0.0f);
    body->SetFreezeRotation(true);
    return body;
}

// The length always runs along the box's own x axis. An upright wall is turned by 90 degrees, so
// the 9.2 long side walls reach from y = -4.6 to 4.6.
GameObject* MakeWall(const char* name, Vector2 center, bool upright, float length,
                     const std::shared_ptr<Engine::Sprite>& sprite, Color color) {
    GameObject* wall = GameObject::Create(name);
    wall->GetTransform()->SetPosition(Engine::ToVector3(center));
    // Side walls lie turned, so the box's height is the wall's thickness on every wall.
    if (upright) wall->GetTransform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    const Vector2 size{length, Layout::kWallThickness};
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    Engine::SpriteRenderer* renderer = AddSprite(wall, sprite, color, kWallOrder);
    // Sliced drawing lets the sprite take the wall's size directly. The transform's scale stays at
    // 1, so the box size remains in world units.
    renderer->DrawMode = Engine::SpriteDrawMode::Sliced;
    renderer->SetSize(size);
    return wall;
}

// Builds one level as a tree of pieces under a single root, so a whole level can be copied at
// once. The grid is read through the same PieceAt that PieceCount uses, so the two always agree on
// the number of pieces.
GameObject* MakeLevel(int level, Transform* parent, const std::shared_ptr<Engine::Sprite>& brick,
                      const std::shared_ptr<Engine::Sprite>& bridge) {
    GameObject* root = GameObject::Create(level >= 2 ? "Level2" : "Level1", parent);
    const int rows = static_cast<int>(Layout::LevelRows(level).size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Layout::kColumns; ++c) {
            const Layout::Piece piece = Layout::PieceAt(level, r, c);
            // A gap creates nothing but still uses up its column, so the pieces after it keep
            // their places.
            if (piece == Layout::Piece::None) continue;
            const bool isBridge = piece == Layout::Piece::Bridge;
            // The row and column make the names unique within a level: the first bridge of level 1
            // is "bridge_1_2".
            const std::string name =
                std::string(isBridge ? "bridge" : "brick") + "_" + std::to_string(r) + "_" + std::to_string(c);
            GameObject* go = GameObject::Create(name, root->GetTransform());
            // The positions are local to the level root, so they match the layout's world
            // coordinates only while the root and its parents stay unmoved and unscaled.
            go->GetTransform()->SetLocalPosition(Engine::ToVector3(Layout::PiecePosition(r, c)));
            AddSprite(go, isBridge ? bridge : brick, isBridge ? Layout::BridgeColor() : Layout::RowColor(r),
                      kBrickOrder);
            go->AddComponent<Engine::BoxCollider2D>()->SetSize(Layout::kBrickSize);
            go->AddComponent<BricksBreakerBricktrigger>();
        }
    }
    return root;
}

// Builds the main and the extra ball alike except for the name and the isMainGame flag.
GameObject* MakeBall(const char* name, Transform* parent, const std::shared_ptr<Engine::Sprite>& sprite,
                     const std::shared_ptr<Engine::AudioClip>& hit,
                     const std::shared_ptr<Engine::PhysicsMaterial2D>& bouncy, bool isMain) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetLocalScale({BricksBreakerBall::kScale, BricksBreakerBall::kScale, 1.0f});
    AddSprite(go, sprite, Rgb(0xFF7043), kBallOrder);
    AddMoverBody(go, Engine::RigidbodyType2D::Dynamic);
    auto* circle = go->AddComponent<Engine::CircleCollider2D>();
    // The radius is in local units, so it follows the ball's scale: 0.5 at scale 0.2 is 0.1 in the
    // world, and the big-ball bonus at 0.6 makes it 0.3.
    circle->SetRadius(Layout::kBallLocalDiameter * 0.5f);
    circle->SetSharedMaterial(bouncy);
    AddSound(go, hit);
    go->AddComponent<BricksBreakerBall>()->isMainGame = isMain;
    return go;
}

// Makes both the laser shot and the pick-ups. As triggers they report contacts without pushing
// anything, and as kinematic bodies they keep the velocity they are given. The velocity is left to
// the caller, because shots go up and pick-ups come down.
GameObject* MakeFaller(const char* name, Transform* parent, const std::shared_ptr<Engine::Sprite>& sprite, Vector2 size,
                       Color color, int order) {
    GameObject* go = GameObject::Create(name, parent);
    AddSprite(go, sprite, color, order);
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    AddMoverBody(go, Engine::RigidbodyType2D::Kinematic);
    return go;
}

// Name is more than a label: the paddle searches for these words in the object it touches, so a
// renamed entry would no longer have an effect unless the paddle's check changes with it.
struct DropKind {
    const char* Name;
    const char* Asset;
    unsigned PlainColor;
};

// In the order the drop draw numbers them (0 to 7).
const DropKind kDrops[] = {
    {"ballsbrick", "DropBalls", 0x81D4FA}, {"laserbrick", "DropLaser", 0xFF8A80}, {"slowbrick", "DropSlow", 0xA5D6A7},
    {"fastbrick", "DropFast", 0xFFB74D},   {"expand", "DropExpand", 0x9FA8DA},    {"shrink", "DropShrink", 0xCE93D8},
    {"death", "DropDeath", 0x90A4AE},      {"bigball", "DropBigBall", 0xFFE082},
};

SceneUi::Dialog MakeDialog(const char* name, Transform* ui, const std::shared_ptr<Engine::Sprite>& look, Vector2 size) {
    return SceneUi::MakeDialog(name, ui, size, {}, {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = look});
}

void BuildUi(const SceneArt& art, Manager* manager, const Layout::Theme& theme, bool darkGround) {
    auto look = art.Ui("PanelBox");
    // Shared by the large dialog buttons; the pause button in the top bar takes a copy and changes
    // only the size.
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    Engine::Canvas* canvas = UiKit::ScreenCanvas("UICanvas");
    Transform* ui = canvas->GetTransform();

    const SceneUi::Dialog start = MakeDialog("StartUI", ui, look, {860.0f, 760.0f});
    UiKit::Label("Title", start.Box, theme.Title, 120, kInk, {800.0f, 180.0f}, {0.0f, 220.0f});
    UiKit::Label("Hint", start.Box, theme.Hint, 44, kInk, {780.0f, 160.0f}, {0.0f, 40.0f});
    SceneUi::Actions<Manager>(start.Box, manager, button,
                              {{"BtnStart", "开始游戏", {0.0f, -200.0f}, kButtonWarm, &Manager::OnClickPlaying}});

    GameObject* game = UiKit::Stretched("GameUI", ui);
    // The bar hangs from the top centre of the screen. It is 150 high, so an offset of -75, half
    // its height, puts its upper edge on the screen's edge.
    GameObject* bar = UiKit::Rect("TopBar", game->GetTransform(), {0.5f, 1.0f}, {1080.0f, 150.0f}, {0.0f, -75.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.8f), false);
    Transform* barT = bar->GetTransform();
    UiKit::Label("ScoreLabel", barT, "得分", 40, kInk, {120.0f, 60.0f}, {-440.0f, 0.0f});
    // The value texts are stored in the manager, while the fixed captions beside them are not
    // kept. The strings given here are what shows until a value text is changed.
    manager->GameScoreText = UiKit::Label("GameScoreText", barT, "0", 52, kInk, {200.0f, 80.0f}, {-290.0f, 0.0f});
    UiKit::Label("TimeLabel", barT, "时间", 40, kInk, {120.0f, 60.0f}, {-110.0f, 0.0f});
    manager->TimeText = UiKit::Label("TimeText", barT, "90", 52, kInk, {140.0f, 80.0f}, {10.0f, 0.0f});
    manager->LevelText = UiKit::Label("LevelText", barT, "第1关", 44, kInk, {180.0f, 80.0f}, {190.0f, 0.0f});
    SceneUi::ButtonLook small = button;
    // A height of 110 leaves 20 above and below inside the 150 high bar.
    small.Size = {170.0f, 110.0f};
    SceneUi::Actions<Manager>(barT, manager, small,
                              {{"BtnSetting", "暂停", {420.0f, 0.0f}, kButton, &Manager::OnClickSetting}});
    // This label lies straight on the game's ground with no panel behind it, so on the dark ground
    // it needs the light ink to be readable.
    Engine::Text* hint = UiKit::Label("TapHint", game->GetTransform(), "点击屏幕发球", 56,
                                      darkGround ? ScenePalette::LightInk : kInk, {800.0f, 120.0f}, {0.0f, -240.0f});
    manager->TapHint = hint->GetGameObject();

    const SceneUi::Dialog set = MakeDialog("SetPanel", ui, look, {800.0f, 1000.0f});
    UiKit::Label("Title", set.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    SceneUi::MusicToggle("MusicToggle", set.Box, {0.0f, 180.0f}, manager, &Manager::OnClickAudioToggle);
    // Rows 180 apart with buttons 140 high leave gaps of 40. Restart and home use the same
    // handlers and the same places as in the end dialog below.
    SceneUi::Actions<Manager>(set.Box, manager, button,
                              {{"BtnResume", "继续游戏", {0.0f, 0.0f}, kButton, &Manager::OnClickResume},
                               {"BtnRestart", "重新开始", {0.0f, -180.0f}, kButtonWarm, &Manager::OnClickRestart},
                               {"BtnHome", "返回首页", {0.0f, -360.0f}, kButtonSoft, &Manager::OnClickGoHome}});

    const SceneUi::Dialog end = MakeDialog("EndUI", ui, look, {800.0f, 1000.0f});
    UiKit::Label("Title", end.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreLabel", end.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    manager->OverUIScoreText =
        UiKit::Label("OverUIScoreText", end.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    // Starts empty, unlike the score above it, so no high score shows until a text is set.
    manager->OverUIHighScoreText =
        UiKit::Label("OverUIHighScoreText", end.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    SceneUi::Actions<Manager>(end.Box, manager, button,
                              {{"BtnRestart", "重新开始", {0.0f, -180.0f}, kButtonWarm, &Manager::OnClickRestart},
                               {"BtnHome", "返回首页", {0.0f, -360.0f}, kButtonSoft, &Manager::OnClickGoHome}});

    // A dialog's contents hang on its Box, but the manager is given the Panel.
    manager->StartUI = start.Panel;
    manager->GameUI = game;
    manager->SetPanel = set.Panel;
    manager->EndUI = end.Panel;
}

}  // namespace

// Fills the scene in dependency order. The scene name picks the mode and the theme separately, and
// a name the theme does not know gets the plain brick theme.
void BricksBreakerSceneBuilder::Build(Engine::Scene& scene) {
    const std::string& sceneName = scene.Name();
    const ArcadeMode mode = Manager::Modes().Pick(sceneName);
    const Layout::Theme theme = Layout::ThemeOf(sceneName);
    // Serves both as the camera's clear colour and as the colour passed along with the backdrop
    // picture, so the two match where they meet.
    const Color ground = Layout::BackgroundColor(mode.Coloured);

    // The camera first: the manager measures the screen through it when it is created.
    GameObject* cameraGo = GameObject::Create("Main Camera");
    // Camera::Main finds the camera by this tag, and the paddle uses that camera to turn pointer
    // positions into world positions.
    cameraGo->SetTag("MainCamera");
    // Ten units in front of the play plane at z = 0, which is the depth the paddle passes to
    // ScreenToWorldPoint.
    cameraGo->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraGo->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(Layout::kCameraSize);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = ground;
    cameraGo->AddComponent<Engine::AudioListener>();

    // Behind the walls; where the screen is wider than the picture the camera's ground colour shows.
    const std::string backdrop = mode.Coloured ? "BackgroundGlasses" : "Background";
    const SceneArt art(scene);
    if (art.HasPicture(backdrop)) {
        // The camera shows twice its half-height, 9 units. At 1080 to 1920 the picture is then 9 *
        // 0.5625 = 5.0625 units wide, a little more than the 4.8 units across the outer faces of
        // the side walls.
        const float height = 2.0f * Layout::kCameraSize;
        GameObject* background = GameObject::Create("Background");
        background->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
        AddSprite(background, art.World(backdrop, {height * 1080.0f / 1920.0f, height}, ground), Color::white,
                  kBackgroundOrder);
    }

    // A white 4 by 4 texture at 4 pixels per unit gives a one-unit sprite; each wall tints it and
    // sets its own size.
    auto wallSprite =
        Engine::Sprite::Create(Engine::Texture2D::Solid(4, 4, Color::white, "Wall"), {0, 0, 4, 4}, {0.5f, 0.5f}, 4.0f);
    const Color wallColor = mode.Coloured ? Rgb(0x5A6475) : Rgb(0x7FA7D9);
    // The walls are placed by their centres. With a thickness of 0.2 the inner faces are at -2.2
    // and 2.2, which leaves the field 4.4 wide.
    GameObject* left =
        MakeWall("left", {-Layout::kSideWallX, 0.0f}, true, Layout::kSideWallLength, wallSprite, wallColor);
    GameObject* right =
        MakeWall("right", {Layout::kSideWallX, 0.0f}, true, Layout::kSideWallLength, wallSprite, wallColor);
    GameObject* top = MakeWall("top", {0.0f, Layout::kTopWallY}, false, Layout::kEndWallLength, wallSprite, wallColor);
    // Its upper face is at -4.6 + 0.1 = -4.5, exactly the lower edge of the camera's view, so a
    // ball reaches it just as it leaves the screen.
    GameObject* bottom =
        MakeWall("bottom", {0.0f, Layout::kBottomWallY}, false, Layout::kEndWallLength, wallSprite, wallColor);

    auto hit = art.Sound("Hit", 880.0f);
    auto zap = art.Sound("Laser", 1320.0f);
    // No friction and full bounce let a ball rebound without losing speed. One material is shared
    // by both ball templates.
    auto bouncy = std::make_shared<Engine::PhysicsMaterial2D>("Bouncy", 0.0f, 1.0f);
    auto ballSprite = art.World("Ball", {Layout::kBallLocalDiameter, Layout::kBallLocalDiameter}, Color::white);

    // Copies are made from these; under a hidden root they take no part in play themselves.
    GameObject* templates = GameObject::Create("Templates");
    // Switched off before anything is hung on it, so the templates are inactive from the moment
    // they are created. Code that copies one has to leave the copy active, as the paddle does with
    // its shots.
    templates->SetActive(false);
    Transform* held = templates->GetTransform();
    auto brickSprite = art.World(theme.BrickAsset, Layout::kBrickSize, Color::white);
    auto bridgeSprite = art.World(theme.BridgeAsset, Layout::kBrickSize, Color::white);
    GameObject* level1 = MakeLevel(1, held, brickSprite, bridgeSprite);
    GameObject* level2 = MakeLevel(2, held, brickSprite, bridgeSprite);
    GameObject* mainBall = MakeBall("MainBall", held, ballSprite, hit, bouncy, true);
    GameObject* extraBall = MakeBall("Ball", held, ballSprite, hit, bouncy, false);
    // A new shot overlaps the paddle: it is centred at y = -2.8 and reaches down to -3.05, while
    // the paddle's top is at -2.845. Its name "laser" does not contain "laserbrick", so the paddle
    // does not take its own shot for a pick-up.
    GameObject* shot = MakeFaller("laser", held, art.World("LaserShot", Layout::kLaserLocalSize, Color::white),
                                  Layout::kLaserLocalSize, Rgb(0xFF5252), kShotOrder);
    std::vector<GameObject*> drops;
    for (const DropKind& kind : kDrops) {
        GameObject* drop = MakeFaller(kind.Name, held, art.World(kind.Asset, Layout::kDropSize, Color::white),
                                      Layout::kDropSize, Rgb(kind.PlainColor), kDropOrder);
        // At 2.5 units a second, a drop from the top brick row at y = 3.2 needs about 2.5 s to
        // reach the paddle at -2.95.
        drop->GetComponent<Engine::Rigidbody2D>()->SetVelocity({0.0f, -Layout::kDropFallSpeed});
        drops.push_back(drop);
    }

    // Active and outside the templates root, so balls created under it take part in play.
    GameObject* ballParent = GameObject::Create("BallParent");

    GameObject* paddle = GameObject::Create("Player");
    paddle->GetTransform()->SetPosition(Engine::ToVector3(Layout::kPaddlePosition));
    // The x scale sets the width: 4.0 * 0.35 is 1.4 units, against 1.8 when expanded and 1.0 when
    // shrunk. The y scale makes the paddle 0.21 high.
    paddle->GetTransform()->SetLocalScale({BricksBreakerPlayer::_normalSize, Layout::kPaddleScaleY, 1.0f});
    AddSprite(paddle, art.World("Paddle", Layout::kPaddleLocalSize, Color::white), Rgb(0x5C9DED), kPaddleOrder);
    paddle->AddComponent<Engine::BoxCollider2D>()->SetSize(Layout::kPaddleLocalSize);
    // Kinematic, so a ball bounces off the paddle without pushing it out of its line.
    AddMoverBody(paddle, Engine::RigidbodyType2D::Kinematic);
    AddSound(paddle, zap);
    // Added last on the paddle, because its Awake looks up the box and the audio source and
    // records the place and scale to reset to.
    auto* player = paddle->AddComponent<BricksBreakerPlayer>();
    player->ball = extraBall;
    player->laser = shot;

    GameObject* managerGo = GameObject::Create("GameManager");
    // Made in advance under the name the paddle looks for, so the paddle finds this holder and
    // does not create its own.
    GameObject::Create(BricksBreakerPlayer::kLaserParentName, managerGo->GetTransform());
    GameObject* dropParent = GameObject::Create("DropParent", managerGo->GetTransform());
    auto* manager = managerGo->AddComponent<Manager>();
    manager->level1 = level1;
    manager->level2 = level2;
    manager->audioClips = {hit, zap};
    manager->left = left;
    manager->right = right;
    manager->top = top;
    manager->bottom = bottom;
    // The indices follow the order of kDrops, so reordering that table without these lines would
    // hand the manager the wrong pick-ups. Here balls is the extra-ball pick-up, not a ball.
    manager->balls = drops[0];
    manager->laser = drops[1];
    manager->slow = drops[2];
    manager->fast = drops[3];
    manager->expand = drops[4];
    manager->shrink = drops[5];
    manager->death = drops[6];
    manager->bigball = drops[7];
    manager->ballParent = ballParent;
    manager->dropParent = dropParent;
    // This is the hidden template, not the ball in play; the paddle reads the live one from the
    // manager's MainBall.
    manager->mainBallTemplate = mainBall;
    manager->player = player;

    // Comes last because the buttons are bound to the manager and the texts and panels are stored
    // in it.
    BuildUi(art, manager, theme, mode.Coloured);
}
