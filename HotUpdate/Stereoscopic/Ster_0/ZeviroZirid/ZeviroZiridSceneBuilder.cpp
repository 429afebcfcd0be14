/*
 * Builds the game's scenes in code. Build makes an inactive root for templates, then the services
 * and a canvas with all four views, and last the objects that the scene's name calls for. The
 * smaller builders create objects, add components and join them by filling the components'
 * handles. The tables at the top hold colours, prices, texts and sizes; several are read in more
 * than one place, so the position of a row can matter as much as its values.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSounds.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdder.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CameraRotator.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterInfor.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_DailyRewardViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_EnvironmentViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GameOverViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GroundController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_HomeManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_HomeViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PlayingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_SceneLoader.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ScrollviewSnap.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_WallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/ZeviroZiridScenes.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using UiKit::Rgb;
using Handle = Engine::Handle<GameObject>;

// Given to the tiles, the body part adders, the pickups, the head and the sweep. Blocks, walls and
// obstacles are not moved to this layer here.
constexpr int kNoRays = Engine::Physics::kIgnoreRaycastLayer;
// The length 20 is also the length of a wall and the spacing of the home scene's place markers, so
// these follow a change. The points set in Tile are fixed numbers and do not: they run from z = -6
// to 8, inside the half length of 10.
constexpr Vector3 kTile{12.0f, 0.2f, 20.0f};
// Fits the block points in Tile: they are 2.4 apart, so blocks 2.2 wide leave gaps of 0.2, and
// five of them span 4 * 2.4 + 2.2 = 11.8 of the tile's 12.
constexpr Vector3 kBlock{2.2f, 2.0f, 2.0f};
constexpr float kHeadSize = 1.0f;
// With a head of size 1 the underside is at 0.6 - 0.5 = 0.1, which is the top of a tile 0.2 thick
// centred at height 0.
constexpr Vector3 kHeadStart{0.0f, 0.6f, 0.0f};
// Used twice in BuildIngame: for the camera itself and to work out where the sweep stands behind
// it.
constexpr Vector3 kCameraStart{0.0f, 12.0f, -17.0f};
constexpr float kCameraPitch = 30.0f;
constexpr Color kInk = ScenePalette::Ink;

// Each of the fifteen clip slots in B_S_SoundManager has one row, pairing the slot with its name.
// Fill is handed just this table, so a new slot needs a row as well.
const ArcadeSounds::Entry<B_S_SoundManager, B_S_SoundClip> kSounds[] = {
    {&B_S_SoundManager::background_Forest, "background_Forest", 262.0f},
    {&B_S_SoundManager::background_Desert, "background_Desert", 294.0f},
    {&B_S_SoundManager::background_Cemetery, "background_Cemetery", 220.0f},
    {&B_S_SoundManager::background_Snowy, "background_Snowy", 330.0f},
    {&B_S_SoundManager::button, "button", 660.0f},
    {&B_S_SoundManager::collectBody, "collectBody", 880.0f},
    {&B_S_SoundManager::collectCoin, "collectCoin", 1320.0f},
    {&B_S_SoundManager::enableShield, "enableShield", 520.0f},
    {&B_S_SoundManager::enableMagnetMode, "enableMagnetMode", 740.0f},
    {&B_S_SoundManager::destroyBlock, "destroyBlock", 196.0f},
    {&B_S_SoundManager::destroyBody, "destroyBody", 150.0f},
    {&B_S_SoundManager::playerDead, "playerDead", 110.0f},
    {&B_S_SoundManager::rewarded, "rewarded", 1047.0f},
    {&B_S_SoundManager::tick, "tick", 1760.0f},
    {&B_S_SoundManager::unlock, "unlock", 990.0f},
};

// The meshes are given as functions, so the static table creates none at start-up. SkinModel calls
// `body` twice, once for the body and once for the tail.
struct SkinSpec {
    const char* name;
    int price;
    uint32_t rgb;
    std::shared_ptr<Engine::Mesh> (*head)();
    std::shared_ptr<Engine::Mesh> (*body)();
};
// The order here is the order in which Services appends the skins to the character container. The
// lambdas capture nothing, which is what lets them convert to the plain function pointers of
// SkinSpec.
const SkinSpec kSkins[] = {
    {"B_S_SKIN_MEADOW", 0, 0x4CC27A,
     [] {
         return Engine::Mesh::Box({1.0f, 1.0f, 1.0f});
     },
     [] {
         return Engine::Mesh::Box({0.9f, 0.9f, 0.9f});
     }},
    {"B_S_SKIN_OCEAN", 300, 0x4FA3F7, [] { return Engine::Mesh::Sphere(0.55f, 16, 10); },
     [] { return Engine::Mesh::Sphere(0.45f, 16, 10); }},
    {"B_S_SKIN_SUNSET", 600, 0xFFA94D,
     [] {
         return Engine::Mesh::Box({1.1f, 0.9f, 1.0f});
     },
     [] {
         return Engine::Mesh::Box({0.8f, 0.8f, 0.8f});
     }},
    {"B_S_SKIN_CANDY", 1000, 0xF06292, [] { return Engine::Mesh::Cylinder(0.5f, 1.0f, 16); },
     [] { return Engine::Mesh::Cylinder(0.42f, 0.9f, 16); }},
};

// `key` becomes the entry's environmentName, while `label` is the text on screen and also part of
// the template names. `picture` names the entry's picture and the sprite it keeps as its
// background.
struct EnvironmentSpec {
    B_S_EnvironmentType type;
    const char* key;
    const char* label;
    const char* picture;
    int price;
    uint32_t ground, wall, obstacle;
};
// The row number becomes the list entry's environmentIndex. Forest, desert, cemetery, snowy is
// also the order of B_S_SoundManager::EnvironmentMusic, so the two should be changed together.
const EnvironmentSpec kEnvironments[] = {
    {B_S_EnvironmentType::FOREST, "B_S_ENVIRONMENT_FOREST", "森林", "EnvironmentForest", 0, 0x7CC36B, 0x3E7D3A,
     0x8D6E63},
    {B_S_EnvironmentType::DESERT, "B_S_ENVIRONMENT_DESERT", "沙漠", "EnvironmentDesert", 500, 0xF2D58A, 0xC9A25C,
     0x9CCC65},
    {B_S_EnvironmentType::CEMETERY, "B_S_ENVIRONMENT_CEMETERY", "墓园", "EnvironmentCemetery", 800, 0x8E8AA6, 0x5D5875,
     0xB0BEC5},
    {B_S_EnvironmentType::SNOWY, "B_S_ENVIRONMENT_SNOWY", "雪地", "EnvironmentSnowy", 1200, 0xEAF4FB, 0xA7C7E7,
     0x81D4FA},
};

// One kind of block. `rgb` colours the block template, its fading text and its explosion alike;
// `row` and `texts` are copied into the director's configuration.
struct BlockSpec {
    B_S_BlockType type;
    uint32_t rgb;
    B_S_BlockConfig row;
    std::vector<std::string> texts;
};
// Each row states its type twice, in `type` and inside `row`, and the two must agree. The
// explosions are matched to the rows by position, so the order easy, normal, medium, hard, evil
// must stay that of `blasts` in BuildIngame.
const BlockSpec kBlocks[] = {
    {B_S_BlockType::EASY, 0xA5D6A7, {0, B_S_BlockType::EASY, 1, 3}, {"好！", "不错！"}},
    {B_S_BlockType::NORMAL, 0x90CAF9, {20, B_S_BlockType::NORMAL, 2, 5}, {"真棒！", "漂亮！"}},
    {B_S_BlockType::MEDIUM, 0xFFE082, {60, B_S_BlockType::MEDIUM, 3, 7}, {"厉害！", "太好了！"}},
    {B_S_BlockType::HARD, 0xFFAB91, {120, B_S_BlockType::HARD, 4, 9}, {"超级棒！", "了不起！"}},
    {B_S_BlockType::EVIL, 0xEF9A9A, {200, B_S_BlockType::EVIL, 5, 12}, {"无敌了！", "太强了！"}},
};

// The position is the day: Services casts the index to B_S_DayItem, and the panel in HomeView
// labels index 0 as day 1. That panel loops over a fixed count of 8, so the array must keep at
// least eight values.
constexpr int kDailyCoins[] = {20, 30, 40, 60, 80, 100, 150, 300};

// Asks for a material on every call instead of keeping one per colour, so two objects painted
// alike are not tied together here.
std::shared_ptr<Engine::Material> Paint(Color color) {
    auto material = Engine::Material::Create("Standard");
    material->SetColor(color);
    return material;
}

// Callers fetch the MeshFilter and the MeshRenderer from the result, so it must carry both. No
// collider is added here; the callers that need one add it with their own size.
GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Engine::Mesh> mesh, Color color) {
    return ArcadeMesh::Create(name, parent, std::move(mesh), Paint(color));
}

// Puts a number on a child object `y` above the parent's centre, so it moves and scales with the
// parent. The large font size with a small character size keeps the glyphs sharp. No text is set
// here.
Engine::TextMesh* Number(Transform* parent, float y, float size) {
    GameObject* go = GameObject::Create("Number", parent);
    go->GetTransform()->SetLocalPosition({0.0f, y, 0.0f});
    auto* text = go->AddComponent<Engine::TextMesh>();
    text->FontSize = 64;
    text->CharacterSize = size;
    text->Anchor = Engine::TextAnchor::MiddleCenter;
    text->Color = Color::white;
    return text;
}

// A single burst that waits to be played, as it neither starts by itself nor loops. At 80
// particles a second for 0.2 s it emits about 16, below the cap of 24. With a lifetime of 0.6 the
// last one is gone about 0.8 s after the start.
GameObject* Effect(const std::string& name, Transform* parent, Color color, float lifetime) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    particles->PlayOnAwake = false;
    particles->Loop = false;
    particles->Duration = 0.2f;
    particles->StartLifetime = lifetime;
    particles->StartSpeed = 6.0f;
    particles->StartSize = 0.4f;
    particles->StartColor = color;
    particles->EmissionRate = 80.0f;
    particles->MaxParticles = 24;
    return go;
}

// Carries the audio listener as well as the camera. Each branch of Build makes exactly one camera,
// so these builders give a scene one listener.
Engine::Camera* MakeCamera(const std::string& name, Vector3 at, float pitch, uint32_t sky) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->FarClipPlane = 400.0f;
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(sky);
    go->AddComponent<Engine::AudioListener>();
    return camera;
}

// A skin model: head, body and tail under one object.
B_S_CharacterInfor* SkinModel(const SkinSpec& spec, Transform* parent) {
    GameObject* root = GameObject::Create(spec.name, parent);
    GameObject* head = MeshObject("Head", root->GetTransform(), spec.head(), Rgb(spec.rgb));
    GameObject* body = MeshObject("Body", root->GetTransform(), spec.body(), Rgb(spec.rgb));
    // The segments trail the head at steps of 1.1 along negative z, so body meshes 0.9 long leave
    // a gap between them.
    body->GetTransform()->SetLocalPosition({0.0f, 0.0f, -1.1f});
    // The tail is the body shape again, with a mesh of its own and scaled to 0.7: a body of 0.9
    // becomes a tail of 0.63.
    GameObject* tail = MeshObject("Tail", root->GetTransform(), spec.body(), Rgb(spec.rgb));
    tail->GetTransform()->SetLocalPosition({0.0f, 0.0f, -2.2f});
    tail->GetTransform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    auto* skin = root->AddComponent<B_S_CharacterInfor>();
    // The table's name serves both as the object's name and as the skin's characterName.
    skin->characterName = spec.name;
    skin->characterPrice = spec.price;
    skin->headMeshFilter = Engine::Handle<Engine::MeshFilter>(head->GetComponent<Engine::MeshFilter>());
    skin->bodyMeshFilter = Engine::Handle<Engine::MeshFilter>(body->GetComponent<Engine::MeshFilter>());
    skin->tailMeshFilter = Engine::Handle<Engine::MeshFilter>(tail->GetComponent<Engine::MeshFilter>());
    skin->headRenderer = Engine::Handle<Engine::MeshRenderer>(head->GetComponent<Engine::MeshRenderer>());
    skin->bodyRenderer = Engine::Handle<Engine::MeshRenderer>(body->GetComponent<Engine::MeshRenderer>());
    skin->tailRenderer = Engine::Handle<Engine::MeshRenderer>(tail->GetComponent<Engine::MeshRenderer>());
    return skin;
}

// The hub with its six services; the skin models wait under `templates`.
B_S_ServicesManager* Services(const SceneArt& art, Transform* templates) {
    GameObject* go = GameObject::Create("Services");
    auto* hub = go->AddComponent<B_S_ServicesManager>();
    hub->scoreManager = Engine::Handle<B_S_ScoreManager>(go->AddComponent<B_S_ScoreManager>());
    hub->coinManager = Engine::Handle<B_S_CoinManager>(go->AddComponent<B_S_CoinManager>());
    auto* sound = go->AddComponent<B_S_SoundManager>();
    // Two audio sources sit on the same object, where a lookup by type could not tell them apart,
    // so each is given to the sound service by handle. Neither plays until asked.
    auto* effects = go->AddComponent<Engine::AudioSource>();
    effects->SetPlayOnAwake(false);
    auto* music = go->AddComponent<Engine::AudioSource>();
    music->SetPlayOnAwake(false);
    sound->soundSource = Engine::Handle<Engine::AudioSource>(effects);
    sound->musicSource = Engine::Handle<Engine::AudioSource>(music);
    // Uses the table to fill the service's clip slots, with the scene's art passed along.
    ArcadeSounds::Fill(sound, art, kSounds);
    hub->soundManager = Engine::Handle<B_S_SoundManager>(sound);
    auto* daily = go->AddComponent<B_S_DailyRewardManager>();
    for (size_t i = 0; i < std::size(kDailyCoins); ++i) {
        // The cast relies on the day values counting up from 0 in table order: index 0 carries 20
        // coins and index 7 carries 300.
        daily->dailyRewardItems.push_back({static_cast<B_S_DayItem>(i), kDailyCoins[i]});
    }
    hub->dailyRewardManager = Engine::Handle<B_S_DailyRewardManager>(daily);
    hub->rewardCoinManager = Engine::Handle<B_S_RewardCoinManager>(go->AddComponent<B_S_RewardCoinManager>());
    auto* skins = go->AddComponent<B_S_CharacterContainer>();
    // The models hang under the inactive template root, so they are not drawn where they are
    // built.
    for (const SkinSpec& spec : kSkins) skins->characterInfors.emplace_back(SkinModel(spec, templates));
    hub->characterContainer = Engine::Handle<B_S_CharacterContainer>(skins);
    return hub;
}

// A tile with its points: item points in two rows, a row of block points, obstacle points at the far end.
GameObject* Tile(const EnvironmentSpec& env, Transform* templates) {
    // The collider below gets the same kTile as the mesh, so what is seen and what is touched have
    // one size.
    GameObject* go =
        MeshObject(std::string("Ground") + env.label, templates, Engine::Mesh::Box(kTile), Rgb(env.ground));
    go->SetLayer(kNoRays);
    go->AddComponent<Engine::BoxCollider>()->SetSize(kTile);
    auto* tile = go->AddComponent<B_S_GroundController>();
    // Makes an empty child of the tile and returns a handle to its transform. The positions are
    // local, so the points move with their tile wherever it is placed.
    auto point = [go](const char* name, float x, float y, float z) {
        GameObject* p = GameObject::Create(name, go->GetTransform());
        p->GetTransform()->SetLocalPosition({x, y, z});
        return Engine::Handle<Transform>(p->GetTransform());
    };
    // Two rows of three give six item points, in the order near row first and left to right, 0.8
    // above the tile's centre.
    for (const float z : {-6.0f, -2.0f}) {
        for (const float x : {-4.0f, 0.0f, 4.0f}) tile->itemPoints.push_back(point("ItemPoint", x, 0.8f, z));
    }
    // At a height of 1.1, a block 2 high rests with its underside at 0.1, level with the tile's
    // top.
    for (const float x : {-4.8f, -2.4f, 0.0f, 2.4f, 4.8f})
        tile->blockPoints.push_back(point("BlockPoint", x, 1.1f, 3.0f));
    // Four points 3 apart. The widest obstacle measures 1.4, so neighbours leave 1.6 between them.
    for (const float x : {-4.5f, -1.5f, 1.5f, 4.5f}) {
        tile->obstaclePoints.push_back(point("ObstaclePoint", x, 0.6f, 8.0f));
    }
    tile->meshRender = Engine::Handle<Engine::MeshRenderer>(go->GetComponent<Engine::MeshRenderer>());
    return go;
}

GameObject* Wall(const std::string& name, Color color, Transform* templates) {
    // As long as a tile, so walls set at tile spacing join end to end without a gap.
    constexpr Vector3 size{0.6f, 2.0f, kTile.z};
    GameObject* go = MeshObject(name, templates, Engine::Mesh::Box(size), color);
    // A wall costs a segment like an obstacle: only halting the snake would leave it facing the wall for good.
    go->SetTag("Finish");
    // The size is shared with the mesh above, so the collider covers exactly the visible wall.
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    go->AddComponent<B_S_WallController>();
    return go;
}

// `box` is passed apart from the mesh because the collider is a box even for round shapes: the
// post, a cylinder of radius 0.5 and height 1.6, gets 1.0 by 1.6 by 1.0.
GameObject* Obstacle(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Vector3 box, Color color,
                     Transform* templates) {
    GameObject* go = MeshObject(name, templates, std::move(mesh), color);
    go->SetTag("Finish");
    go->AddComponent<Engine::BoxCollider>()->SetSize(box);
    go->AddComponent<B_S_ObstacleController>();
    return go;
}

// Makes a full set of templates for each environment: a tile, two obstacles, a left wall and a
// right wall. The home scene and the game scene both call this, each with its own template root.
std::vector<B_S_EnvironmentPack> Packs(Transform* templates) {
    std::vector<B_S_EnvironmentPack> packs;
    for (const EnvironmentSpec& env : kEnvironments) {
        B_S_EnvironmentPack pack;
        pack.environmentType = env.type;
        pack.groundTemplate = Handle(Tile(env, templates));
        // Appended to the object names so that templates of the same shape can be told apart by
        // environment.
        const std::string n = env.label;
        pack.listObstacleTemplate = {Handle(Obstacle("Rock" + n, Engine::Mesh::Box({1.4f, 1.2f, 1.4f}),
                                                     {1.4f, 1.2f, 1.4f}, Rgb(env.obstacle), templates)),
                                     Handle(Obstacle("Post" + n, Engine::Mesh::Cylinder(0.5f, 1.6f, 12),
                                                     {1.0f, 1.6f, 1.0f}, Rgb(env.obstacle), templates))};
        // The left and right walls look the same but are separate templates, since the pack keeps
        // a list for each side.
        pack.listLeftWallTemplate = {Handle(Wall("LeftWall" + n, Rgb(env.wall), templates))};
        pack.listRightWallTemplate = {Handle(Wall("RightWall" + n, Rgb(env.wall), templates))};
        packs.push_back(std::move(pack));
    }
    return packs;
}

// Plain pointers used to pass the new views around while the scene is built. The manager keeps
// handles instead, which MakeViews fills from these.
struct Views {
    B_S_ViewManager* manager;
    Transform* home;
    Transform* loading;
    Transform* ingame;
    Transform* character;
};

// Every view starts inactive; B_S_ViewManager::OnLoadingSceneDone later activates the one that
// belongs to the scene.
Transform* View(const std::string& name, Transform* canvas) {
    GameObject* go = UiKit::Stretched(name, canvas);
    go->SetActive(false);
    return go->GetTransform();
}

// The shared button style. Callers pass a size only where 440 by 140 does not fit.
SceneUi::ButtonLook Look(const SceneArt& art, Vector2 size = {440.0f, 140.0f}) {
    return {.Size = size, .Sprite = art.Ui("ButtonBox")};
}

void HomeView(const SceneArt& art, const Engine::Scene& scene, Transform* view) {
    auto* home = view->GetGameObject()->AddComponent<B_S_HomeViewController>();
    UiKit::Label("Title", view, "方块贪吃蛇", 110, Color::white, {900.0f, 180.0f}, {0.0f, 620.0f});
    // Each row ties a button to a method of the controller, so a new button for a method without
    // arguments needs just one more row.
    SceneUi::Actions<B_S_HomeViewController>(
        view, home, Look(art),
        {{"BtnStart", "开始游戏", {0.0f, -380.0f}, ScenePalette::Orange, &B_S_HomeViewController::ButStartGame},
         {"BtnSkins", "皮肤", {-250.0f, -580.0f}, ScenePalette::Blue, &B_S_HomeViewController::CharacterBtn},
         {"BtnReward", "每日奖励", {250.0f, -580.0f}, ScenePalette::Green, &B_S_HomeViewController::RewardBtn}});

    // The environment list, parked above the screen until shown.
    GameObject* listGo = UiKit::Stretched("EnvironmentView", view);
    UiKit::AddImage(listGo, ScenePalette::Shade);
    auto* list = listGo->AddComponent<B_S_EnvironmentViewController>();
    GameObject* scroll = UiKit::Rect("List", listGo->GetTransform(), {0.5f, 0.5f}, {1000.0f, 1100.0f}, {0.0f, 500.0f});
    UiKit::AddImage(scroll, ScenePalette::Card);
    // The handle is to the card and not to the whole EnvironmentView, so a controller moving it
    // leaves the full-screen shade in place.
    list->environmentItemScrollView = Engine::Handle<Engine::RectTransform>(UiKit::RectOf(scroll));
    UiKit::Label("Title", scroll->GetTransform(), "选择场景", 64, kInk, {600.0f, 100.0f}, {0.0f, 470.0f});
    // The entries in one row that scrolls sideways and snaps to whole entries. The viewport's pivot and the
    // content's anchor and pivot sit at the left middle, so the content's local x is its scroll offset.
    GameObject* viewport =
        UiKit::Rect("Scroll", scroll->GetTransform(), {0.5f, 0.5f}, {900.0f, 760.0f}, {-450.0f, 0.0f});
    UiKit::RectOf(viewport)->SetPivot({0.0f, 0.5f});
    UiKit::AddImage(viewport, ScenePalette::LightInk);
    auto* scrolling = viewport->AddComponent<Engine::ScrollRect>();
    // The list moves sideways only; B_S_ScrollviewSnap adds free movement without inertia when it
    // starts.
    scrolling->Vertical = false;
    // Created with no size: B_S_ScrollviewSnap::Start sets the width from the number of entries.
    // The height offset of -60 equals kRow there, so the row keeps its height when the snap code
    // writes the position.
    GameObject* content = UiKit::Rect("Content", viewport->GetTransform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, -60.0f});
    UiKit::RectOf(content)->SetPivot({0.0f, 0.5f});
    auto* grid = content->AddComponent<Engine::GridLayoutGroup>();
    // With the gap of 100, one step is 900, the width of the viewport. When an entry has snapped
    // into place, the next one therefore starts exactly at the right edge.
    grid->SetCellSize({800.0f, 560.0f});
    grid->SetSpacing({100.0f, 0.0f});
    // One fixed row makes each added entry extend the list sideways, which the snap arithmetic
    // depends on.
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    grid->SetChildAlignment(Engine::TextAnchor::MiddleLeft);
    scrolling->SetContent(UiKit::RectOf(content));
    scrolling->SetViewport(UiKit::RectOf(viewport));
    // Sits on the same object as the ScrollRect, where a drag on the list can reach both.
    auto* snap = viewport->AddComponent<B_S_ScrollviewSnap>();
    snap->scrollRect = Engine::Handle<Engine::ScrollRect>(scrolling);
    snap->contentGrid = Engine::Handle<Engine::GridLayoutGroup>(grid);
    // Belongs to the card and not to the scrolled content, so the total stays in place while the
    // entries move.
    snap->totalCoinsTxt = Engine::Handle<Engine::Text>(UiKit::Label(
        "TotalCoins", scroll->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 90.0f}, {360.0f, 470.0f}));
    // Counts the entries in table order; the value goes into the object's name and into
    // environmentIndex.
    int row = 0;
    for (const EnvironmentSpec& env : kEnvironments) {
        GameObject* entryGo = UiKit::Rect(std::string("Entry") + std::to_string(row), content->GetTransform(),
                                          {0.0f, 1.0f}, {800.0f, 560.0f}, {0.0f, 0.0f});
        SceneUi::Picture(entryGo, scene, env.picture, Rgb(env.ground), false);
        auto* entry = entryGo->AddComponent<B_S_EnvironmentItemController>();
        entry->environmentName = env.key;
        // The price stays with the entry, and the label on the lock panel starts at "0" instead of
        // repeating it here.
        entry->unlockPrice = env.price;
        entry->environmentIndex = row;
        entry->background = art.Ui(env.picture);
        UiKit::Label("Name", entryGo->GetTransform(), env.label, 72, kInk, {400.0f, 110.0f}, {0.0f, 180.0f});
        SceneUi::Actions<B_S_EnvironmentItemController>(
            entryGo->GetTransform(), entry, Look(art, {320.0f, 130.0f}),
            {{"BtnSelect", "选择", {0.0f, -170.0f}, ScenePalette::Orange, &B_S_EnvironmentItemController::SelectBtn}});
        // Added after the name and the select button, so it is drawn over both of them. At 0.7
        // opacity the entry still shows through.
        GameObject* lock = UiKit::Stretched("LockPanel", entryGo->GetTransform());
        UiKit::AddImage(lock, Rgb(0x1F2D3D, 0.7f));
        entry->unlockPriceTxt = Engine::Handle<Engine::Text>(
            UiKit::Label("Price", lock->GetTransform(), "0", 64, ScenePalette::Score, {300.0f, 100.0f}, {0.0f, 20.0f}));
        // Stands at the same spot and size as the select button, so while the lock panel is shown
        // the unlock button covers it. The button is created directly, not through a table,
        // because its handle is needed below.
        Engine::Button* unlock =
            SceneUi::Button("BtnUnlock", lock->GetTransform(), "解锁", {0.0f, -170.0f}, ScenePalette::Green,
                            Look(art, {320.0f, 130.0f}), UiKit::Call(entry, &B_S_EnvironmentItemController::UnlockBtn));
        entry->lockPanel = Handle(lock);
        entry->unlockBtn = Engine::Handle<Engine::Button>(unlock);
        ++row;
    }
    SceneUi::Actions<B_S_EnvironmentViewController>(scroll->GetTransform(), list, Look(art, {360.0f, 120.0f}),
                                                    {{"BtnClose",
                                                      "关闭",
                                                      {0.0f, -480.0f},
                                                      ScenePalette::Blue,
                                                      &B_S_EnvironmentViewController::CloseEnvironmentViewBtn}});
    home->environmentViewController = Engine::Handle<B_S_EnvironmentViewController>(list);

    // The daily reward panel and its dark backdrop, parked below until shown.
    GameObject* black = UiKit::Stretched("BlackPanel", view);
    UiKit::AddImage(black, ScenePalette::Shade);
    black->SetActive(false);
    GameObject* panelGo = UiKit::Rect("DailyRewardView", view, {0.5f, 0.5f}, {1000.0f, 1200.0f}, {0.0f, -375.0f});
    UiKit::AddImage(panelGo, ScenePalette::Card);
    auto* panel = panelGo->AddComponent<B_S_DailyRewardViewController>();
    panel->dailyRewardPanelTrans = Engine::Handle<Engine::RectTransform>(UiKit::RectOf(panelGo));
    panel->blackPanel = Handle(black);
    UiKit::Label("Title", panelGo->GetTransform(), "每日奖励", 64, kInk, {600.0f, 100.0f}, {0.0f, 520.0f});
    // Two rows of four. For i = 5 the column is 1 and the row is 1, so x = -360 + 240 = -120 and y
    // = 300 - 260 = 40.
    for (int i = 0; i < 8; ++i) {
        const float x = -360.0f + 240.0f * static_cast<float>(i % 4);
        const float y = 300.0f - 260.0f * static_cast<float>(i / 4);
        GameObject* slotGo =
            UiKit::Rect("Day" + std::to_string(i + 1), panelGo->GetTransform(), {0.5f, 0.5f}, {210.0f, 230.0f}, {x, y});
        UiKit::AddImage(slotGo, ScenePalette::LightInk, false);
        // Days are shown counting from 1, while the reward table and the slot list count from 0.
        UiKit::Label("Day", slotGo->GetTransform(), "第" + std::to_string(i + 1) + "天", 40, kInk, {200.0f, 60.0f},
                     {0.0f, 70.0f});
        UiKit::Label("Coins", slotGo->GetTransform(), std::to_string(kDailyCoins[i]), 52, ScenePalette::Score,
                     {200.0f, 80.0f}, {0.0f, -20.0f});
        // A green cover over the whole slot, made last so that it lies on top of the day and the
        // coins; it starts hidden.
        GameObject* claimed = UiKit::Stretched("Claimed", slotGo->GetTransform());
        UiKit::AddImage(claimed, Rgb(0x4CC27A, 0.75f), false);
        UiKit::Label("Mark", claimed->GetTransform(), "已领取", 40, Color::white, {200.0f, 60.0f}, {0.0f, 0.0f});
        claimed->SetActive(false);
        auto* slot = slotGo->AddComponent<B_S_DailyRewardItemController>();
        slot->claimedPanel = Handle(claimed);
        // Appended in day order, so the position in this list matches the index in kDailyCoins.
        panel->dailyRewardItemControls.emplace_back(slot);
    }
    panel->nextRewardCoinTxt = Engine::Handle<Engine::Text>(UiKit::Label(
        "NextCoins", panelGo->GetTransform(), "0", 60, ScenePalette::Score, {400.0f, 90.0f}, {0.0f, -100.0f}));
    panel->nextRewardCountTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("NextCount", panelGo->GetTransform(), "", 52, kInk, {500.0f, 90.0f}, {0.0f, -200.0f}));
    Engine::Button* claim =
        SceneUi::Button("BtnClaim", panelGo->GetTransform(), "领取", {0.0f, -340.0f}, ScenePalette::Orange, Look(art),
                        UiKit::Call(panel, &B_S_DailyRewardViewController::ClaimBtn));
    // The button's own object is handed over, so switching it off removes the picture and the
    // label together.
    panel->claimBtnView = Handle(claim->GetGameObject());
    SceneUi::Button("BtnClose", panelGo->GetTransform(), "关闭", {0.0f, -500.0f}, ScenePalette::Blue,
                    Look(art, {360.0f, 120.0f}), UiKit::Call(panel, &B_S_DailyRewardViewController::CloseBtn));
    // Switched off only after its parts are wired; the handles above were filled while it was
    // active.
    panelGo->SetActive(false);
    // The home controller gets the panel's controller, through which it can reach the panel while
    // its object is inactive.
    home->dailyRewardViewController = Engine::Handle<B_S_DailyRewardViewController>(panel);
}

// Provides the image and the text that B_S_SceneLoader changes through the view's controller. The
// first text equals the loader's first step, so the wording does not jump when the cycle begins.
void LoadingView(const Engine::Scene& scene, Transform* view) {
    auto* loading = view->GetGameObject()->AddComponent<B_S_LoadingViewController>();
    GameObject* picture = UiKit::Stretched("Background", view);
    loading->loadingImg =
        Engine::Handle<Engine::Image>(SceneUi::Picture(picture, scene, "LoadingPicture", Rgb(0x2B3A55), false));
    loading->loadingTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("LoadingText", view, "加载中.", 72, Color::white, {600.0f, 120.0f}, {0.0f, -700.0f}));
}

void IngameView(const SceneArt& art, Transform* view) {
    auto* ingame = view->GetGameObject()->AddComponent<B_S_IngameViewController>();

    GameObject* playGo = UiKit::Stretched("PlayingView", view);
    auto* playing = playGo->AddComponent<B_S_PlayingViewController>();
    Transform* p = playGo->GetTransform();
    // Anchored to the top edge of the screen. The bar is 160 high and its position is 80 below the
    // edge, so with a centred pivot its upper side is flush with the screen.
    GameObject* bar = UiKit::Rect("TopBar", p, {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.7f), false);
    playing->currentScoreTxt = Engine::Handle<Engine::Text>(UiKit::Label(
        "ScoreText", bar->GetTransform(), "0", 60, ScenePalette::Score, {200.0f, 100.0f}, {-400.0f, 0.0f}));
    playing->collectedCoinsTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("CoinsText", bar->GetTransform(), "0", 52, kInk, {200.0f, 100.0f}, {-180.0f, 0.0f}));
    playing->currentDistanceTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("DistanceText", bar->GetTransform(), "0 M", 52, kInk, {260.0f, 100.0f}, {60.0f, 0.0f}));
    SceneUi::Actions<B_S_PlayingViewController>(
        bar->GetTransform(), playing, Look(art, {180.0f, 110.0f}),
        {{"BtnPause", "暂停", {420.0f, 0.0f}, ScenePalette::Blue, &B_S_PlayingViewController::PauseBtn}});
    GameObject* magnet = UiKit::Rect("MagnetBar", p, {0.5f, 1.0f}, {600.0f, 40.0f}, {0.0f, -200.0f});
    Engine::Image* fill = UiKit::AddImage(magnet, ScenePalette::Blue, false);
    // A filled image shows only a part of its width, so the bar can shrink by its fill amount
    // without being resized.
    fill->SetType(Engine::ImageType::Filled);
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    playing->magnetSliderImg = Engine::Handle<Engine::Image>(fill);
    // Both the image and its object are handed over: the one to set the fill, the other to show or
    // hide the bar.
    playing->magnetSliderView = Handle(magnet);

    // While paused: resume, the music toggle, restart and home.
    GameObject* paused = UiKit::Stretched("UnPauseView", p);
    UiKit::AddImage(paused, ScenePalette::Shade);
    // Also used for the buttons of the game over dialog further down.
    const SceneUi::ButtonLook look = Look(art);
    SceneUi::Actions<B_S_PlayingViewController>(
        paused->GetTransform(), playing, look,
        {{"BtnUnPause", "继续游戏", {0.0f, 200.0f}, ScenePalette::Orange, &B_S_PlayingViewController::UnPauseBtn},
         {"BtnHome", "返回首页", {0.0f, -160.0f}, ScenePalette::Green, &B_S_PlayingViewController::HomeBtn}});
    // RestartBtn takes an argument, so it is bound with its value through Call and stands apart
    // from the table of methods without arguments.
    SceneUi::Button("BtnRestart", paused->GetTransform(), "重新开始", {0.0f, 20.0f}, ScenePalette::Blue, look,
                    UiKit::Call(playing, &B_S_PlayingViewController::RestartBtn, 0.2f));
    SceneUi::MusicToggle("MusicToggle", paused->GetTransform(), {0.0f, -330.0f}, playing,
                         &B_S_PlayingViewController::Toggle_Music);
    playing->unPauseBtnView = Handle(paused);
    GameObject* count = UiKit::Stretched("CountDownView", p);
    playing->unPauseCountDownTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("CountText", count->GetTransform(), "3", 220, Color::white, {400.0f, 300.0f}, {0.0f, 0.0f}));
    // The controller gets the count's text and its stretched parent separately, to write the one
    // and switch the other.
    playing->unPauseCountDownView = Handle(count);
    ingame->playingViewControl = Engine::Handle<B_S_PlayingViewController>(playing);
    // The whole playing view starts hidden, and with it the bar, the pause menu and the countdown.
    playGo->SetActive(false);

    const SceneUi::Dialog over = SceneUi::MakeDialog("GameOverView", view, {820.0f, 1000.0f}, {},
                                                     {.BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")});
    // The controller goes on the panel, the outer object, while the texts and buttons are children
    // of the box inside it.
    auto* gameOver = over.Panel->AddComponent<B_S_GameOverViewController>();
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    gameOver->currentScoreTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("ScoreText", over.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 200.0f}));
    gameOver->bestScoreTxt =
        Engine::Handle<Engine::Text>(UiKit::Label("BestText", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, 60.0f}));
    // Bound with the same 0.2 as the restart button of the pause menu; keep the two equal if both
    // should behave alike.
    SceneUi::Button("BtnRestart", over.Box, "重新开始", {0.0f, -140.0f}, ScenePalette::Orange, look,
                    UiKit::Call(gameOver, &B_S_GameOverViewController::RestartBtn, 0.2f));
    SceneUi::Actions<B_S_GameOverViewController>(
        over.Box, gameOver, look,
        {{"BtnHome", "返回首页", {0.0f, -320.0f}, ScenePalette::Green, &B_S_GameOverViewController::HomeBtn}});
    over.Panel->SetActive(false);
    // The in-game controller holds the playing view and this one; both are inactive when the build
    // ends.
    ingame->gameOverViewControl = Engine::Handle<B_S_GameOverViewController>(gameOver);
}

void CharacterView(const SceneArt& art, Transform* view) {
    auto* skins = view->GetGameObject()->AddComponent<B_S_CharacterViewController>();
    GameObject* bar = UiKit::Rect("TopBar", view, {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.85f), false);
    UiKit::Label("Title", bar->GetTransform(), "选择皮肤", 56, kInk, {400.0f, 100.0f}, {0.0f, 0.0f});
    skins->totalCoinsTxt = Engine::Handle<Engine::Text>(UiKit::Label(
        "TotalCoins", bar->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 100.0f}, {380.0f, 0.0f}));
    const SceneUi::ButtonLook look = Look(art);
    // Square buttons at the left and right edges, 400 from the middle. "<" calls ScrollForwardBtn
    // and ">" calls ScrollBackBtn.
    SceneUi::Actions<B_S_CharacterViewController>(
        view, skins, Look(art, {200.0f, 200.0f}),
        {{"BtnForward", "<", {-400.0f, 0.0f}, ScenePalette::Blue, &B_S_CharacterViewController::ScrollForwardBtn},
         {"BtnBackward", ">", {400.0f, 0.0f}, ScenePalette::Blue, &B_S_CharacterViewController::ScrollBackBtn}});
    // The select button has a group of its own so that it can be hidden by switching off one
    // object.
    GameObject* select = UiKit::Stretched("SelectGroup", view);
    SceneUi::Actions<B_S_CharacterViewController>(
        select->GetTransform(), skins, look,
        {{"BtnSelect", "使用", {0.0f, -560.0f}, ScenePalette::Green, &B_S_CharacterViewController::SelectBtn}});
    // Holds the price and the unlock button, so the two appear and vanish together. Its button
    // shares the position of the select button at -560, so only one of the two groups should be
    // shown at a time.
    GameObject* unlock = UiKit::Stretched("UnlockGroup", view);
    skins->skinPriceTxt = Engine::Handle<Engine::Text>(
        UiKit::Label("Price", unlock->GetTransform(), "0", 60, ScenePalette::Score, {300.0f, 100.0f}, {0.0f, -420.0f}));
    skins->unlockBtn = Engine::Handle<Engine::Button>(
        SceneUi::Button("BtnUnlock", unlock->GetTransform(), "解锁", {0.0f, -560.0f}, ScenePalette::Orange, look,
                        UiKit::Call(skins, &B_S_CharacterViewController::UnlockBtn)));
    SceneUi::Actions<B_S_CharacterViewController>(
        view, skins, look,
        {{"BtnBack", "返回", {0.0f, -740.0f}, ScenePalette::Blue, &B_S_CharacterViewController::BackBtn}});
    skins->selectBtnView = Handle(select);
    skins->unlockBtnView = Handle(unlock);
    // Neither group shows until the controller switches one on through the handles set above.
    select->SetActive(false);
    unlock->SetActive(false);
}

Views MakeViews(const SceneArt& art, const Engine::Scene& scene) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("MainCanvas");
    auto* manager = canvas->GetGameObject()->AddComponent<B_S_ViewManager>();
    // The members of the braced list are created from left to right, which fixes the order of the
    // views under the canvas: home, loading, in-game, character.
    Views v{manager, View("HomeView", canvas->GetTransform()), View("LoadingView", canvas->GetTransform()),
            View("IngameView", canvas->GetTransform()), View("CharacterView", canvas->GetTransform())};
    // These four calls add the controllers to the view objects, so they must come before the
    // lookups below, which would otherwise find none.
    HomeView(art, scene, v.home);
    LoadingView(scene, v.loading);
    IngameView(art, v.ingame);
    CharacterView(art, v.character);
    manager->homeViewControl =
        Engine::Handle<B_S_HomeViewController>(v.home->GetGameObject()->GetComponent<B_S_HomeViewController>());
    manager->loadingViewControl = Engine::Handle<B_S_LoadingViewController>(
        v.loading->GetGameObject()->GetComponent<B_S_LoadingViewController>());
    manager->ingameViewControl =
        Engine::Handle<B_S_IngameViewController>(v.ingame->GetGameObject()->GetComponent<B_S_IngameViewController>());
    manager->characterViewControl = Engine::Handle<B_S_CharacterViewController>(
        v.character->GetGameObject()->GetComponent<B_S_CharacterViewController>());
    return v;
}

// Sets out the home scene: the environment packs, four place markers, a three-part snake and a
// camera on a turning pivot.
void BuildHome(Transform* templates) {
    GameObject* go = GameObject::Create("HomeManager");
    auto* home = go->AddComponent<B_S_HomeManager>();
    home->environmentPacks = Packs(templates);
    GameObject* markers = GameObject::Create("Environment");
    // The markers stand one tile length apart, starting one tile behind the origin: z = -20, 0, 20
    // and 40.
    for (int i = 0; i < 4; ++i) {
        GameObject::Create("Place", markers->GetTransform())
            ->GetTransform()
            ->SetPosition({0.0f, 0.0f, kTile.z * static_cast<float>(i - 1)});
    }
    home->environmentObject = Handle(markers);
    GameObject* model = GameObject::Create("HomeSnake");
    // z = 4 is also where the camera pivot stands, so the snake's head is at the centre of the
    // camera's circle.
    model->GetTransform()->SetPosition({0.0f, 0.6f, 4.0f});
    const char* parts[] = {"Head", "Body", "Tail"};
    for (int i = 0; i < 3; ++i) {
        // White boxes stand in each place at first. The manager receives the filters and renderers
        // below, through which shape and colour can be replaced.
        GameObject* part =
            MeshObject(parts[i], model->GetTransform(), Engine::Mesh::Box({0.9f, 0.9f, 0.9f}), Color::white);
        part->GetTransform()->SetLocalPosition({0.0f, 0.0f, -1.1f * static_cast<float>(i)});
    }
    // `n` must be one of the names in `parts`, because the result of Find is used without a check.
    // The same holds for `renderer`.
    auto filter = [model](const char* n) {
        return Engine::Handle<Engine::MeshFilter>(
            model->GetTransform()->Find(n)->GetGameObject()->GetComponent<Engine::MeshFilter>());
    };
    auto renderer = [model](const char* n) {
        return Engine::Handle<Engine::MeshRenderer>(
            model->GetTransform()->Find(n)->GetGameObject()->GetComponent<Engine::MeshRenderer>());
    };
    home->headMeshFilter = filter("Head"), home->bodyMeshFilter = filter("Body"), home->tailMeshFilter = filter("Tail");
    home->headRenderer = renderer("Head"), home->bodyRenderer = renderer("Body"), home->tailRenderer = renderer("Tail");
    // The camera circles the decor: it sits on a pivot that turns.
    GameObject* pivot = GameObject::Create("CameraPivot");
    pivot->GetTransform()->SetPosition({0.0f, 0.0f, 4.0f});
    pivot->AddComponent<B_S_CameraRotator>();
    Engine::Camera* camera = MakeCamera("Main Camera", {0.0f, 7.0f, -8.0f}, 25.0f, 0x9ED8F5);
    // Keeping the world position turns the distance to the pivot into the radius: from z = -8 to z
    // = 4 is 12, at a height of 7.
    camera->GetTransform()->SetParent(pivot->GetTransform(), true);
}

void BuildCharacter() {
    // MakeCamera takes a pitch only, so the rotation is set again with a yaw of -90 degrees added.
    // From x = 8 the camera then looks along negative x, back toward the origin.
    MakeCamera("Main Camera", {8.0f, 3.0f, 0.0f}, 10.0f, 0x2B3A55)
        ->GetTransform()
        ->SetRotation(Engine::Quaternion::Euler(10.0f, -90.0f, 0.0f));
    GameObject::Create("Carousel")->AddComponent<B_S_CharacterController>();
}

void BuildIngame(Transform* templates) {
    // The pools first, the snake next, the director last: their start steps run in that order.
    GameObject* poolGo = GameObject::Create("PoolManager");
    auto* pool = poolGo->AddComponent<B_S_PoolManager>();
    pool->environmentPacks = Packs(templates);
    // One template for each kind of block, in table order, each with its own colour and number.
    for (const BlockSpec& spec : kBlocks) {
        GameObject* block = MeshObject("Block", templates, Engine::Mesh::Box(kBlock), Rgb(spec.rgb));
        // The sweep carries this same tag, so a check for "Respawn" alone does not tell a block
        // from the sweep.
        block->SetTag("Respawn");
        block->AddComponent<Engine::BoxCollider>()->SetSize(kBlock);
        auto* controller = block->AddComponent<B_S_BlockController>();
        controller->blockType = spec.type;
        controller->meshRender = Engine::Handle<Engine::MeshRenderer>(block->GetComponent<Engine::MeshRenderer>());
        // The block is 2 high, so 1.3 above its centre puts the number 0.3 over its top.
        controller->textMesh = Engine::Handle<Engine::TextMesh>(Number(block->GetTransform(), 1.3f, 0.05f));
        pool->blockTemplates.emplace_back(block);
    }
    GameObject* part = MeshObject("BodyPart", templates, Engine::Mesh::Box({0.9f, 0.9f, 0.9f}), Color::white);
    // The shield is a child of the segment, so it follows and scales with it. At 1.3 times 0.9 it
    // measures 1.17 and encloses the segment without faces that coincide. It stays off until it is
    // needed.
    GameObject* shell =
        MeshObject("Shield", part->GetTransform(), Engine::Mesh::Box({0.9f, 0.9f, 0.9f}), Rgb(0x80DEEA, 0.5f));
    shell->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});
    shell->SetActive(false);
    auto* segment = part->AddComponent<B_S_BodyPartController>();
    segment->meshRender = Engine::Handle<Engine::MeshRenderer>(part->GetComponent<Engine::MeshRenderer>());
    segment->shield = Handle(shell);
    pool->bodyPartTemplate = Handle(part);

    GameObject* adder = MeshObject("BodyPartAdder", templates, Engine::Mesh::Box({0.9f, 0.9f, 0.9f}), Color::white);
    adder->SetLayer(kNoRays);
    // A box, like the head's: the adder shrinks away after it is taken, and a box follows without being rebuilt.
    auto* adderCollider = adder->AddComponent<Engine::BoxCollider>();
    adderCollider->SetSize({0.9f, 0.9f, 0.9f});
    // A trigger reports the contact without blocking, so the snake can pass through what it picks
    // up.
    adderCollider->SetIsTrigger(true);
    auto* adderControl = adder->AddComponent<B_S_BodyPartAdder>();
    adderControl->meshCollider = Engine::Handle<Engine::Collider>(adderCollider);
    adderControl->textMesh = Engine::Handle<Engine::TextMesh>(Number(adder->GetTransform(), 1.0f, 0.04f));
    pool->bodyPartAdderTemplate = Handle(adder);

    // The member pointer names the pool's handle that a template goes into, so one loop can build
    // all three pickups and a new one needs only a row.
    struct ItemSpec {
        Engine::Handle<GameObject> B_S_PoolManager::*slot;
        const char* name;
        B_S_ItemType type;
        std::shared_ptr<Engine::Mesh> mesh;
        uint32_t rgb;
    };
    const ItemSpec items[] = {
        {&B_S_PoolManager::coinTemplate, "Coin", B_S_ItemType::COIN, Engine::Mesh::Cylinder(0.45f, 0.15f, 16),
         0xFFC83D},
        {&B_S_PoolManager::shieldTemplate, "Shield", B_S_ItemType::SHIELD, Engine::Mesh::Box({0.8f, 0.8f, 0.8f}),
         0x80DEEA},
        {&B_S_PoolManager::magnetTemplate, "Magnet", B_S_ItemType::MAGNET, Engine::Mesh::Cone(0.4f, 0.9f, 12),
         0xE53935},
    };
    for (const ItemSpec& spec : items) {
        GameObject* go = GameObject::Create(spec.name, templates);
        go->SetLayer(kNoRays);
        // The mesh is a child, while the collider and the controller are on the root, so the look
        // can be turned or scaled without changing what is touched.
        MeshObject("Look", go->GetTransform(), spec.mesh, Rgb(spec.rgb));
        auto* sense = go->AddComponent<Engine::SphereCollider>();
        // Wider than the looks, whose radii or half widths are 0.45, 0.4 and 0.4, so a pickup
        // counts slightly before the shapes meet.
        sense->SetRadius(0.6f);
        sense->SetIsTrigger(true);
        auto* item = go->AddComponent<B_S_ItemController>();
        item->itemType = spec.type;
        // The renderer is on the child. The `true` includes inactive objects, which the search
        // needs because the template root is inactive.
        item->meshRender = Engine::Handle<Engine::MeshRenderer>(go->GetComponentInChildren<Engine::MeshRenderer>(true));
        pool->*spec.slot = Handle(go);
    }
    GameObject* text = GameObject::Create("FadingText", templates);
    auto* fading = text->AddComponent<B_S_FadingTextController>();
    // The text mesh sits on the object itself, unlike the numbers from Number, which get a child
    // of their own.
    Engine::TextMesh* words = text->AddComponent<Engine::TextMesh>();
    words->FontSize = 64;
    words->CharacterSize = 0.05f;
    words->Anchor = Engine::TextAnchor::MiddleCenter;
    fading->textMesh = Engine::Handle<Engine::TextMesh>(words);
    pool->fadingTextTemplate = Handle(text);

    // Made without a parent and not under the templates: this is the snake's head itself, active
    // in the scene from the start.
    GameObject* head =
        MeshObject("Player", nullptr, Engine::Mesh::Box({kHeadSize, kHeadSize, kHeadSize}), Color::white);
    head->SetTag("Player");
    head->SetLayer(kNoRays);
    head->GetTransform()->SetPosition(kHeadStart);
    auto* body = head->AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, so code moves the head and physics does not. The body is
    // still needed: blocks and pickups get none here, and contacts are reported only when one side
    // has one.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // A box: the head swells with each growth wave, and a box follows its scale without being rebuilt.
    auto* headCollider = head->AddComponent<Engine::BoxCollider>();
    headCollider->SetSize({kHeadSize, kHeadSize, kHeadSize});
    GameObject* headShield = MeshObject("Shield", head->GetTransform(),
                                        Engine::Mesh::Box({kHeadSize, kHeadSize, kHeadSize}), Rgb(0x80DEEA, 0.5f));
    headShield->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});
    headShield->SetActive(false);
    // The head is a segment too and carries the same segment controller as the body parts, with
    // its own renderer and shield.
    auto* headSegment = head->AddComponent<B_S_BodyPartController>();
    headSegment->meshRender = Engine::Handle<Engine::MeshRenderer>(head->GetComponent<Engine::MeshRenderer>());
    headSegment->shield = Handle(headShield);
    auto* snake = head->AddComponent<B_S_PlayerController>();
    snake->bodyPartControl = Engine::Handle<B_S_BodyPartController>(headSegment);
    snake->textMesh = Engine::Handle<Engine::TextMesh>(Number(head->GetTransform(), 1.2f, 0.02f));
    snake->meshFilter = Engine::Handle<Engine::MeshFilter>(head->GetComponent<Engine::MeshFilter>());
    // The same handle as the segment's, so both controllers on the head act on one renderer.
    snake->meshRender = headSegment->meshRender;
    snake->meshCollider = Engine::Handle<Engine::Collider>(headCollider);
    // The shield's mesh filter is handed over as well as the head's, so the shield's shape can be
    // changed along with the skin.
    snake->shieldMeshFilter = Engine::Handle<Engine::MeshFilter>(headShield->GetComponent<Engine::MeshFilter>());

    GameObject* directorGo = GameObject::Create("IngameManager");
    auto* director = directorGo->AddComponent<B_S_IngameManager>();
    // Both lists are filled from one table, so their entries stand in the same order and the text
    // colour matches the block.
    for (const BlockSpec& spec : kBlocks) {
        director->listBlockConfig.push_back(spec.row);
        director->listFadingTextConfig.push_back({spec.type, Rgb(spec.rgb), spec.texts});
    }
    director->listBodyPartAdderConfig = {{0, 1, 3}, {60, 1, 5}};

    auto* effects = GameObject::Create("EffectManager")->AddComponent<B_S_EffectManager>();
    // Listed in the order of kBlocks, because the loop below pairs the two by index. A new kind of
    // block needs an entry in both.
    Engine::Handle<GameObject> B_S_EffectManager::*blasts[] = {
        &B_S_EffectManager::easyBlockExplodeTemplate, &B_S_EffectManager::normalBlockExplodeTemplate,
        &B_S_EffectManager::mediumBlockExplodeTemplate, &B_S_EffectManager::hardBlockExplodeTemplate,
        &B_S_EffectManager::evilBlockExplodeTemplate};
    for (size_t i = 0; i < std::size(blasts); ++i) {
        // All five share the name and the lifetime of 0.6; only the colour, taken from the block's
        // row, differs.
        effects->*blasts[i] = Handle(Effect("BlockExplode", templates, Rgb(kBlocks[i].rgb), 0.6f));
    }
    effects->bodyPartExplodeTemplate = Handle(Effect("BodyPartExplode", templates, Color::white, 0.4f));
    // The coin and shield effects repeat the colours of their pickups above, so a change of colour
    // has to be made in both places.
    effects->coinCollectTemplate = Handle(Effect("CoinCollect", templates, Rgb(0xFFC83D), 0.4f));
    effects->shieldCollectTemplate = Handle(Effect("ShieldCollect", templates, Rgb(0x80DEEA), 0.4f));

    Engine::Camera* camera = MakeCamera("Main Camera", kCameraStart, kCameraPitch, 0x9ED8F5);
    camera->GetGameObject()->AddComponent<B_S_CameraController>();
    // The sweep: a wide trigger behind the camera that hides what the track leaves behind.
    GameObject* sweep = GameObject::Create("Sweep", camera->GetTransform());
    sweep->SetTag("Respawn");
    sweep->SetLayer(kNoRays);
    // Set in world space: (0, 12, -17) plus (0, -12, -8) gives (0, 0, -25), at ground height and 8
    // behind the camera.
    sweep->GetTransform()->SetPosition(kCameraStart + Vector3{0.0f, -kCameraStart.y, -8.0f});
    // Cancels the pitch of 30 degrees inherited from the camera, so the box stands upright across
    // the track.
    sweep->GetTransform()->SetRotation(Engine::Quaternion::identity);
    // Walls, blocks and obstacles have no body of their own here, so the sweep needs one for its
    // contacts to be reported.
    auto* sweepBody = sweep->AddComponent<Engine::Rigidbody>();
    sweepBody->SetIsKinematic(true);
    sweepBody->SetUseGravity(false);
    auto* sweepBox = sweep->AddComponent<Engine::BoxCollider>();
    // 80 wide against a track of 12, and reaching from 10 below to 10 above the ground, so objects
    // beside or above the tiles are caught too.
    sweepBox->SetSize({80.0f, 20.0f, 1.0f});
    sweepBox->SetIsTrigger(true);
}

}  // namespace

// The name of the scene decides what is built. The services and the full set of views come first
// and are the same in each scene.
void ZeviroZiridSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before anything is added, so templates are inactive in the scene from the
    // moment they are parented.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();
    const std::string& name = scene.Name();

    // Takes the template root because the skin models are built there, in each scene.
    Services(art, templates);
    MakeViews(art, scene);
    if (name == ZeviroZiridScenes::kHome) {
        BuildHome(templates);
    } else if (name == ZeviroZiridScenes::kCharacter) {
        BuildCharacter();
    } else if (name == ZeviroZiridScenes::kLoading) {
        // The background has the same colour as the backdrop that LoadingView passes for its
        // picture.
        MakeCamera("Main Camera", {0.0f, 0.0f, -10.0f}, 0.0f, 0x2B3A55);
        // The loader needs no handles: it reads its target from its statics and finds the view
        // through the live manager.
        GameObject::Create("SceneLoader")->AddComponent<B_S_SceneLoader>();
    } else {
        // Any name other than home, character or loading builds the game scene, so a new scene
        // needs its own branch above.
        BuildIngame(templates);
    }
}
