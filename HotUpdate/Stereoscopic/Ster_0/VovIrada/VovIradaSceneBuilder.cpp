/*
 * Builds the game's scene in code: managers, templates, the flyer, two cameras and the canvases,
 * joined by handles. The tables of characters and environments near the top drive the loops that
 * make the templates, and a Built value carries the meshes and materials that pieces share. Build
 * fixes the order: the inactive template root comes before what is put under it, the flyer before
 * the game manager, and the UI manager before the panels and shop that are bound to it.
 */
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSounds.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterInfo.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCharacterScroller.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGrowingConesPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGrowingThornsPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaMovingWallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaMovingWallsPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaObjectResetter.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPyramidController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRollingBoxsPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaRotatingPyramidsPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSpindleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSpindlesPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaStaticPinesPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaStaticRocksPathController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaThornController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaUIManager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;
using TarnwickGames::VovIradaCoinManager;
using TarnwickGames::VovIradaScoreManager;
using TarnwickGames::VovIradaServicesManager;
using TarnwickGames::VovIradaSoundManager;
using Ui = VovIradaUIManager;
using UiKit::Rgb;

// The shop's copies and its camera; the main camera leaves this layer out.
constexpr int kShopLayer = 8;
// Far below the track, so the shop's copies never meet the run.
constexpr Vector3 kShopAt{0.0f, -500.0f, 0.0f};
// A piece is centred on its own origin, so it spans 60 before and behind it and 100 to either
// side. The flyer's default side limits of -95 and 95 lie within that width, so the two need
// changing together.
constexpr float kPieceLength = 120.0f;
constexpr float kPieceWidth = 200.0f;
// The flyer and the coins share this height; a coin hung at another one could be flown over or
// under.
constexpr float kFlyHeight = 4.0f;
constexpr Vector3 kFlyerStart{0.0f, kFlyHeight, -40.0f};
// 30 behind the flyer's start and 10 above it, which gives the downward tilt when the camera is
// turned to look at the flyer.
constexpr Vector3 kCameraStart{0.0f, 14.0f, -70.0f};
// Behind the camera by more than a piece, so a piece is wholly out of view when its first collider reaches it.
constexpr float kResetterBehind = 150.0f;
// A little under six piece lengths of 120, so pieces farther ahead than that are not drawn.
constexpr float kFarClip = 700.0f;
constexpr Color kInk = ScenePalette::Ink;

// Each row ties a member of the sound manager to a name, so one Fill call handles the whole table
// and a new sound is added as a row here.
const ArcadeSounds::Entry<VovIradaSoundManager, VovIradaSoundManager::Sound> kSounds[] = {
    {&VovIradaSoundManager::button, "button", 660.0f},     {&VovIradaSoundManager::coin, "coin", 1320.0f},
    {&VovIradaSoundManager::gameOver, "gameOver", 220.0f}, {&VovIradaSoundManager::unlock, "unlock", 880.0f},
    {&VovIradaSoundManager::tick, "tick", 1760.0f},
};

// One buyable look. `body` is a plain function pointer, so the lambdas in the table can't capture,
// and it makes a mesh per call. `trailX` is the distance of a trail from the middle: the Swallow,
// 6 wide, has 3 and the Eagle, 8 wide, has 4, which puts the trails at the wing tips.
struct CharacterSpec {
    const char* name;
    int price;
    bool free;
    uint32_t color;
    std::shared_ptr<Engine::Mesh> (*body)();
    float trailX;
};
// Names in mixed case: the stored unlock key is the upper-cased name.
const CharacterSpec kCharacters[] = {
    {"Swallow", 0, true, 0x4FA3F7,
     [] {
         return Engine::Mesh::Box({6.0f, 1.0f, 4.0f});
     },
     3.0f},
    {"Falcon", 50, false, 0xFF7043, [] { return Engine::Mesh::Cone(2.0f, 5.0f); }, 2.0f},
    {"Eagle", 100, false, 0x4CC27A,
     [] {
         return Engine::Mesh::Box({8.0f, 1.2f, 3.0f});
     },
     4.0f},
    {"Phoenix", 200, false, 0xFFC83D, [] { return Engine::Mesh::Sphere(2.2f, 12, 8); }, 2.2f},
};

