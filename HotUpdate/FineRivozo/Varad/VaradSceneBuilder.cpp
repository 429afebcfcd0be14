/*
 * Builds the menu and game scenes of the corridor flight. LookOf turns a scene's name into one set
 * of colours and paint flags, which the part builders share. The game scene gets its managers
 * first, then door, laser, block and life-up templates under a switched-off root, whose handles go
 * into the arrays the spawners pick from. The craft follows, and the UI comes last because it
 * writes its texts, icons, knob and panels into the managers and the player made before it. The
 * menu reuses the corridor and the craft, without physics or steering.
 */
#include "HotUpdate/FineRivozo/Varad/VaradSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/Varad/OQVColliderManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVGameController.h"
#include "HotUpdate/FineRivozo/Varad/OQVGlobalObjectMover.h"
#include "HotUpdate/FineRivozo/Varad/OQVHelperController.h"
#include "HotUpdate/FineRivozo/Varad/OQVLaserManagar.h"
#include "HotUpdate/FineRivozo/Varad/OQVMenuManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVPauseManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVPlayerManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVTwinDoorManager.h"
#include "HotUpdate/FineRivozo/Varad/OQVVirtualJoystick.h"
#include "HotUpdate/FineRivozo/Varad/VaradScenes.h"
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
using Engine::Vector3;
using UiKit::Rgb;
using namespace Ostrovane;
using Game = OQVGameController;

constexpr Color kInk = ScenePalette::Ink;
constexpr Vector3 kCameraAt{0.0f, 8.0f, -15.0f};
constexpr float kCameraPitch = 23.0f;
constexpr float kFieldOfView = 65.0f;
constexpr Vector3 kCraftStart{0.0f, OQVPlayerManager::kHeight, -3.0f};
constexpr Vector3 kCraftSize{0.9f, 0.35f, 1.3f};
// The corridor's floor runs from behind the craft to beyond where the top layers appear; its walls stand just
// outside the craft's reach.
constexpr float kFloorWidth = 8.0f;
// Centred on z 5, the 40 units run from -15 to 25, past the top-layer templates at z 16.
constexpr float kFloorLength = 40.0f;
constexpr float kFloorCentreZ = 5.0f;
constexpr float kWallX = 3.5f;
constexpr float kPanelWidth = 4.0f;
constexpr float kPanelHeight = 1.2f;
constexpr float kPanelDepth = 0.4f;
constexpr float kTwinPanelWidth = 5.6f;
// Door templates stand where their copies are put across the corridor, so that the places a door draws in world x
// when it is created hold after the copy has been moved to its depth.
constexpr float kSingleDoorX = 2.7f;
// Height of the template roots for doors, lasers and top layers. A beam at local y 0.1 thus lies
// at 0.5, the height the craft is held at.
constexpr float kSpawnHeight = 0.4f;

// Which scenes are painted, and so dark behind the glasses.
bool Painted(const std::string& scene) {
    return Game::SecondColour(scene).has_value();
}

// Matches a part of the name, so a mode's menu and game scenes can share a title; names with
// neither word get the plain one.
const char* TitleOf(const std::string& scene) {
    if (scene.find("Varad") != std::string::npos) return "红蓝飞越";
    if (scene.find("RainNight") != std::string::npos) return "雨夜飞越";
    return "飞越走廊";
}

struct Look {
    bool painted;
    // Only the green mode paints its lasers; elsewhere a beam keeps its own colour.
    bool paintsLasers;
    Color floor, wall;
    Color background;
};

// The laser flag is read from part of the name but counts only in a painted scene. "RainNightGame"
// gives both flags true, "VaradGame" gives paint without lasers, and an unpainted scene gets the
// light colours with both false.
Look LookOf(const std::string& scene) {
    const bool lasers = scene.find("RainNight") != std::string::npos;
    if (Painted(scene)) return {true, lasers, Rgb(0x141A28), Rgb(0x232B3D), Rgb(0x0B0F1A)};
    return {false, false, Rgb(0x8FA3BF), Rgb(0x5B6E8C), Rgb(0x9ED8F5)};
}

