/*
 * Assembles a wall-flip scene: camera, controller with its sounds, a shaft with two walls, spikes,
 * bonus items and the player, and the panels. Build makes the camera before BuildShaft, which adds
 * the shake to it, and the controller before BuildUi, which binds the buttons to it. Spikes and
 * bonus items are created once and listed in the spawner that sits on the collector. The mode
 * picked from the scene's name sets the colours and turns the player into a silhouette.
 */
#include "HotUpdate/FineRivozo/Pellmire/PellmireSceneBuilder.h"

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
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "HotUpdate/FineRivozo/Pellmire/PellmireScenes.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZCameraShake.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZObjectScrolling.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZObstacleMover.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZPlayerManager.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZSpikeSpawner.h"
#include "HotUpdate/FineRivozo/Pellmire/VQZUIController.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Pellmire::VQZUIController;
using Ui = Pellmire::VQZUIController;
using UiKit::Rgb;

// Half the visible height, so the screen runs from y = -5 to y = 5.
constexpr float kCameraSize = 5.0f;
// Higher orders draw in front: walls at the back, then spikes and bonus items, then the player and
// the crash effect.
constexpr int kWallOrder = -10;
constexpr int kObjectOrder = 1;
constexpr int kPlayerOrder = 5;

// The shaft: two walls, spikes standing on them, the player clinging to one of them low on the screen and the
// collector below the screen.
constexpr float kWallX = 2.4f;
// The height is 2 * 5 + 2 = 12 against a view of 10, so a wall centred at y = 0 reaches one unit
// past the top and bottom edges.
constexpr Vector2 kWallSize{0.8f, 2.0f * kCameraSize + 2.0f};
// A wall at 2.4 that is 0.8 wide has its inner face at 2.0. A spike at 1.6, also 0.8 wide, spans
// 1.2 to 2.0 and so touches that face.
constexpr float kSpikeX = 1.6f;
constexpr Vector2 kSpikeSize{0.8f, 0.8f};
constexpr int kSpikes = 8;
constexpr Vector2 kBonusSize{0.8f, 0.8f};
constexpr float kPlayerX = 1.25f;
constexpr float kPlayerY = -2.5f;
constexpr Vector2 kPlayerSize{0.7f, 0.7f};
// The collector is one unit high and spans -7.5 to -6.5. A spike 0.8 high has left the screen at
// -5.4, so it is out of sight before it gets there.
constexpr float kCollectorY = -7.0f;

// The start dialog's title and hint of each scene.
const ArcadeSceneChoice<ArcadePanels::Texts> kTitles(
    {
        {ArcadeNameTest::Contains,
         PellmireScenes::kBlueRed,
         {"勇闯尖刺谷", "戴上红蓝眼镜，点击屏幕跳到对面的墙上，躲开尖刺"}},
        {ArcadeNameTest::Contains,
         PellmireScenes::kGreenRed,
         {"飞檐走壁", "戴上红绿眼镜，点击屏幕跳到对面的墙上，躲开尖刺"}},
    },
    {"翻墙小将", "点击屏幕跳到对面的墙上，躲开尖刺，收集星星和钻石"});

// Gives an object a box and a body that neither falls nor turns. A trigger box reports overlaps
// without blocking, and a box with trigger off is solid.
void AddBody(GameObject* go, Vector2 size, bool trigger, Engine::RigidbodyType2D type) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(trigger);
    box->SetSize(size);
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(type);
    body->SetGravityScale(0.0f);
    body->SetConstraints(Engine::RigidbodyConstraints2D::FreezeRotation);
}