// Makes a new material per call, so two objects painted alike can still be recoloured apart. Where
// one colour must reach many objects, the caller keeps the pointer and shares it, as the ground
// does.
std::shared_ptr<Engine::Material> Paint(Color color) {
    auto material = Engine::Material::Create("Standard");
    material->SetColor(color);
    return material;
}

// `at` is local to the parent, so positions given for the parts of a piece stay valid wherever the
// piece is moved.
GameObject* MeshObject(const std::string& name, Transform* parent, std::shared_ptr<Engine::Mesh> mesh,
                       std::shared_ptr<Engine::Material> material, Vector3 at = Vector3::zero) {
    GameObject* go = ArcadeMesh::Create(name, parent, std::move(mesh), std::move(material));
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// An obstacle of a piece: a direct child with a solid box the flyer dies on.
GameObject* Obstacle(const std::string& name, Transform* piece, std::shared_ptr<Engine::Mesh> mesh, Vector3 size,
                     Color color, Vector3 at) {
    // The collision box is given apart from the mesh and doesn't follow it: a pine made with
    // Cone(4, 14) gets a box only 6 wide. Change the mesh and the size together. The "Finish" tag
    // is what makes a contact deadly for the flyer.
    GameObject* go = MeshObject(name, piece, std::move(mesh), Paint(color), at);
    go->SetTag("Finish");
    go->AddComponent<Engine::BoxCollider>()->SetSize(size);
    return go;
}

// A short burst that waits to be played. At 80 particles a second for 0.3 s it emits about 24,
// under the cap of 40, and the last of them fade 0.6 s later, so the whole effect is over after
// about 0.9 s.
GameObject* Effect(const std::string& name, Transform* parent, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    particles->PlayOnAwake = false;
    particles->Loop = false;
    particles->Duration = 0.3f;
    particles->StartLifetime = 0.6f;
    particles->StartSpeed = 15.0f;
    particles->StartColor = color;
    particles->EmissionRate = 80.0f;
    particles->MaxParticles = 40;
    return go;
}

// What the pieces have in common. The shared pointers are handed on, not cloned, so the floors
// built here use one ground material and the coins one mesh and material. `templates` is only
// borrowed from the scene.
struct Built {
    Engine::Scene* scene;
    std::shared_ptr<Engine::Material> ground;
    std::shared_ptr<Engine::Mesh> coinMesh;
    std::shared_ptr<Engine::Material> coinMaterial;
    Transform* templates;
};

// A piece: its floor (the renderer whose bounds chain the pieces, and a collider so the resetter always meets it),
// its two side walls and a row of coins along its middle, offset by `coinX`.
GameObject* Piece(const Built& b, const std::string& name, Transform* parent, float coinX) {
    GameObject* piece = MeshObject(name, parent, Engine::Mesh::Box({kPieceWidth, 1.0f, kPieceLength}), b.ground);
    piece->AddComponent<Engine::BoxCollider>()->SetSize({kPieceWidth, 1.0f, kPieceLength});
    // The walls are 2 thick and centred at x -101 and 101, so their inner faces stand exactly on
    // the floor's edges at -100 and 100. They are obstacles too, so touching the side ends the
    // run.
    for (const float side : {-1.0f, 1.0f}) {
        Obstacle(side < 0.0f ? "LeftWall" : "RightWall", piece->GetTransform(),
                 Engine::Mesh::Box({2.0f, 16.0f, kPieceLength}), {2.0f, 16.0f, kPieceLength}, Rgb(0x8A97B3),
                 {side * (kPieceWidth / 2.0f + 1.0f), 8.0f, 0.0f});
    }
    // Coins lie at z -45, -15, 15 and 45. That leaves 15 at both ends, so the spacing of 30
    // carries on across the joint of two adjoining pieces with the same `coinX`.
    for (int i = 0; i < 4; ++i) {
        // The coin's picture on a child: its pulse leaves the collider's shape alone.
        GameObject* coin = GameObject::Create("Coin" + std::to_string(i), piece->GetTransform());
        coin->GetTransform()->SetLocalPosition({coinX, kFlyHeight, -45.0f + 30.0f * static_cast<float>(i)});
        // A quarter turn about x stands the flat disc on its rim, with its round face toward the
        // oncoming flyer.
        coin->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        coin->SetTag("Coin");
        auto* collider = coin->AddComponent<Engine::MeshCollider>();
        collider->SetSharedMesh(b.coinMesh);
        // Made convex before it becomes a trigger, since physics engines commonly allow only
        // convex mesh colliders as triggers.
        collider->SetConvex(true);
        collider->SetIsTrigger(true);
        GameObject* body = MeshObject("Body", coin->GetTransform(), b.coinMesh, b.coinMaterial);
        auto* controller = coin->AddComponent<VovIradaCoinController>();
        // The renderer comes from the body, because the coin object itself is given only the
        // collider and the controller.
        controller->meshRender = Engine::Handle<Engine::MeshRenderer>(body->GetComponent<Engine::MeshRenderer>());
    }
    return piece;
}

using Decorate = std::function<void(const Built&, GameObject&)>;

// Cones, thorns, walls, boxes, pyramids, spindles, pines, rocks: each piece kind carries one path controller.
void Cones(const Built&, GameObject& piece) {
    // The cones stand on a diagonal, at x -50, 0 and 50 with z -20, 0 and 20. Here, as in the
    // other decorators, a mesh's height is centred on its origin, so y is half the height: 5 for a
    // cone of 10.
    auto* controller = piece.AddComponent<VovIradaGrowingConesPathController>();
    controller->scalingDownLerpType = VovIradaLerpType::EaseInQuad;
    controller->scalingUpLerpType = VovIradaLerpType::EaseOutCubic;
    for (int i = 0; i < 3; ++i) {
        GameObject* cone = Obstacle("Cone" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Cone(4.0f, 10.0f),
                                    {8.0f, 10.0f, 8.0f}, Rgb(0xFF8A65), {-50.0f + 50.0f * i, 5.0f, -20.0f + 20.0f * i});
        controller->growingCones.emplace_back(cone);
    }
}

void Thorns(const Built&, GameObject& piece) {
    // Four thorns on a diagonal from x -60, z -30 to x 60, z 30, spaced 40 across and 20 along.
    // The path controller holds the list and the three easing choices, while a thorn carries a
    // controller of its own.
    auto* controller = piece.AddComponent<VovIradaGrowingThornsPathController>();
    controller->lerpTypes = {VovIradaLerpType::EaseOutQuad, VovIradaLerpType::EaseInOutCubic,
                             VovIradaLerpType::EaseOutQuint};
    for (int i = 0; i < 4; ++i) {
        GameObject* thorn = Obstacle("Thorn" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Cone(2.0f, 8.0f),
                                     {4.0f, 8.0f, 4.0f}, Rgb(0xD5AAFF), {-60.0f + 40.0f * i, 4.0f, -30.0f + 20.0f * i});
        thorn->AddComponent<VovIradaThornController>();
        controller->growingThorns.emplace_back(thorn);
    }
}

void Walls(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaMovingWallsPathController>();
    // The limits are empty objects under the piece rather than numbers, so they travel with it
    // when it is moved. A wall 20 wide that is centred on a limit at 90 just reaches the floor's
    // edge at 100.
    GameObject* left = GameObject::Create("LimitLeft", piece.GetTransform());
    left->GetTransform()->SetLocalPosition({-90.0f, 5.0f, 0.0f});
    GameObject* right = GameObject::Create("LimitRight", piece.GetTransform());
    right->GetTransform()->SetLocalPosition({90.0f, 5.0f, 0.0f});
    controller->leftWall = Engine::Handle<Transform>(left->GetTransform());
    controller->rightWall = Engine::Handle<Transform>(right->GetTransform());
    for (int i = 0; i < 2; ++i) {
        GameObject* wall =
            Obstacle("MovingWall" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Box({20.0f, 6.0f, 3.0f}),
                     {20.0f, 6.0f, 3.0f}, Rgb(0x85C1E9), {i == 0 ? -20.0f : 20.0f, 3.0f, i == 0 ? -25.0f : 25.0f});
        wall->AddComponent<VovIradaMovingWallController>();
        controller->movingWalls.emplace_back(wall);
    }
}

void Boxes(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaRollingBoxsPathController>();
    // The boxes stand at x -40, 0 and 40 and swing 16 to either side, two rolls of 8, so their
    // lanes stay apart: the left one keeps between -56 and -24. Half of 8 and whole rolls are
    // multiples of 0.1, so the rounding after a roll doesn't shift them; a size off that grid
    // would be nudged.
    for (int i = 0; i < 3; ++i) {
        GameObject* box =
            Obstacle("Box" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Box({8.0f, 8.0f, 8.0f}),
                     {8.0f, 8.0f, 8.0f}, Rgb(0xC8A165), {-40.0f + 40.0f * i, 4.0f, 10.0f * (i - 1)});
        controller->rollingBoxs.emplace_back(box);
    }
    controller->rotateDirection = VovIradaRotateRirection::RIGHT;
}

void Pyramids(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaRotatingPyramidsPathController>();
    for (int i = 0; i < 3; ++i) {
        // The third argument cuts the cone to four sides, which makes it a pyramid.
        GameObject* pyramid =
            Obstacle("Pyramid" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Cone(5.0f, 8.0f, 4),
                     {7.0f, 8.0f, 7.0f}, Rgb(0xFFD54F), {-45.0f + 45.0f * i, 4.0f, 25.0f - 25.0f * i});
        // Needed for the spin: Place looks this component up and skips the rotation where it is
        // absent.
        pyramid->AddComponent<VovIradaPyramidController>();
        controller->pyramids.emplace_back(pyramid);
    }
}

void Spindles(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaSpindlesPathController>();
    for (int i = 0; i < 2; ++i) {
        GameObject* spindle =
            Obstacle("Spindle" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Cylinder(1.0f, 8.0f),
                     {2.0f, 8.0f, 2.0f}, Rgb(0xB0BEC5), {i == 0 ? -30.0f : 30.0f, 4.0f, i == 0 ? -20.0f : 20.0f});
        // The bar is a child of the post with its own transform, so it can be turned through
        // `rotater` while the post and its collision box stay still.
        GameObject* bar = MeshObject("Rotater", spindle->GetTransform(), Engine::Mesh::Box({16.0f, 1.0f, 1.0f}),
                                     Paint(Rgb(0xE5674F)), {0.0f, 2.0f, 0.0f});
        auto* mover = spindle->AddComponent<VovIradaSpindleController>();
        mover->rotater = Engine::Handle<Transform>(bar->GetTransform());
        controller->spindles.emplace_back(spindle);
    }
}

void Pines(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaStaticPinesPathController>();
    // i % 2 puts the pines in a zigzag, at z -15, 15, -15 and 15 for x -75, -25, 25 and 75. The
    // two middle ones leave the centre line free, which is where this kind's coins run.
    for (int i = 0; i < 4; ++i) {
        GameObject* pine =
            Obstacle("Pine" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Cone(4.0f, 14.0f),
                     {6.0f, 14.0f, 6.0f}, Rgb(0x2E7D32), {-75.0f + 50.0f * i, 7.0f, 30.0f * (i % 2) - 15.0f});
        controller->scallingPines.emplace_back(pine);
    }
}

void Rocks(const Built&, GameObject& piece) {
    auto* controller = piece.AddComponent<VovIradaStaticRocksPathController>();
    // The rocks form a diagonal that runs the other way from the cones: z falls from 20 to -20 as
    // x rises from -50 to 50.
    for (int i = 0; i < 3; ++i) {
        GameObject* rock = Obstacle("Rock" + std::to_string(i), piece.GetTransform(), Engine::Mesh::Sphere(3.0f, 8, 6),
                                    {6.0f, 6.0f, 6.0f}, Rgb(0x8D6E63), {-50.0f + 50.0f * i, 3.0f, 20.0f - 20.0f * i});
        controller->scallingRocks.emplace_back(rock);
    }
}

// One kind of piece: the plain floor, walls and coins come from Piece, then `decorate` adds the
// obstacles and their controller. `coinX` has to be a lane clear of those obstacles.
struct KindSpec {
    const char* name;
    Decorate decorate;
    float coinX;
};
// The initializer_list doesn't own its entries: they live as long as the table in
// BuildEnvironments where they are written, so a spec mustn't be kept beyond that function.
struct EnvironmentSpec {
    uint32_t ground;
    std::initializer_list<KindSpec> kinds;
};

void BuildEnvironments(const Built& b, VovIradaGameManager* game) {
    // Coin lanes are chosen against the obstacles' places. The cones at x 0 and 50 leave 25 free,
    // and the rightmost box rolls from 40 to at most 56, with its side at 60, so coins at 70 stay
    // clear of it.
    const EnvironmentSpec environments[] = {
        {0x7CB342, {{"PathPines", Pines, 0.0f}, {"PathCones", Cones, 25.0f}, {"PathWalls", Walls, -60.0f}}},
        {0xE0C080, {{"PathRocks", Rocks, 25.0f}, {"PathPyramids", Pyramids, -25.0f}, {"PathBoxes", Boxes, 70.0f}}},
        {0xE8F1F8, {{"PathThorns", Thorns, 0.0f}, {"PathSpindles", Spindles, 60.0f}}},
    };
    for (const EnvironmentSpec& spec : environments) {
        VovIradaEnvironmentPath environment;
        environment.groundColor = Rgb(spec.ground);
        for (const KindSpec& kind : spec.kinds) {
            GameObject* piece = Piece(b, kind.name, b.templates, kind.coinX);
            kind.decorate(b, *piece);
            // Switched off on its own account as well as through the inactive root, so it remains
            // off if it is ever taken out from under that root.
            piece->SetActive(false);
            environment.listPath.emplace_back(piece);
        }
        game->listEnvironmentPathTemplate.push_back(std::move(environment));
    }
}

// The sequence number is the row's index in the table and also its place in `characters`: Swallow
// 0, Falcon 1, Eagle 2, Phoenix 3. Reordering the table changes both, so new characters are best
// added at the end.
void BuildCharacters(VovIradaCharacterManager* manager, Transform* templates) {
    int index = 0;
    for (const CharacterSpec& spec : kCharacters) {
        GameObject* character = MeshObject(spec.name, templates, spec.body(), Paint(Rgb(spec.color)));
        auto* info = character->AddComponent<VovIradaCharacterInfo>();
        info->characterSequenceNumber = index++;
        info->characterName = spec.name;
        info->characterPrice = spec.price;
        info->isFree = spec.free;
        // The anchors are empty children that only mark where the trails belong, 1.5 behind the
        // middle and `trailX` to either side, so the Eagle's sit at x -4 and 4.
        for (const float side : {-1.0f, 1.0f}) {
            GameObject* anchor =
                GameObject::Create(side < 0.0f ? "LeftTrail" : "RightTrail", character->GetTransform());
            anchor->GetTransform()->SetLocalPosition({side * spec.trailX, 0.0f, -1.5f});
            (side < 0.0f ? info->leftTrail : info->rightTrail) = Engine::Handle<Transform>(anchor->GetTransform());
        }
        manager->characters.emplace_back(character);
    }
}

// Wears the first character's mesh and colour to begin with, so it has a look before a selected
// character is applied.
VovIradaPlayerController* BuildFlyer(Transform* templates) {
    GameObject* flyer = GameObject::Create("Player");
    flyer->SetTag("Player");
    flyer->GetTransform()->SetPosition(kFlyerStart);
    flyer->AddComponent<Engine::MeshFilter>()->SetSharedMesh(kCharacters[0].body());
    flyer->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Paint(Rgb(kCharacters[0].color)));
    // Kinematic and without gravity, because the flyer is moved by its own code. The body is still
    // needed: trigger contacts are reported only if one side has one, and the pieces have none.
    auto* body = flyer->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* collider = flyer->AddComponent<Engine::MeshCollider>();
    collider->SetConvex(true);
    collider->SetIsTrigger(true);
    auto* player = flyer->AddComponent<VovIradaPlayerController>();
    for (const bool left : {true, false}) {
        GameObject* trail = GameObject::Create(left ? "LeftTrail" : "RightTrail", flyer->GetTransform());
        auto* renderer = trail->AddComponent<Engine::TrailRenderer>();
        // The trail's length grows with speed: what was drawn in the last 0.25 s is about 21 units
        // at the lowest speed of 85 and 50 at the top speed of 200.
        renderer->Time = 0.25f;
        renderer->StartWidth = 0.6f;
        renderer->EndWidth = 0.0f;
        (left ? player->lefTrail : player->rightTrail) = Engine::Handle<GameObject>(trail);
    }
    player->playerExplodeTemplate = Engine::Handle<GameObject>(Effect("PlayerExplode", templates, Rgb(0xFF7043)));
    return player;
}