void BuildCorridor(const Look& look) {
    auto floor = look.painted ? ArcadeMesh::Flat(look.floor) : ArcadeMesh::Part(look.floor, false);
    auto wall = look.painted ? ArcadeMesh::Flat(look.wall) : ArcadeMesh::Part(look.wall, false);
    GameObject* corridor = GameObject::Create("Corridor");
    ArcadeMesh::Create("Floor", corridor->GetTransform(), Engine::Mesh::Plane(kFloorWidth, kFloorLength, 1, 4), floor)
        ->GetTransform()
        ->SetPosition({0.0f, 0.0f, kFloorCentreZ});
    for (const float x : {-kWallX, kWallX}) {
        // A wall 1.5 high centred at y 0.75 stands with its foot on the floor at y 0.
        ArcadeMesh::Create(x < 0.0f ? "WallLeft" : "WallRight", corridor->GetTransform(),
                           Engine::Mesh::Box({0.4f, 1.5f, kFloorLength}), wall)
            ->GetTransform()
            ->SetPosition({x, 0.75f, kFloorCentreZ});
    }
}

// Play-on-awake is switched off so that a copy makes no sound merely by appearing; the managers
// start the clips themselves.
Engine::AudioSource* Source(GameObject* go) {
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

// Makes a trigger, so overlaps are reported and nothing is pushed back. The centre defaults to the
// object's origin; a mesh shifted off its origin needs the same shift here.
void AddBox(GameObject* go, Vector3 size, Vector3 centre = {}) {
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
    box->SetIsTrigger(true);
}

// A root that travels towards the craft.
GameObject* Traveller(const std::string& name, Transform* templates, Vector3 at) {
    // The mover sits on the root, so the children travel with it and go with it when it is
    // destroyed past the craft.
    GameObject* root = GameObject::Create(name, templates);
    root->GetTransform()->SetPosition(at);
    root->AddComponent<OQVGlobalObjectMover>();
    return root;
}

// The clearance child: a door that overlaps it removes its object.
void AddClearance(GameObject* root, Vector3 size) {
    // The name is part of the rules: OQVPlayerManager ignores triggers whose name holds
    // "Collider". Under another name, touching the clearance would cost a life.
    GameObject* clearance = GameObject::Create("Collider", root->GetTransform());
    AddBox(clearance, size);
    clearance->AddComponent<OQVColliderManager>();
}

struct Sounds {
    std::shared_ptr<Engine::AudioClip> alarm, close, laser;
};

// Builds the right door for dir 1 and its mirror image otherwise, by changing the sign of the x
// offsets. The mover is on the root, while the panel has its own door manager, trigger and audio
// source, so the panel's place across the corridor is separate from the door's approach.
GameObject* SingleDoor(const std::string& name, int dir, Transform* templates, const Look& look, const Sounds& sounds) {
    const bool right = dir == 1;
    GameObject* root = Traveller(name, templates, {right ? kSingleDoorX : -kSingleDoorX, kSpawnHeight, 0.0f});
    GameObject* stand = ArcadeMesh::Create("Stand", root->GetTransform(), Engine::Mesh::Box({0.3f, 1.6f, 0.3f}),
                                           ArcadeMesh::Part(Rgb(0x3D4A63), look.painted));
    stand->GetTransform()->SetLocalPosition({right ? 0.1f : -0.1f, 0.4f, 0.0f});
    // The panel's origin is its leading edge, so its closing place is where the gap it leaves begins.
    const float half = kPanelWidth / 2.0f;
    auto mesh = ArcadeMesh::Shifted(*Engine::Mesh::Box({kPanelWidth, kPanelHeight, kPanelDepth}),
                                    {right ? half : -half, 0.0f, 0.0f});
    GameObject* panel =
        ArcadeMesh::Create("DoorPanel", root->GetTransform(), mesh, ArcadeMesh::Part(Rgb(0xF28C38), look.painted));
    // With the root at 2.7, the right panel's leading edge starts at world x 5.7 and its far edge
    // at 9.7, beyond the wall at 3.5; the left one mirrors this.
    panel->GetTransform()->SetLocalPosition({right ? 3.0f : -3.0f, 0.2f, 0.0f});
    // Takes the same half-width shift as the mesh; without it the trigger would reach 2.0 past the
    // leading edge into the gap.
    AddBox(panel, {kPanelWidth, kPanelHeight, kPanelDepth}, {right ? half : -half, 0.0f, 0.0f});
    auto* door = panel->AddComponent<OQVDoorManager>();
    door->doorDir = dir;
    door->stand = stand->GetTransform();
    door->doorAlarm = sounds.alarm;
    door->doorClose = sounds.close;
    door->audioSource = Source(panel);
    return root;
}

GameObject* TwinDoor(Transform* templates, const Look& look, const Sounds& sounds) {
    GameObject* root = Traveller("TwinDoor", templates, {0.0f, kSpawnHeight, 0.0f});
    auto material = ArcadeMesh::Part(Rgb(0xE85D75), look.painted);
    // The manager is on the root and reaches the panels through handles, which is why it remaps
    // them when the template is copied.
    auto* twin = root->AddComponent<OQVTwinDoorManager>();
    for (const bool right : {true, false}) {
        GameObject* panel =
            ArcadeMesh::Create(right ? "DoorRight" : "DoorLeft", root->GetTransform(),
                               Engine::Mesh::Box({kTwinPanelWidth, kPanelHeight, kPanelDepth}), material);
        // The same local places that OQVTwinDoorManager::Awake writes in scenes whose name holds
        // "Ostrovane"; elsewhere it puts the panels at world x 6.46 and -6.46.
        panel->GetTransform()->SetLocalPosition({right ? 8.32f : -3.84f, 0.2f, 0.0f});
        AddBox(panel, {kTwinPanelWidth, kPanelHeight, kPanelDepth});
        (right ? twin->rightDoorObject : twin->leftDoorObject) = panel;
    }
    twin->doorAlarm = sounds.alarm;
    twin->doorClose = sounds.close;
    twin->audioSource = Source(root);
    return root;
}

// The beam is a child with its own OQVLaserManagar, since that manager switches the renderer and
// collider of the object it sits on. The emitters and the clearance thus stay on while the beam is
// off.
GameObject* Laser(Transform* templates, const Look& look, const Sounds& sounds) {
    GameObject* root = Traveller("Laser", templates, {0.0f, kSpawnHeight, 0.0f});
    const bool painted = look.paintsLasers;
    for (const float x : {-kWallX + 0.3f, kWallX - 0.3f}) {
        ArcadeMesh::Create(x < 0.0f ? "EmitterLeft" : "EmitterRight", root->GetTransform(),
                           Engine::Mesh::Box({0.3f, 0.5f, 0.3f}), ArcadeMesh::Part(Rgb(0x6B7A99), painted))
            ->GetTransform()
            ->SetLocalPosition({x, 0.1f, 0.0f});
    }
    // 2 * 3.5 - 0.6 is 6.4, so the beam runs from -3.2 to 3.2, the centres of the two emitters.
    const float width = 2.0f * kWallX - 0.6f;
    GameObject* beam = ArcadeMesh::Create("LaserBeam", root->GetTransform(), Engine::Mesh::Box({width, 0.08f, 0.08f}),
                                          ArcadeMesh::Part(Rgb(0xFF3B6B), painted));
    beam->GetTransform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
    AddBox(beam, {width, 0.4f, 0.2f});
    auto* laser = beam->AddComponent<OQVLaserManagar>();
    laser->laserActive = sounds.laser;
    laser->audioSource = Source(beam);
    AddClearance(root, {width, 0.4f, 0.3f});
    return root;
}

// A row of blocks across the corridor with gaps the craft fits through.
GameObject* VisualLayer(const std::string& name, std::initializer_list<float> xs, float width, Transform* templates,
                        const Look& look) {
    GameObject* root = Traveller(name, templates, {0.0f, kSpawnHeight, 16.0f});
    auto material = ArcadeMesh::Part(Rgb(0x7BC96F), look.painted);
    int i = 0;
    for (const float x : xs) {
        GameObject* block = ArcadeMesh::Create("Block" + std::to_string(i++), root->GetTransform(),
                                               Engine::Mesh::Box({width, kPanelHeight, 0.6f}), material);
        block->GetTransform()->SetLocalPosition({x, 0.2f, 0.0f});
        AddBox(block, {width, kPanelHeight, 0.6f});
    }
    // Spans the 7.0 between the wall centres, gaps included, so a door standing in a gap overlaps
    // it too. The craft can still use the gaps, because only the blocks' own triggers cost a life.
    AddClearance(root, {2.0f * kWallX, kPanelHeight, 0.6f});
    return root;
}

// The trigger sits on the root, whose name OQVPlayerManager looks for and which it destroys on
// touch, so the heart and the clearance go along with it.
GameObject* LifeUp(Transform* templates, const Look& look) {
    GameObject* root = Traveller("LifeUpHelper", templates, {0.0f, 0.52f, 6.5f});
    auto* sense = root->AddComponent<Engine::SphereCollider>();
    sense->SetRadius(0.35f);
    sense->SetIsTrigger(true);
    ArcadeMesh::Create("Heart", root->GetTransform(), Engine::Mesh::Sphere(0.3f, 16, 12),
                       ArcadeMesh::Part(Rgb(0xFF6F91), look.painted));
    AddClearance(root, {0.8f, 0.8f, 0.8f});
    return root;
}

// Without inGame the craft is only a model for the menu, with no body and no trigger. In the game
// the caller adds the player manager, which looks for the mesh renderer on this same object when
// it paints and blinks.
GameObject* Craft(const Look& look, bool inGame) {
    GameObject* craft = ArcadeMesh::Create("Player", nullptr, Engine::Mesh::Box(kCraftSize),
                                           ArcadeMesh::Part(Rgb(0xFFD166), look.painted));
    // Half-transparent while it blinks after a hit.
    craft->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->RenderQueue = Engine::Material::kQueueTransparent;
    // Facing the camera: its own axes run opposite to the world's, which the steering counts on.
    craft->GetTransform()->SetPositionAndRotation(kCraftStart, Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    if (!inGame) return craft;
    // Kinematic and weightless, since OQVPlayerManager sets the position itself in every frame of
    // play.
    auto* body = craft->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    AddBox(craft, kCraftSize);
    return craft;
}

void BuildJoystick(Transform* panel, const Engine::Scene& scene, OQVPlayerManager* player) {
    // Pivot at the bottom-left corner: the joystick reads the finger's place over 0..size.
    GameObject* back = UiKit::Rect("Joystick", panel, {0.5f, 0.0f}, {360.0f, 360.0f}, {});
    Engine::RectTransform* rect = UiKit::RectOf(back);
    rect->SetPivot({0.0f, 0.0f});
    // From the bottom-centre anchor, 180 to the left is half the 360 width, which centres the pad
    // although its pivot is in the corner.
    rect->SetAnchoredPosition({-180.0f, 140.0f});
    Engine::Image* backImage = SceneUi::Picture(back, scene, "JoystickBack", Rgb(0xFFFFFF, 0.35f));
    // Anchored at the middle of the pad with no offset. The player manager takes this anchored
    // place as rest in Start and steers by the difference from it.
    GameObject* knob = UiKit::Rect("Knob", back->GetTransform(), {0.5f, 0.5f}, {150.0f, 150.0f}, {});
    Engine::Image* knobImage = SceneUi::Picture(knob, scene, "JoystickKnob", Rgb(0xFFFFFF, 0.8f), false);
    auto* joystick = back->AddComponent<OQVVirtualJoystick>();
    joystick->BackgroundImg = backImage;
    joystick->JoystickImg = knobImage;
    player->joyStickBackTrans = rect;
    player->joyStickTrans = UiKit::RectOf(knob);
}

// Fills in handles that the controller, the player and the pause manager use later, so all three
// must exist before the call.
void BuildGameUi(const Engine::Scene& scene, const SceneArt& art, const Look& look, Game* game,
                 OQVPlayerManager* player, OQVPauseManager* pause) {
    const SceneUi::ButtonLook button = ArcadeDialogs::Button(art);
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    const Color hud = look.painted ? Color::white : kInk;
    GameObject* play = UiKit::Stretched("GamePanel", canvas);
    Transform* bar =
        UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 200.0f}, {0.0f, -100.0f})->GetTransform();
    player->scoreTextDynamic = UiKit::Label("Score", bar, "0", 80, hud, {400.0f, 120.0f}, {0.0f, 0.0f});
    // One icon per life, at x 90, 195 and 300. The order counts: OQVPlayerManager lights the first
    // playerHealth entries, so lives vanish from the right.
    for (int i = 0; i < OQVPlayerManager::kLives; ++i) {
        GameObject* icon = UiKit::Rect("Life" + std::to_string(i), bar, {0.0f, 0.5f}, {90.0f, 90.0f},
                                       {90.0f + 105.0f * static_cast<float>(i), 0.0f});
        player->healthIcons.emplace_back(SceneUi::Picture(icon, scene, "Heart", Rgb(0xFF6F91), false));
    }
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    Engine::Button* pauseButton = SceneUi::Button("BtnPause", bar, "暂停", {}, ScenePalette::Blue, small,
                                                  UiKit::Call(pause, &OQVPauseManager::ClickOnPauseButton));
    Engine::RectTransform* rect = UiKit::RectOf(pauseButton);
    rect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect->SetAnchoredPosition({-120.0f, 0.0f});
    BuildJoystick(play->GetTransform(), scene, player);

    const SceneUi::Dialog paused = ArcadeDialogs::Make("PausePanel", canvas, art);
    UiKit::Label("Title", paused.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    SceneUi::MusicToggle("MusicToggle", paused.Box, {0.0f, 190.0f}, pause, &OQVPauseManager::ToogleMusic);
    ArcadeDialogs::PauseButtons(paused.Box, pause, art, &OQVPauseManager::ClickOnResumeButton,
                                &OQVPauseManager::ClickOnRestartButton, &OQVPauseManager::ClickOnMenuButton);
    pause->pausePlane = paused.Panel;

    const ArcadeDialogs::Over over = ArcadeDialogs::GameOver(canvas, art, "NewScore");
    game->newScoreText = over.Score;
    game->bestScoreText = over.Best;
    ArcadeDialogs::OverButtons(over.Dialog.Box, game, art, &Game::ClickOnRestartButton, &Game::ClickOnMenuButton);
    game->gameOverPlane = over.Dialog.Panel;
}

}  // namespace

