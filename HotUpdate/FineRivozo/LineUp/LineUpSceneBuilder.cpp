/*
 * Assembles a line-up scene in code: camera, optional backdrop, an inactive block template, one
 * object carrying the managers, and the UI canvas. The mode picked from the scene's name decides
 * the ground colour, whether blocks become silhouettes and whether a second sprite set is loaded.
 * Build creates the managers before calling BuildUi, which binds buttons to their methods and
 * stores the panels and labels in their handles.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpGameManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpObstacle.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScoreManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Game = LineUpGameManager;
using Ui = LineUpUIManager;
using UiKit::Rgb;

// Half the visible height, so the view is 10 units tall.
constexpr float kCameraSize = 5.0f;
constexpr Vector2 kBlockSize{1.0f, 1.0f};
constexpr Color kInk = ScenePalette::Ink;
// The game's own dim behind its dialogs, over the painted blocks in the coloured modes.
constexpr Color kShade = Rgb(0x000000, 0.45f);
// The backdrop's order must stay below the blocks' order, or it would cover them.
constexpr int kBackgroundOrder = -100;
constexpr int kBlockOrder = 1;

// The block pictures of each set, and what a block looks like without its package.
const char* const kBlocks[] = {"BlockWood", "BlockStone", "BlockGrass"};
// A second set, loaded only for the mode that Build tests for before filling ObstacleSprites2.
const char* const kBlocks2[] = {"BrickRed", "BrickStriped"};
// Paired by index with kClipHz, so "gameover" goes with 220. The loading loop counts by this
// array, so a name added here needs a frequency added there.
const char* const kClips[] = {"button", "perfect", "sameColor", "wrongColor", "gameover"};
const float kClipHz[] = {660.0f, 1320.0f, 990.0f, 330.0f, 220.0f};

// The start dialog's title and hint of each scene.
const ArcadeSceneChoice<ArcadePanels::Texts> kTitles(
    {
        {ArcadeNameTest::Contains, LineUpScenes::kRedBlue, {"建筑专家", "戴上红蓝眼镜，把砖块一块块搭成桥"}},
        {ArcadeNameTest::Contains, LineUpScenes::kRedGreen, {"小鸟排排站", "戴上红绿眼镜，让小鸟的木桩排成一排"}},
    },
    {"搭桥", "方块上下滑动，点击屏幕让它停在前一块旁边"});

// Keeps the order of the names, so the sprite at index i belongs to names[i]. Coloured modes swap
// each picture for its silhouette before it is stored.
std::vector<std::shared_ptr<Engine::Sprite>> Sprites(const SceneArt& art, const char* const* names, size_t count,
                                                     bool coloured) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (size_t i = 0; i < count; ++i) {
        auto sprite = art.World(names[i], kBlockSize, Rgb(0xC8A27A));
        sprites.push_back(coloured ? SceneArt::Silhouette(sprite) : sprite);
    }
    return sprites;
}

// Gives the menu, pause and game-over dialogs one shade and one box picture, so their common look
// is changed here and only name and size vary.
SceneUi::Dialog MakeDialog(const char* name, Transform* ui, const std::shared_ptr<Engine::Sprite>& look, Vector2 size) {
    return SceneUi::MakeDialog(name, ui, size, {}, {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = look});
}

// Fills the canvas and then hands the finished objects to the managers. The three managers must
// already exist, because buttons take them as targets and labels go straight into the score
// manager.
void BuildUi(const Engine::Scene& scene, const SceneArt& art, Ui* ui, Game* game, LineUpScoreManager* score) {
    auto look = art.Ui("PanelBox");
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    const ArcadePanels::Texts& titles = kTitles.Pick(scene.Name());
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();

    const SceneUi::Dialog menu = MakeDialog("MainMenu", canvas, look, {860.0f, 760.0f});
    UiKit::Label("Title", menu.Box, titles.Title, 110, kInk, {800.0f, 180.0f}, {0.0f, 220.0f});
    UiKit::Label("Hint", menu.Box, titles.Hint, 44, kInk, {760.0f, 200.0f}, {0.0f, 30.0f});
    SceneUi::Actions<Ui>(menu.Box, ui, button,
                         {{"BtnStart", "开始游戏", {0.0f, -200.0f}, ScenePalette::Orange, &Ui::StartGame}});

    GameObject* play = UiKit::Stretched("Gameplay", canvas);
    // The offset of -75 is half the height of 150, which keeps the centred bar flush with the top
    // edge. Changing the height means changing the offset too.
    GameObject* bar = UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 150.0f}, {0.0f, -75.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.8f), false);
    UiKit::Label("ScoreLabel", bar->GetTransform(), "得分", 40, kInk, {120.0f, 60.0f}, {-440.0f, 0.0f});
    score->currentScoreLabel =
        UiKit::Label("CurrentScore", bar->GetTransform(), "0", 56, kInk, {200.0f, 80.0f}, {-290.0f, 0.0f});
    // A copy, so shrinking the pause button leaves the dialog buttons at 520 by 140.
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    SceneUi::Actions<Ui>(bar->GetTransform(), ui, small,
                         {{"BtnSetting", "暂停", {420.0f, 0.0f}, ScenePalette::Blue, &Ui::ShowPauseMenu}});
    // Found by the name given to the button just above, so the two strings have to change
    // together. ShowGameplay hides the button through this handle.
    ui->ButtonSetting = bar->GetTransform()->Find("BtnSetting")->GetGameObject();

    GameObject* success = UiKit::Rect("SuccessImage", canvas, {0.5f, 0.5f}, {640.0f, 260.0f}, {0.0f, 420.0f});
    SceneUi::Picture(success, scene, "Success", Rgb(0xFFF3C4), false);
    UiKit::Label("Text", success->GetTransform(), "成功！", 110, ScenePalette::Score, {600.0f, 200.0f}, {});
    // Starts hidden; the game manager receives it through SuccessImage at the end of this
    // function.
    success->SetActive(false);

    const SceneUi::Dialog pause = MakeDialog("Pause", canvas, look, {800.0f, 1000.0f});
    UiKit::Label("Title", pause.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    // The callback keeps a handle instead of the raw pointer, so a toggle that fires after the
    // manager is gone does nothing.
    ui->ToggleMusic = SceneUi::LabelledToggle("MusicToggle", pause.Box, "音乐", {0.0f, 180.0f}, {}, true,
                                              [h = Engine::Handle<Ui>(ui)](Engine::Toggle*) {
                                                  if (Ui* u = h.Get()) u->AudioControll();
                                              });
    SceneUi::Actions<Ui>(pause.Box, ui, button,
                         {{"BtnResume", "继续游戏", {0.0f, 0.0f}, ScenePalette::Blue, &Ui::HidePauseMenu}});
    // Restart is a method of the game manager, while resume and home belong to the UI manager.
    // Actions is typed for one target class, which is why the dialog's buttons are added in
    // separate calls.
    SceneUi::Actions<Game>(pause.Box, game, button,
                           {{"BtnRestart", "重新开始", {0.0f, -180.0f}, ScenePalette::Orange, &Game::RestartGame}});
    SceneUi::Actions<Ui>(pause.Box, ui, button,
                         {{"BtnHome", "返回首页", {0.0f, -360.0f}, ScenePalette::Green, &Ui::BackHome}});

    const SceneUi::Dialog over = MakeDialog("GameOver", canvas, look, {800.0f, 1000.0f});
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreLabel", over.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    score->currentScoreGameOverLabel =
        UiKit::Label("CurrentScore", over.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    // Empty until UpdateScoreGameover writes the best-score text at the end of a run.
    score->highScoreGameOverLabel = UiKit::Label("HighScore", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    SceneUi::Actions<Game>(over.Box, game, button,
                           {{"BtnRestart", "重新开始", {0.0f, -180.0f}, ScenePalette::Orange, &Game::RestartGame}});
    SceneUi::Actions<Ui>(over.Box, ui, button,
                         {{"BtnHome", "返回首页", {0.0f, -360.0f}, ScenePalette::Green, &Ui::BackHome}});

    // LineUpUIManager::OnCreated registers these four with its state flow, so a panel left unset
    // here could not follow the state.
    ui->mainMenuGui = menu.Panel;
    ui->gameplayGui = play;
    ui->pauseGui = pause.Panel;
    ui->gameOverGui = over.Panel;
    game->SuccessImage = success;
}

}  // namespace

// The steps depend on each other: the backdrop hangs under the camera, the game manager needs the
// camera and the block, and the UI needs the managers.
void LineUpSceneBuilder::Build(Engine::Scene& scene) {
    const ArcadeMode mode = Game::Modes().Pick(scene.Name());
    // Near black for the coloured modes, pale otherwise. The same colour clears the camera and is
    // passed along with the backdrop picture.
    const Color ground = mode.Coloured ? Rgb(0x0B0F1A) : Rgb(0xEAF4FF);
    const SceneArt art(scene);

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraGo->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kCameraSize);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = ground;
    cameraGo->AddComponent<Engine::AudioListener>();

    // The backdrop travels with the camera along the bridge.
    const std::string backdrop = mode.Coloured ? "BackgroundGlasses" : "Background";
    // Without the picture no backdrop object is made and the camera's solid colour fills the view.
    if (art.HasPicture(backdrop)) {
        const float height = 2.0f * kCameraSize;
        GameObject* background = GameObject::Create("Background", cameraGo->GetTransform());
        // Under a camera at z = -10, a local z of 20 gives world z = 10, which is in front of the
        // camera and behind the plane z = 0.
        background->GetTransform()->SetLocalPosition({0.0f, 0.0f, 20.0f});
        auto* renderer = background->AddComponent<Engine::SpriteRenderer>();
        // The width follows from a 1080 by 1920 portrait view: a height of 10 gives 10 * 1080 /
        // 1920 = 5.625 units.
        renderer->SetSprite(art.World(backdrop, {height * 1080.0f / 1920.0f, height}, ground));
        renderer->SetSortingOrder(kBackgroundOrder);
    }

    // The block the bridge is made of; copies are made from it, under a hidden root it takes no part in play.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    std::vector<std::shared_ptr<Engine::Sprite>> blocks = Sprites(art, kBlocks, std::size(kBlocks), mode.Coloured);
    GameObject* block = GameObject::Create("Obstacle", templates->GetTransform());
    auto* blockRenderer = block->AddComponent<Engine::SpriteRenderer>();
    // Taking the front relies on kBlocks holding at least one name, and on the list not having
    // been moved away yet.
    blockRenderer->SetSprite(blocks.front());
    blockRenderer->SetSortingOrder(kBlockOrder);
    block->AddComponent<LineUpObstacle>();

    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (size_t i = 0; i < std::size(kClips); ++i) clips.push_back(art.Sound(kClips[i], kClipHz[i]));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    // Sounds are played on request through PlayAudioClip, so the source must stay silent when the
    // scene starts.
    source->SetPlayOnAwake(false);
    auto* ui = managers->AddComponent<Ui>();
    ui->EfxSource = source;
    ui->AudioClips = std::move(clips);
    auto* score = managers->AddComponent<LineUpScoreManager>();
    auto* game = managers->AddComponent<Game>();
    game->camObject = cameraGo;
    game->uIManager = ui;
    game->scoreManager = score;
    game->obstacleTemplate = block;
    // Moved only now, because the template above still needed the first sprite; the local list
    // must not be used after this.
    game->ObstacleSprites = std::move(blocks);
    // Only the mode equal to this one gets the second set. Its sprites are made silhouettes
    // outright, without asking mode.Coloured.
    if (mode == ArcadeMode::WithSecond(ArcadeColors::Blue)) {
        game->ObstacleSprites2 = Sprites(art, kBlocks2, std::size(kBlocks2), true);
    }
    BuildUi(scene, art, ui, game, score);
}