// `at` is a world position even when a parent is given, since it goes through SetPosition. Callers
// override what differs afterwards, such as the culling mask, depth and background of the shop's
// camera.
Engine::Camera* MakeCamera(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetPosition(at);
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->FarClipPlane = kFarClip;
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(0x9ED8F5);
    return camera;
}

void BuildShop(Ui* ui, const SceneArt& art) {
    // The camera, canvas and scroller all hang on this one object, so switching it on or off shows
    // or hides the entire shop.
    GameObject* shop = GameObject::Create("CharacterShop");
    shop->SetLayer(kShopLayer);
    auto* scroller = shop->AddComponent<VovIradaCharacterScroller>();
    scroller->characterPosition = kShopAt;
    Engine::Camera* camera = MakeCamera("ShopCamera", kShopAt + Vector3{0.0f, 2.0f, -26.0f}, shop->GetTransform());
    // A mask with only bit 8 set, so this camera draws nothing but the shop's layer. The copies
    // shown must therefore be on that layer, or they stay invisible here and appear to the main
    // camera instead.
    camera->SetCullingMask(1 << kShopLayer);
    camera->SetDepth(1.0f);
    camera->BackgroundColor = Rgb(0x2B3A55);

    Engine::Canvas* canvas = UiKit::ScreenCanvas("ShopCanvas", 10);
    canvas->GetTransform()->SetParent(shop->GetTransform(), false);
    GameObject* panel = UiKit::Stretched("ShopPanel", canvas->GetTransform());
    GameObject* bar = UiKit::Rect("TopBar", panel->GetTransform(), {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.85f), false);
    UiKit::Label("Title", bar->GetTransform(), "角色商店", 56, kInk, {400.0f, 100.0f}, {0.0f, 0.0f});
    scroller->totalCoinsTxt =
        UiKit::Label("TotalCoins", bar->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 100.0f}, {380.0f, 0.0f});
    GameObject* price = UiKit::Rect("PriceUI", panel->GetTransform(), {0.5f, 0.0f}, {400.0f, 110.0f}, {0.0f, 520.0f});
    UiKit::AddImage(UiKit::Rect("Coin", price->GetTransform(), {0.5f, 0.5f}, {80.0f, 80.0f}, {-110.0f, 0.0f}),
                    Rgb(0xFFC83D), false);
    scroller->characterPriceTxt =
        UiKit::Label("PriceText", price->GetTransform(), "0", 60, ScenePalette::Score, {200.0f, 100.0f}, {40.0f, 0.0f});
    scroller->characterPriceUI = Engine::Handle<GameObject>(price);
    const SceneUi::ButtonLook look{.Size = {420.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    // Select and unlock share one place, so just one of the two should be visible at a time; the
    // scroller gets a handle to both for that.
    SceneUi::Actions<VovIradaCharacterScroller>(
        panel->GetTransform(), scroller, look,
        {{"BtnSelect", "选择", {0.0f, -560.0f}, ScenePalette::Green, &VovIradaCharacterScroller::SelectBtn},
         {"BtnUnlock", "购买", {0.0f, -560.0f}, ScenePalette::Orange, &VovIradaCharacterScroller::UnlockBtn},
         {"BtnBack", "返回", {0.0f, -740.0f}, ScenePalette::Blue, &VovIradaCharacterScroller::BackBtn}});
    // The result of Find is used without a check, so the names here must be exactly those in the
    // action list above; renaming a button in one place only would crash the build of the scene.
    scroller->selectButon = Engine::Handle<GameObject>(panel->GetTransform()->Find("BtnSelect")->GetGameObject());
    scroller->unlockButton = Engine::Handle<GameObject>(panel->GetTransform()->Find("BtnUnlock")->GetGameObject());
    shop->SetActive(false);
    ui->CharacterShop = Engine::Handle<GameObject>(shop);
}

void BuildPanels(Ui* ui, const SceneArt& art, Transform* canvas) {
    const SceneUi::ButtonLook look{.Size = {480.0f, 150.0f}, .Sprite = art.Ui("ButtonBox")};
    const SceneUi::DialogLook dialog{.BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")};

    const SceneUi::Dialog start = SceneUi::MakeDialog("PanelMain", canvas, {860.0f, 980.0f}, {}, dialog);
    UiKit::Label("Title", start.Box, "飞越天际", 110, kInk, {800.0f, 180.0f}, {0.0f, 330.0f});
    UiKit::Label("Hint", start.Box, "按住屏幕左右两边躲开障碍，收集金币", 40, kInk, {780.0f, 120.0f}, {0.0f, 190.0f});
    // The level tags: hidden, the one of the course's difficulty shown when the panel manager is created.
    GameObject* tags =
        UiKit::Rect("LeftTopLevelGroup", start.Panel->GetTransform(), {0.0f, 1.0f}, {300.0f, 100.0f}, {170.0f, -80.0f});
    const char* levels[] = {"简单", "普通", "困难"};
    // The names Level0 to Level2 run from easy to hard, in the order of the array, so the number
    // in a name stands for the difficulty.
    for (int i = 0; i < 3; ++i) {
        UiKit::Label("Level" + std::to_string(i), tags->GetTransform(), levels[i], 52, ScenePalette::Score,
                     {300.0f, 100.0f}, {})
            ->GetGameObject()
            ->SetActive(false);
    }
    SceneUi::Actions<Ui>(start.Box, ui, look,
                         {{"BtnPlay", "开始游戏", {0.0f, 20.0f}, ScenePalette::Orange, &Ui::OnPlayBtnOnClick},
                          {"BtnShop", "角色商店", {0.0f, -160.0f}, ScenePalette::Blue, &Ui::OpenShop}},
                         &Ui::PlayButtonSound);
    SceneUi::MusicToggle("MusicToggle", start.Box, {0.0f, -330.0f}, ui, &Ui::Toggle_Music);
    // Unlike the mode and game panels, this one is left active, so the game opens on it.
    ui->PanelMain = Engine::Handle<GameObject>(start.Panel);

    const SceneUi::Dialog mode = SceneUi::MakeDialog("PanelMode", canvas, {800.0f, 800.0f}, {}, dialog);
    UiKit::Label("Title", mode.Box, "选择难度", 80, kInk, {600.0f, 140.0f}, {0.0f, 280.0f});
    // The three buttons lead to three separate methods, so the difficulty is settled by which one
    // is called and no value is passed along.
    SceneUi::Actions<Ui>(mode.Box, ui, look,
                         {{"BtnEasy", "简单", {0.0f, 100.0f}, ScenePalette::Green, &Ui::PlayEasy},
                          {"BtnNormal", "普通", {0.0f, -80.0f}, ScenePalette::Blue, &Ui::PlayNormal},
                          {"BtnHard", "困难", {0.0f, -260.0f}, ScenePalette::Orange, &Ui::PlayHard}},
                         &Ui::PlayButtonSound);
    mode.Panel->SetActive(false);
    ui->PanelMode = Engine::Handle<GameObject>(mode.Panel);

    // The display during a run has no dialog box: only a bar along the top whose three labels are
    // handed to the manager, so their texts can be refreshed while playing. The speed label starts
    // empty.
    GameObject* play = UiKit::Stretched("PanelGame", canvas);
    GameObject* bar = UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.7f), false);
    ui->coinsTxt =
        UiKit::Label("CoinsTxt", bar->GetTransform(), "0", 52, ScenePalette::Score, {260.0f, 100.0f}, {-380.0f, 0.0f});
    ui->distanceTxt = UiKit::Label("DistanceTxt", bar->GetTransform(), "0 M", 52, kInk, {300.0f, 100.0f}, {0.0f, 0.0f});
    ui->speedTxt = UiKit::Label("SpeedTxt", bar->GetTransform(), "", 52, kInk, {320.0f, 100.0f}, {370.0f, 0.0f});
    play->SetActive(false);
    ui->PanelGame = Engine::Handle<GameObject>(play);

    // The end panel comes from the shared arcade helper, which gets the two actions as member
    // pointers. The score and history labels it returns must be stored, as the manager has no
    // other reference to them from here.
    const ArcadeDialogs::RunOverPanel over = ArcadeDialogs::RunOver<Ui>(canvas, dialog, look, ui, &Ui::LoadScenePlay,
                                                                        &Ui::LoadSceneMain, &Ui::PlayButtonSound);
    ui->TextOverScore = over.Score;
    ui->TextOverHistory = over.History;
    ui->PanelOver = Engine::Handle<GameObject>(over.Dialog.Panel);
}

}  // namespace

void VovIradaSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);

    GameObject* managers = GameObject::Create("Managers");
    // The managers live on one object, and the hub holds handles to the sound, score, coin and
    // character managers, so other code can reach them through it.
    auto* hub = managers->AddComponent<VovIradaServicesManager>();
    auto* sound = managers->AddComponent<VovIradaSoundManager>();
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    sound->audioSource = Engine::Handle<Engine::AudioSource>(source);
    ArcadeSounds::Fill(sound, art, kSounds);
    auto* characters = managers->AddComponent<VovIradaCharacterManager>();
    hub->soundManager = Engine::Handle<VovIradaSoundManager>(sound);
    hub->scoreManager = Engine::Handle<VovIradaScoreManager>(managers->AddComponent<VovIradaScoreManager>());
    hub->coinManager = Engine::Handle<VovIradaCoinManager>(managers->AddComponent<VovIradaCoinManager>());
    hub->characterManager = Engine::Handle<VovIradaCharacterManager>(characters);

    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before anything is put under it. Components added to the templates thus don't
    // get enabled halfway, while their lists are still empty: the rolling boxes, for one, record
    // their places in OnEnable.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();
    BuildCharacters(characters, templates);

    // The flyer before the game manager: its state listener is in place when the manager's start prepares it.
    VovIradaPlayerController* player = BuildFlyer(templates);

    auto* game = managers->AddComponent<VovIradaGameManager>();
    // The ground starts in the colour of the first environment. The game manager receives this
    // same material, so recolouring it there reaches the floors of all the pieces at once.
    Built b{&scene, Paint(Rgb(0x7CB342)), Engine::Mesh::Cylinder(2.0f, 0.5f), Paint(Rgb(0xFFC83D)), templates};
    game->groundMaterial = b.ground;
    game->coinExplodeTemplate = Engine::Handle<GameObject>(Effect("CoinExplode", templates, Rgb(0xFFC83D)));
    BuildEnvironments(b, game);
    // One first path: the flyer leaves it behind the resetter within the 5 s after which first paths are destroyed,
    // so it brings its piece in front like every other.
    game->firstPathNumer = 5;
    // Without a parent it is active from the start. Centred on the origin it reaches from z -60 to
    // 60, so the flyer at -40 begins above it, and it carries no obstacles besides its side walls.
    game->firstPaths.emplace_back(Piece(b, "FirstPath", nullptr, 0.0f));

    Engine::Camera* camera = MakeCamera("Main Camera", kCameraStart);
    camera->GetGameObject()->SetTag("MainCamera");
    camera->SetCullingMask(~(1 << kShopLayer));
    // Must come before the resetter is placed, as that is offset along the camera's own axes. The
    // view falls 10 over a distance of 30, about 18 degrees.
    camera->GetTransform()->LookAt(player->GetTransform()->Position());
    camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    camera->GetGameObject()->AddComponent<VovIradaCameraController>();
    GameObject* resetter = GameObject::Create("ObjectResetter", camera->GetTransform());
    resetter->GetTransform()->SetLocalPosition({0.0f, 0.0f, -kResetterBehind});
    auto* resetBody = resetter->AddComponent<Engine::Rigidbody>();
    resetBody->SetIsKinematic(true);
    resetBody->SetUseGravity(false);
    auto* resetBox = resetter->AddComponent<Engine::BoxCollider>();
    // With that tilt, 150 behind the camera is also some 47 higher, near y 61; a height of 200
    // still takes the box down through the floor. A width of 400 covers a piece even when the
    // camera stands 100 to one side.
    resetBox->SetSize({2.0f * kPieceWidth, 200.0f, 2.0f});
    resetBox->SetIsTrigger(true);
    resetter->AddComponent<VovIradaObjectResetter>();

    Engine::Canvas* canvas = UiKit::ScreenCanvas("MainCanvas");
    // Created before the panels because their buttons are bound to this pointer, and the panels,
    // labels and shop are stored in it as they are built.
    auto* ui = canvas->GetGameObject()->AddComponent<Ui>();
    ui->MainCamera = Engine::Handle<GameObject>(camera->GetGameObject());
    BuildPanels(ui, art, canvas->GetTransform());
    // The level tag is shown from the panels the manager was given: its creation step ran before they existed.
    ui->SetTagLevel();
    BuildShop(ui, art);
}