// The title follows the scene's own name while the colours come from the plain game, so a mode
// shows in the menu's title and not in its corridor.
void VaradSceneBuilder::BuildMenu(Engine::Scene& scene) {
    const SceneArt art(scene);
    // The menus paint nothing: the corridor and the craft in their own colours.
    const Look look = LookOf(VaradScenes::kPlainGame);
    ArcadeMesh::MainCamera(kCameraAt, kCameraPitch, kFieldOfView, look.background);
    BuildCorridor(look);
    Craft(look, false);

    auto* menu = GameObject::Create("MenuManager")->AddComponent<OQVMenuManager>();
    const SceneUi::ButtonLook button = ArcadeDialogs::Button(art);
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();
    UiKit::Label("Title", canvas, TitleOf(scene.Name()), 110, kInk, {900.0f, 180.0f}, {0.0f, 640.0f});
    UiKit::Label("Hint", canvas, "拖动摇杆左右前后移动，躲开门、激光和障碍，吃到爱心加一条命", 44, kInk,
                 {900.0f, 160.0f}, {0.0f, 480.0f});
    SceneUi::Button("BtnStart", canvas, "开始游戏", {0.0f, -560.0f}, ScenePalette::Orange, button,
                    UiKit::Call(menu, &OQVMenuManager::ClickOnStartButton));
}

