/*
 * Assembles the arena scene in code, with no stored layout. Build makes the controller and its
 * level and power-up data first, then the templates under an inactive root, then the ground, rim
 * and camera, and the panels last. The helpers write handles into the controller as they go, so it
 * must exist before them, and its power-up list must be sized before BuildPanels stores the icons
 * in it. Operation names, tags and animation paths are plain strings that have to match the
 * components reading them.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BrimsettSceneBuilder.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZEnemy.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZGameController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZItem.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZPlayer.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZRandomizeColor.h"
#include "HotUpdate/Stereoscopic/Ster_0/Brimsett/BQZRemoveAfterTime.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <memory>
#include <string>

namespace {

using BrimsettGame::BQZGameController;
using BrimsettGame::Types::BQZTouchFunction;
using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using Game = BQZGameController;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;

// A one-shot burst: 80 particles a second for 0.2 s is 16, under the cap of 20. The last one is
// born at 0.2 s and lives 0.5 s, so all are gone at 0.7 s and the removal at 0.8 s cuts none
// short.
GameObject* Effect(const std::string& name, Transform* parent, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    particles->Loop = false;
    particles->Duration = 0.2f;
    particles->StartLifetime = 0.5f;
    particles->StartSpeed = 3.0f;
    particles->StartColor = color;
    particles->EmissionRate = 80.0f;
    particles->MaxParticles = 20;
    // Gone once its particles are.
    go->AddComponent<BrimsettGame::BQZRemoveAfterTime>()->removeAfterTime = 0.8f;
    return go;
}

// A trigger reports overlaps without pushing anything, so the player walks through items and
// enemies instead of being stopped by them.
void Sense(GameObject* go, float radius) {
    auto* sense = go->AddComponent<Engine::SphereCollider>();
    sense->SetRadius(radius);
    sense->SetIsTrigger(true);
}

// One row of the item table. body is a plain function pointer, which a lambda without captures
// converts to, so the mesh is built when Item runs and not when the table is written.
struct ItemSpec {
    const char* name;
    int weight;
    uint32_t color;
    std::shared_ptr<Engine::Mesh> (*body)();
    BQZTouchFunction touch;
    bool randomColor;
};

// Makes one item template. The collider and the components sit on the root and the picture is the
// child "Body", so a clip that animates "Body" leaves the touch radius alone. The effect, clips,
// animator controller and sound are shared by all the items.
GameObject* Item(const ItemSpec& spec, Transform* templates, GameObject* effect,
                 const std::shared_ptr<Engine::AnimatorController>& looks,
                 const std::shared_ptr<Engine::AnimationClip>& spawn,
                 const std::shared_ptr<Engine::AnimationClip>& idle, const std::shared_ptr<Engine::AudioClip>& sound) {
    GameObject* item = GameObject::Create(spec.name, templates);
    item->SetTag("Item");
    ArcadeMesh::Lit("Body", item->GetTransform(), spec.body(), Rgb(spec.color), {0.0f, 0.3f, 0.0f});
    Sense(item, 0.4f);
    auto* animator = item->AddComponent<Engine::Animator>();
    animator->SetController(looks);
    auto* pickup = item->AddComponent<BrimsettGame::BQZItem>();
    pickup->touchFunctions = {spec.touch};
    pickup->pickupEffect = Engine::Handle<GameObject>(effect);
    pickup->spawnAnimation = spawn;
    pickup->idleAnimation = idle;
    pickup->animator = Engine::Handle<Engine::Animator>(animator);
    pickup->soundPickup = sound;
    // Keeps the default of 10 s, after which an item nobody picked up goes away.
    item->AddComponent<BrimsettGame::BQZRemoveAfterTime>();
    // The drawn colour replaces spec.color on the body's material, which is why the Gem row can
    // give plain white.
    if (spec.randomColor) {
        item->AddComponent<BrimsettGame::BQZRandomizeColor>()->colorList = {Rgb(0xE5674F), Rgb(0x4FA3F7), Rgb(0xB388FF),
                                                                            Rgb(0x4CC27A)};
    }
    return item;
}

// Fills the controller's player, item and enemy handles with templates. Everything made here hangs
// below `templates`, which Build has already made inactive, so these objects do not act in the
// scene themselves.
void BuildTemplates(Game* game, Transform* templates, const SceneArt& art) {
    // The player: walking, or flying when sped up.
    auto playerLooks = Engine::AnimatorController::Create("Player");
    // BQZPlayer sets these two by the same names: the distance to its target as Speed, and
    // IsFlying when the speed multiplier is above 1.
    playerLooks->AddFloat("Speed").AddBool("IsFlying");
    playerLooks->AddState("Idle", nullptr);
    GameObject* player = GameObject::Create("Player", templates);
    player->SetTag("Player");
    // The sphere's radius equals its height offset, so it rests on y = 0, the player's own origin.
    ArcadeMesh::Lit("Body", player->GetTransform(), Engine::Mesh::Sphere(0.35f, 16, 12), Rgb(0xFFC83D),
                    {0.0f, 0.35f, 0.0f});
    // Turned 90 degrees about x, the cone points along +z, the way LookAt turns the player, so the
    // nose shows where it is heading.
    ArcadeMesh::Lit("Nose", player->GetTransform(), Engine::Mesh::Cone(0.12f, 0.3f), Rgb(0xFF7043), {0.0f, 0.4f, 0.35f})
        ->GetTransform()
        ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* body = player->AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, so BQZPlayer::Update alone places the player. The item and
    // enemy templates get a trigger collider but no body of their own.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Sense(player, 0.35f);
    auto* playerAnimator = player->AddComponent<Engine::Animator>();
    playerAnimator->SetController(playerLooks);
    auto* bqz = player->AddComponent<BrimsettGame::BQZPlayer>();
    bqz->animatorObject = Engine::Handle<Engine::Animator>(playerAnimator);
    bqz->deathEffect = Engine::Handle<GameObject>(Effect("DeathEffect", templates, Rgb(0xE5674F)));
    game->playerObject = Engine::Handle<GameObject>(player);

    // Items grow in and then stand: no idle clip, so nothing new is bound once they are there.
    auto spawn = Engine::AnimationClip::Create("ItemSpawn", 0.3f);
    // The picture grows, not the item: its collider keeps its shape.
    spawn->SetLocalScale("Body", {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
    // A null clip, handed on to the items as their idle animation.
    const std::shared_ptr<Engine::AnimationClip> idle;
    auto itemLooks = Engine::AnimatorController::Create("Item");
    itemLooks->AddState("ItemSpawn", spawn);
    GameObject* sparkle = Effect("PickupEffect", templates, Rgb(0xFFC83D));
    const auto pickup = art.Sound("pickup", 1320.0f);
    // The last number of a touch entry is its argument: points for ChangeScore, and for
    // ActivatePowerup the index in the controller's list, where Build puts speed at 0 and double
    // score at 1. Reordering that list would swap Boots and Star. Coin weighs 3 out of a total of
    // 6.
    const ItemSpec itemSpecs[] = {
        {"Coin",
         3,
         0xFFC83D,
         [] { return Engine::Mesh::Cylinder(0.25f, 0.08f); },
         {"ChangeScore", "GameController", 10},
         false},
        {"Gem",
         1,
         0xFFFFFF,
         [] { return Engine::Mesh::Sphere(0.22f, 6, 4); },
         {"ChangeScore", "GameController", 30},
         true},
        {"Boots",
         1,
         0x4FA3F7,
         [] {
             return Engine::Mesh::Box({0.35f, 0.25f, 0.45f});
         },
         {"ActivatePowerup", "GameController", 0},
         false},
        {"Star",
         1,
         0xFF8A65,
         [] { return Engine::Mesh::Cone(0.25f, 0.4f, 5); },
         {"ActivatePowerup", "GameController", 1},
         false},
    };
    for (const ItemSpec& spec : itemSpecs) {
        game->items.push_back(
            {Engine::Handle<GameObject>(Item(spec, templates, sparkle, itemLooks, spawn, idle, pickup)), spec.weight});
    }

    // Enemies rise out of the ground before they wander.
    auto rise = Engine::AnimationClip::Create("EnemySpawn", 0.8f);
    // The body is a sphere of radius 0.3. At y = -0.6 its top is at -0.3, hidden below the
    // ground's surface at 0; at 0.3 it stands exactly on it.
    rise->SetLocalPosition("Body", {{0.0f, {0.0f, -0.6f, 0.0f}}, {0.8f, {0.0f, 0.3f, 0.0f}}});
    auto enemyLooks = Engine::AnimatorController::Create("Enemy");
    enemyLooks->AddFloat("Speed");
    enemyLooks->AddState("Spawn", rise);
    enemyLooks->AddState("Walk", nullptr);
    // The transition carries no condition: Spawn is left by its exit time, so an enemy goes on to
    // Walk without anyone setting a parameter.
    Engine::AnimatorTransition risen;
    risen.hasExitTime = true;
    enemyLooks->AddTransition("Spawn", "Walk", risen);
    const auto hit = art.Sound("hit", 220.0f);
    const std::pair<const char*, uint32_t> enemySpecs[] = {{"Blob", 0x7E57C2}, {"Spiky", 0x455A64}};
    for (const auto& [name, color] : enemySpecs) {
        GameObject* enemy = GameObject::Create(name, templates);
        enemy->SetTag("Enemy");
        ArcadeMesh::Lit("Body", enemy->GetTransform(), Engine::Mesh::Sphere(0.3f, 12, 8), Rgb(color),
                        {0.0f, 0.3f, 0.0f});
        Sense(enemy, 0.3f);
        auto* animator = enemy->AddComponent<Engine::Animator>();
        animator->SetController(enemyLooks);
        auto* wanderer = enemy->AddComponent<BrimsettGame::BQZEnemy>();
        wanderer->animatorObject = Engine::Handle<Engine::Animator>(animator);
        // "TouchTarget" sends Die to whatever touched the enemy, with its transform as the
        // argument. The adapter for Die ignores that, and the number 0 here is not used.
        wanderer->touchFunctions = {{"Die", "TouchTarget", 0.0f}};
        wanderer->soundHitTarget = hit;
        game->enemies.push_back({Engine::Handle<GameObject>(enemy), 1});
    }
}

// Filled, so that the fill amount can show the time left, and hidden until its power-up runs.
Engine::Image* Icon(const std::string& name, Transform* parent, Color color, float x) {
    Engine::Image* icon =
        UiKit::AddImage(UiKit::Rect(name, parent, {0.0f, 1.0f}, {110.0f, 110.0f}, {x, -250.0f}), color, false);
    icon->SetType(Engine::ImageType::Filled);
    icon->GetGameObject()->SetActive(false);
    return icon;
}

// Builds the start, game, pause and game-over panels and stores their handles in the controller.
// The buttons are bound straight to this one controller by member pointer, which works because
// neither it nor the panels are copied later.
void BuildPanels(Game* game, const SceneArt& art, Transform* canvas) {
    const SceneUi::ButtonLook look{.Size = {480.0f, 150.0f}, .Sprite = art.Ui("ButtonBox")};
    const SceneUi::DialogLook dialog{.BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")};

    const SceneUi::Dialog start = SceneUi::MakeDialog("PanelMain", canvas, {860.0f, 900.0f}, {}, dialog);
    UiKit::Label("Title", start.Box, "金币竞技场", 110, kInk, {800.0f, 180.0f}, {0.0f, 300.0f});
    UiKit::Label("Hint", start.Box, "点哪里走到哪里，捡金币，躲开怪物", 40, kInk, {780.0f, 120.0f}, {0.0f, 160.0f});
    SceneUi::Actions<Game>(start.Box, game, look,
                           {{"BtnStart", "开始游戏", {0.0f, -20.0f}, ScenePalette::Orange, &Game::StartGame}});
    SceneUi::MusicToggle("MusicToggle", start.Box, {0.0f, -220.0f}, game, &Game::Toggle_Music);
    game->PanelMain = Engine::Handle<GameObject>(start.Panel);

    GameObject* play = UiKit::Stretched("PanelGame", canvas);
    GameObject* bar = UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.7f), false);
    game->scoreText =
        UiKit::Label("ScoreText", bar->GetTransform(), "0", 64, ScenePalette::Score, {300.0f, 120.0f}, {-330.0f, 0.0f});
    Engine::Image* progress =
        UiKit::AddImage(UiKit::Rect("Progress", bar->GetTransform(), {0.5f, 0.5f}, {360.0f, 60.0f}, {40.0f, 0.0f}),
                        ScenePalette::Green, false);
    progress->SetType(Engine::ImageType::Filled);
    progress->SetFillMethod(Engine::FillMethod::Horizontal);
    UiKit::Label("Text", progress->GetTransform(), "1", 44, kInk, {360.0f, 60.0f}, {});
    game->progressCanvas = Engine::Handle<Engine::Image>(progress);
    game->TextGameLevl = UiKit::Label("TextGameLevl", play->GetTransform(), "第1关", 72, ScenePalette::Score,
                                      {500.0f, 120.0f}, {0.0f, 600.0f});
    // A copy, so the smaller size stays with the pause button and the dialogs below keep the
    // full-size look.
    SceneUi::ButtonLook small = look;
    small.Size = {200.0f, 110.0f};
    SceneUi::Actions<Game>(bar->GetTransform(), game, small,
                           {{"BtnPause", "暂停", {400.0f, 0.0f}, ScenePalette::Blue, &Game::Pause}});
    // Index 0 is the speed-up and 1 the double score, as Build set them; both entries must exist
    // by now. The icons are 110 wide at x 90 and 220, which leaves 20 between them.
    game->powerups[0].icon =
        Engine::Handle<Engine::Image>(Icon("SpeedIcon", play->GetTransform(), Rgb(0x4FA3F7), 90.0f));
    game->powerups[1].icon =
        Engine::Handle<Engine::Image>(Icon("DoubleIcon", play->GetTransform(), Rgb(0xFF8A65), 220.0f));
    play->SetActive(false);
    game->PanelGame = Engine::Handle<GameObject>(play);

    const SceneUi::Dialog pause = SceneUi::MakeDialog("PanelSet", canvas, {800.0f, 900.0f}, {}, dialog);
    UiKit::Label("Title", pause.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 330.0f});
    SceneUi::Actions<Game>(pause.Box, game, look,
                           {{"BtnResume", "继续游戏", {0.0f, 140.0f}, ScenePalette::Green, &Game::Unpause},
                            {"BtnRestart", "重新开始", {0.0f, -40.0f}, ScenePalette::Orange, &Game::Restart},
                            {"BtnHome", "返回首页", {0.0f, -220.0f}, ScenePalette::Blue, &Game::LoadSceneMain}});
    pause.Panel->SetActive(false);
    game->PanelSet = Engine::Handle<GameObject>(pause.Panel);

    const ArcadeDialogs::RunOverPanel over =
        ArcadeDialogs::RunOver<Game>(canvas, dialog, look, game, &Game::LoadScenePlay, &Game::LoadSceneMain);
    game->TextOverScore = over.Score;
    game->TextOverHistory = over.History;
    game->PanelOver = Engine::Handle<GameObject>(over.Dialog.Panel);
}

}  // namespace

void BrimsettSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);

    GameObject* controller = GameObject::Create("GameController");
    controller->SetTag("GameController");
    auto* game = controller->AddComponent<Game>();
    auto* source = controller->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    game->soundSource = Engine::Handle<Engine::AudioSource>(source);
    game->soundLevelUp = art.Sound("levelUp", 880.0f);
    // Each pair is the score that ends the level and its enemy limit: the first level ends at 200
    // points, or twenty coins of 10, with one enemy at a time.
    game->levels = {{200, 1}, {500, 3}, {1000, 5}, {2000, 8}};
    // Faster for a while, then double points for a while.
    game->powerups.resize(2);
    // Only the names and the duration change. The default parameters stay, so the speed multiplier
    // is set to 2 at the start and back to 1 after 6 s. Entry 1 keeps all its defaults.
    game->powerups[0].startFunction = game->powerups[0].endFunction = "SetSpeedMultiplier";
    game->powerups[0].duration = 6.0f;

    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before anything is put below it, so no template component starts running while
    // it is being set up.
    templateRoot->SetActive(false);
    BuildTemplates(game, templateRoot->GetTransform(), art);
    GameObject* start = GameObject::Create("StartPoint");
    start->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    game->startPosition = Engine::Handle<Transform>(start->GetTransform());

    // The arena: x from -6 to 6, z from -2 to 6, with a rim.
    ArcadeMesh::Lit("Ground", nullptr, Engine::Mesh::Box({13.0f, 0.2f, 9.0f}), Rgb(0x8BC34A), {0.0f, -0.1f, 2.0f});
    // The ground is 13 by 9 around z = 2, so its edges are at x = -6.5 and 6.5. A side rim 0.2
    // thick at 6.6 begins right there. The lengths 13.4 and 9.4 add a rim's thickness at both
    // ends, which closes the corners.
    for (const auto& [name, at, size] :
         {std::tuple{"RimFar", Vector3{0.0f, 0.1f, 6.6f}, Vector3{13.4f, 0.4f, 0.2f}},
          std::tuple{"RimNear", Vector3{0.0f, 0.1f, -2.6f}, Vector3{13.4f, 0.4f, 0.2f}},
          std::tuple{"RimLeft", Vector3{-6.6f, 0.1f, 2.0f}, Vector3{0.2f, 0.4f, 9.4f}},
          std::tuple{"RimRight", Vector3{6.6f, 0.1f, 2.0f}, Vector3{0.2f, 0.4f, 9.4f}}}) {
        ArcadeMesh::Lit(name, nullptr, Engine::Mesh::Box(size), Rgb(0x5D4037), at);
    }

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0.0f, 12.0f, -6.5f});
    // Aims at the middle of the ground from 12 up and 8.5 toward the viewer, a look down of about
    // 55 degrees.
    cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 2.0f});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(0x9ED8F5);
    cameraObject->AddComponent<Engine::AudioListener>();

    Engine::Canvas* canvas = UiKit::ScreenCanvas("MainCanvas");
    BuildPanels(game, art, canvas->GetTransform());
}