// Needs the camera object only to attach the shake. The loose pieces are linked through fields:
// the spawner gets the spikes and bonus items, the player manager gets the crash effect.
void BuildShaft(const SceneArt& art, bool coloured, GameObject* cameraGo) {
    const Color wallStandIn = coloured ? Rgb(0x2A3142) : Rgb(0x8FA3B8);
    for (int side = 0; side < 2; ++side) {
        GameObject* wall = ArcadeSprite::Create(side == 0 ? "WallLeft" : "WallRight", nullptr,
                                                art.World("Wall", kWallSize, wallStandIn), kWallOrder);
        wall->GetTransform()->SetPosition({side == 0 ? -kWallX : kWallX, 0.0f, 0.0f});
        // One picture serves both walls, mirrored on the right by a negative x scale.
        wall->GetTransform()->SetLocalScale({side == 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
        wall->AddComponent<Pellmire::VQZObjectScrolling>();
    }

    GameObject* shaft = GameObject::Create("Obstacles");
    auto spike = art.World("Spike", kSpikeSize, Rgb(0xC7CFD8));
    GameObject* collector = GameObject::Create("Collector");
    collector->GetTransform()->SetPosition({0.0f, kCollectorY, 0.0f});
    // Eight units wide, from x = -4 to 4, so it spans both spike columns.
    AddBody(collector, {8.0f, 1.0f}, true, Engine::RigidbodyType2D::Kinematic);
    auto* spawner = collector->AddComponent<Pellmire::VQZSpikeSpawner>();
    // Each entry pairs a side's x with a sign: -1.6 with 1 and 1.6 with -1.
    spawner->xDir = {Pellmire::xDirection{-kSpikeX, 1.0f}, Pellmire::xDirection{kSpikeX, -1.0f}};
    for (int i = 0; i < kSpikes; ++i) {
        GameObject* go = ArcadeSprite::Create("Spike" + std::to_string(i), shaft->GetTransform(), spike, kObjectOrder);
        // Forgiving: the player has to run into the spike's body, not brush its tip.
        AddBody(go, {kSpikeSize.x * 0.6f, kSpikeSize.y * 0.6f}, false, Engine::RigidbodyType2D::Kinematic);
        go->AddComponent<Pellmire::VQZObstacleMover>();
        spawner->_obstacles.emplace_back(go);
    }
    const char* const bonuses[] = {"Star0", "Diamond0", "Star1", "Diamond1"};
    for (const char* name : bonuses) {
        // The object's name chooses picture and colour, so "Star1" gets the star and "Diamond0"
        // the diamond. A new name without "Star" in it would become a diamond.
        const bool star = std::string(name).find("Star") != std::string::npos;
        GameObject* go = ArcadeSprite::Create(
            name, shaft->GetTransform(),
            art.World(star ? "Star" : "Diamond", kBonusSize, star ? Rgb(0xFFD166) : Rgb(0x7FDBFF)), kObjectOrder);
        // Unlike the spikes, a bonus item keeps its full size and is a trigger, so touching any
        // part of its box counts and does not stop the player.
        AddBody(go, kBonusSize, true, Engine::RigidbodyType2D::Kinematic);
        go->AddComponent<Pellmire::VQZObstacleMover>();
        // Bonus items begin switched off, while the spikes are active from the start.
        go->SetActive(false);
        spawner->BonusItems.emplace_back(go);
    }

    auto figure = art.World("Player", kPlayerSize, Rgb(0xFF8A3D));
    // Of the shaft's sprites only the player's becomes a silhouette; walls, spikes and bonus items
    // keep their pictures in the coloured modes.
    GameObject* player =
        ArcadeSprite::Create("Player", nullptr, coloured ? SceneArt::Silhouette(figure) : figure, kPlayerOrder);
    player->GetTransform()->SetPosition({-kPlayerX, kPlayerY, 0.0f});
    // The only dynamic body in the shaft. The spikes are kinematic, so running into one does not
    // push it away.
    AddBody(player, {kPlayerSize.x * 0.7f, kPlayerSize.y * 0.8f}, false, Engine::RigidbodyType2D::Dynamic);
    GameObject* crash =
        ArcadeSprite::Create("CrashEffect", nullptr, art.World("Crash", {1.4f, 1.4f}, Rgb(0xFF5A5A)), kPlayerOrder);
    crash->SetActive(false);
    player->AddComponent<Pellmire::VQZPlayerManager>()->crashEffect = crash;
    cameraGo->AddComponent<Pellmire::VQZCameraShake>();
}

void BuildUi(const Engine::Scene& scene, const SceneArt& art, Ui* ui, bool onDark) {
    const ArcadePanels::Texts& titles = kTitles.Pick(scene.Name());
    // Pause and resume share PauseGame, told apart by true and false. Restart and home likewise
    // share RestartGame, so swapping the flags would swap the two buttons.
    const ArcadePanels::Built panels = ArcadePanels::Build(art, titles,
                                                           {.Start = UiKit::Call(ui, &Ui::StartTheGame),
                                                            .Pause = UiKit::Call(ui, &Ui::PauseGame, true),
                                                            .Resume = UiKit::Call(ui, &Ui::PauseGame, false),
                                                            .Restart = UiKit::Call(ui, &Ui::RestartGame, true),
                                                            .Home = UiKit::Call(ui, &Ui::RestartGame, false),
                                                            .Music = UiKit::Call(ui, &Ui::AudioControl)},
                                                           {.OnDark = onDark});
    // Sits in the game panel, hidden and without text, and reaches the controller through
    // BonusText.
    Engine::Text* bonus = UiKit::Label("Bonus", panels.Game->GetTransform(), "", 96, ScenePalette::Score,
                                       {400.0f, 140.0f}, {0.0f, 300.0f});
    bonus->GetGameObject()->SetActive(false);
    ui->BonusText = bonus;
    ui->ScoreText = panels.Score;
    ui->ToggleMusic = panels.Music;
    ui->OverScoreText = panels.OverScore;
    ui->HighScoreText = panels.OverBest;
    ui->MenuPanel = panels.Start;
    ui->GamePanel = panels.Game;
    ui->SettingPanel = panels.Settings;
    ui->OverPanel = panels.Over;
}

}  // namespace

void PellmireSceneBuilder::Build(Engine::Scene& scene) {
    const ArcadeMode mode = VQZUIController::Modes().Pick(scene.Name());
    const SceneArt art(scene);

    GameObject* cameraGo =
        ArcadeCamera::Make(kCameraSize, mode.Coloured ? Rgb(0x0B0F1A) : Rgb(0xDDEBF7))->GetGameObject();

    GameObject* controller = GameObject::Create("UIController");
    auto* source = controller->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* ui = controller->AddComponent<Ui>();
    ui->Source = source;
    ui->Click = art.Sound("click", 660.0f);
    ui->Crash = art.Sound("crash", 180.0f);
    ui->Pick = art.Sound("pick", 1320.0f);

    BuildShaft(art, mode.Coloured, cameraGo);
    BuildUi(scene, art, ui, mode.Coloured);
}