void VaradSceneBuilder::BuildGame(Engine::Scene& scene) {
    const SceneArt art(scene);
    const Look look = LookOf(scene.Name());
    ArcadeMesh::MainCamera(kCameraAt, kCameraPitch, kFieldOfView, look.background);
    BuildCorridor(look);

    GameObject* managers = GameObject::Create("GameController");
    auto* game = managers->AddComponent<Game>();
    game->audioSource = Source(managers);
    game->levelAdvanceSfx = art.Sound("levelAdvance", 1047.0f);
    game->gameOverSfx = art.Sound("gameOver", 220.0f);
    auto* pause = managers->AddComponent<OQVPauseManager>();
    auto* helper = managers->AddComponent<OQVHelperController>();
    helper->controller = managers;

    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before the templates go in, so that they stay in place as originals while their
    // copies travel and are destroyed.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();
    const Sounds sounds{art.Sound("doorAlarm", 880.0f), art.Sound("doorClose", 330.0f), art.Sound("laser", 1320.0f)};
    game->doorArrayRight.emplace_back(SingleDoor("DoorRight", 1, templates, look, sounds));
    game->doorArrayLeft.emplace_back(SingleDoor("DoorLeft", 0, templates, look, sounds));
    game->TwinDoorArray.emplace_back(TwinDoor(templates, look, sounds));
    game->laserArray.emplace_back(Laser(templates, look, sounds));
    // Blocks 0.9 wide at -2.4, 0 and 2.4 leave two gaps of 1.5, from 0.45 to 1.95 on either side
    // of the centre.
    game->visualArrays.emplace_back(VisualLayer("VisualPillars", {-2.4f, 0.0f, 2.4f}, 0.9f, templates, look));
    // Blocks 1.6 wide at -1.6 and 1.6 leave a middle gap of 1.6, from -0.8 to 0.8. With two layers
    // in the array, PickTemplate gives each half the time.
    game->visualArrays.emplace_back(VisualLayer("VisualBlocks", {-1.6f, 1.6f}, 1.6f, templates, look));
    helper->helpers.emplace_back(LifeUp(templates, look));

    GameObject* craft = Craft(look, true);
    auto* player = craft->AddComponent<OQVPlayerManager>();
    player->audioSource = Source(craft);
    player->eatSfx = art.Sound("eat", 1320.0f);
    player->hitSfx = art.Sound("hit", 180.0f);
    game->player = craft;

    BuildGameUi(scene, art, look, game, player, pause);
}
