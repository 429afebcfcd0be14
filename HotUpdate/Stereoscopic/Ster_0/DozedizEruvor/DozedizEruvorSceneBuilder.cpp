/*
 * Builds the skating game's scenes in code: one entry point picks the home, character, loading or
 * run scene by name. Constant tables hold the characters, sceneries, levels and sounds. Small
 * factory functions turn their rows into objects, mostly under an inactive templates root, and the
 * managers receive handles to them. The services and the views are made in all four scenes before
 * the scene's own objects. Child names tie the steps together, since parts made by one function
 * are found again by name in another.
 */
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/Physics.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSounds.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/DozedizEruvorScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CameraRotator.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterInforController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_CharacterViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EffectManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EndGameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_FinishRoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_GroundController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HeartItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_HomeViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_IngameViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_LoadingViewController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ObstacleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ReduceLifeEffectController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_RoadController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_VehicleController.h"
#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_ViewManager.h"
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
using Engine::Vector3;
using UiKit::Rgb;

// The physics layers the skater, vehicles and items test.
constexpr int kBarrierLayer = 8;
constexpr int kVehicleLayer = 9;
constexpr int kObstacleLayer = 10;
constexpr int kFinishLayer = 11;
constexpr int kPlayerLayer = 12;
// Turns a layer number into the bit that a layer mask tests: layer 9 becomes 1 << 9 = 512.
// SetLayer takes the plain number and the LayerMask fields take this bit, so the two must not be
// mixed up.
constexpr int Mask(int layer) {
    return 1 << layer;
}

// A road segment: five lanes 5 apart, 25 long, with a barrier along each edge.
constexpr Vector3 kRoad{25.0f, 0.2f, 25.0f};
// Eight stretches of 25 give 200 units of road from the start of the finish piece on, room to run
// out after the line.
constexpr int kFinishStretches = 8;
constexpr Vector3 kCameraOffset{0.0f, 9.0f, -13.0f};
constexpr Color kInk = ScenePalette::Ink;

// A row pairs a clip member of the sound manager with the sound's name and the number passed along
// with it. ArcadeSounds::Fill goes through the rows in Services, so a new clip needs a row here
// and no further code.
const ArcadeSounds::Entry<H_S_SoundManager, H_S_SoundManager::Clip> kSounds[] = {
    {&H_S_SoundManager::button, "button", 660.0f},
    {&H_S_SoundManager::collectCoinItem, "collectCoinItem", 1320.0f},
    {&H_S_SoundManager::enableMagnetMode, "enableMagnetMode", 740.0f},
    {&H_S_SoundManager::enableShieldMode, "enableShieldMode", 520.0f},
    {&H_S_SoundManager::vehicleCrashed, "vehicleCrashed", 180.0f},
    {&H_S_SoundManager::playerCrashed, "playerCrashed", 140.0f},
    {&H_S_SoundManager::levelCompleted, "levelCompleted", 1047.0f},
    {&H_S_SoundManager::levelFailed, "levelFailed", 200.0f},
    {&H_S_SoundManager::rewarded, "rewarded", 988.0f},
    {&H_S_SoundManager::tick, "tick", 1760.0f},
    {&H_S_SoundManager::unlock, "unlock", 880.0f},
};

// A character on sale: its name is both the object's name and the characterName, and the two
// numbers after the price are RGB colours for the rider and the board.
struct CharacterSpec {
    const char* name;
    int price;
    uint32_t rider, board;
};
// The order here is the order in the character container. The first one costs 0, so there is a
// skater to be had without any coins.
const CharacterSpec kCharacters[] = {
    {"SKATER_SKY", 0, 0x4FA3F7, 0x2B3A55},
    {"SKATER_ROSE", 300, 0xF06292, 0x5D4037},
    {"SKATER_LEAF", 500, 0x4CC27A, 0x37474F},
    {"SKATER_SUN", 1000, 0xFFC83D, 0x6D4C41},
};

// One scenery. Grounds uses the name and the two colours, while BuildIngame uses the music name
// and its number; the type is the key by which a level row finds its scenery.
struct EnvironmentSpec {
    H_S_EnvironmentType type;
    const char* name;
    uint32_t ground, decor;
    const char* music;
    float hz;
};
// Grounds makes a left and a right template per row, so these five rows give ten ground templates.
// A type named in kLevels needs a row here, or that level's music clip is left unset.
const EnvironmentSpec kEnvironments[] = {
    {H_S_EnvironmentType::FOREST, "Forest", 0x6DBE5A, 0x2E7D32, "background_Forest", 262.0f},
    {H_S_EnvironmentType::DESERT, "Desert", 0xEBCB7A, 0xC9A25C, "background_Desert", 294.0f},
    {H_S_EnvironmentType::CEMETERY, "Cemetery", 0x7E7A96, 0x4A4560, "background_Cemetery", 220.0f},
    {H_S_EnvironmentType::SNOWY, "Snowy", 0xEAF4FB, 0x90B8D8, "background_Snowy", 330.0f},
    {H_S_EnvironmentType::CITY, "City", 0x9EA7AD, 0x546E7A, "background_City", 349.0f},
};

// The level table: longer levels, faster riders and denser traffic as the levels rise, each band in its scenery.
struct LevelSpec {
    // Both bounds belong to the band as written, and they are copied to the level configuration
    // unchanged.
    int minLevel, maxLevel;
    H_S_EnvironmentType environment;
    int minSpeed, maxSpeed, lives, minRoads, maxRoads;
    float vehicles, obstacles;
};
// Neighbouring bands share their border level: 3 closes the forest band and opens the desert one.
// BuildIngame keeps this row order in the manager's list, so moving a row also changes which of
// the two comes first there.
const LevelSpec kLevels[] = {
    {1, 3, H_S_EnvironmentType::FOREST, 20, 26, 3, 20, 25, 0.2f, 0.1f},
    {3, 6, H_S_EnvironmentType::DESERT, 22, 30, 3, 22, 28, 0.3f, 0.15f},
    {6, 10, H_S_EnvironmentType::CEMETERY, 24, 32, 3, 24, 30, 0.4f, 0.2f},
    {10, 20, H_S_EnvironmentType::SNOWY, 26, 34, 3, 26, 32, 0.5f, 0.25f},
    {20, 1040, H_S_EnvironmentType::CITY, 28, 35, 3, 28, 35, 0.6f, 0.3f},
};

// Looks the component up on `go`, which must not be null: it is dereferenced here. The callers
// pass objects whose mesh or component has just been made.
template <class T>
Engine::Handle<T> HandleOf(GameObject* go) {
    return Engine::Handle<T>(go->GetComponent<T>());
}

// Adds a new collider with every call. Size and centre are in the object's own space, so a
// collider on a root whose picture is raised needs the same raise in its centre, as in Vehicle and
// Obstacle.
Engine::BoxCollider* Box(GameObject* go, Vector3 size, Vector3 center = Vector3::zero, bool trigger = false) {
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(trigger);
    return box;
}

// Serves two kinds of effect. A burst emits for 0.2 s at 80 a second, 16 particles, below the cap
// of 24. A loop emits 30 a second; with the fire's lifetime of 0.8 s that is 24 alive at once,
// just the cap. PlayOnAwake is off, so whoever uses a copy has to start it.
GameObject* Effect(const std::string& name, Transform* parent, Color color, float lifetime, bool loop = false) {
    GameObject* go = GameObject::Create(name, parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    particles->PlayOnAwake = false;
    particles->Loop = loop;
    particles->Duration = loop ? 1.0f : 0.2f;
    particles->StartLifetime = lifetime;
    particles->StartSpeed = loop ? 2.0f : 6.0f;
    particles->StartSize = 0.4f;
    particles->StartColor = color;
    particles->EmissionRate = loop ? 30.0f : 80.0f;
    particles->MaxParticles = 24;
    return go;
}

// Also carries the scene's audio listener, so a scene should make just one of these. Position and
// rotation are set in world space even when there is a parent; a null parent puts the camera at
// the top of the scene.
Engine::Camera* MakeCamera(const std::string& name, Transform* parent, Vector3 at, Vector3 euler, uint32_t sky) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag("MainCamera");
    go->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(euler));
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->FarClipPlane = 500.0f;
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(sky);
    go->AddComponent<Engine::AudioListener>();
    return camera;
}

// A rider and a board under `root`, standing on its origin.
void Skater(Transform* root, Color rider, Color board) {
    // The board is 0.15 thick around y = 0.2, so its top is at 0.275, and the rider, 1.6 high
    // around 1.1, begins at 0.3 just above it. The names matter: Character, BuildHome and
    // BuildIngame find both parts by "Skateboard" and "Skater" and use the result without a null
    // check.
    ArcadeMesh::Lit("Skateboard", root, Engine::Mesh::Box({0.9f, 0.15f, 2.2f}), board, {0.0f, 0.2f, 0.0f});
    ArcadeMesh::Lit("Skater", root, Engine::Mesh::Cylinder(0.35f, 1.6f, 12), rider, {0.0f, 1.1f, 0.0f});
}

// Makes a character's template with its name, price and coloured parts. Handles to the mesh filter
// and renderer of both parts are kept because the skaters in the home and run scenes have the same
// four, so a chosen look can be carried over part by part.
H_S_CharacterInforController* Character(const CharacterSpec& spec, Transform* templates) {
    GameObject* root = GameObject::Create(spec.name, templates);
    Skater(root->GetTransform(), Rgb(spec.rider), Rgb(spec.board));
    auto* c = root->AddComponent<H_S_CharacterInforController>();
    c->characterName = spec.name;
    c->characterPrice = spec.price;
    c->skaterMeshFilter = HandleOf<Engine::MeshFilter>(root->GetTransform()->Find("Skater")->GetGameObject());
    c->skaterMeshRenderer = HandleOf<Engine::MeshRenderer>(root->GetTransform()->Find("Skater")->GetGameObject());
    c->skateboardMeshFilter = HandleOf<Engine::MeshFilter>(root->GetTransform()->Find("Skateboard")->GetGameObject());
    c->skateboardMeshRenderer =
        HandleOf<Engine::MeshRenderer>(root->GetTransform()->Find("Skateboard")->GetGameObject());
    return c;
}

// Puts the hub, the coin, sound and reward managers and the character container on one object, and
// gives the hub handles to the others. The character templates go under the inactive root, so they
// are not seen in the scene.
void Services(const SceneArt& art, Transform* templates) {
    GameObject* go = GameObject::Create("Services");
    auto* hub = go->AddComponent<H_S_ServicesManager>();
    hub->coinManager = Engine::Handle<H_S_CoinManager>(go->AddComponent<H_S_CoinManager>());
    auto* sound = go->AddComponent<H_S_SoundManager>();
    // Two sources, because effects and music play at the same time: the music source loops, the
    // effects source does not. Neither starts by itself.
    auto* effects = go->AddComponent<Engine::AudioSource>();
    effects->SetPlayOnAwake(false);
    auto* music = go->AddComponent<Engine::AudioSource>();
    music->SetPlayOnAwake(false);
    music->SetLoop(true);
    sound->soundSource = Engine::Handle<Engine::AudioSource>(effects);
    sound->musicSource = Engine::Handle<Engine::AudioSource>(music);
    ArcadeSounds::Fill(sound, art, kSounds);
    hub->soundManager = Engine::Handle<H_S_SoundManager>(sound);
    hub->rewardCoinManager = Engine::Handle<H_S_RewardCoinManager>(go->AddComponent<H_S_RewardCoinManager>());
    auto* characters = go->AddComponent<H_S_CharacterContainer>();
    for (const CharacterSpec& spec : kCharacters) {
        characters->characterInforControllers.emplace_back(Character(spec, templates));
    }
    hub->characterContainer = Engine::Handle<H_S_CharacterContainer>(characters);
}

// The side grounds of every environment: a strip of land with a tree or two, one template a side.
std::vector<H_S_GroundTemplateConfiguration> Grounds(Transform* templates) {
    std::vector<H_S_GroundTemplateConfiguration> list;
    for (const EnvironmentSpec& env : kEnvironments) {
        H_S_GroundTemplateConfiguration config;
        config.environmentType = env.type;
        // The sides are mirror images, so one body of code builds both, and `side` only flips the
        // sign of x.
        for (const bool left : {true, false}) {
            const std::string name = std::string(env.name) + (left ? "_Left_Ground_0" : "_Right_Ground_0");
            // The same string names the object and goes into groundName, for example
            // "Forest_Left_Ground_0". The scenery and side in it keep the ten names apart.
            GameObject* go = GameObject::Create(name, templates);
            go->AddComponent<H_S_GroundController>()->groundName = name;
            const float side = left ? -1.0f : 1.0f;
            // The land is 30 wide around x = 15 or -15, so it runs outward from the object's
            // origin, which is its inner edge. Its top is at -0.05, a little under the road's
            // surface at 0, so the two do not flicker where they overlap. It is as long as a road
            // piece, which lets both repeat together.
            Box(ArcadeMesh::Lit("Land", go->GetTransform(), Engine::Mesh::Box({30.0f, 0.2f, kRoad.z}), Rgb(env.ground),
                                {side * 15.0f, -0.15f, 0.0f}),
                {30.0f, 0.2f, kRoad.z});
            ArcadeMesh::Lit("Trunk", go->GetTransform(), Engine::Mesh::Cylinder(0.4f, 2.0f, 8), Rgb(0x6D4C41),
                            {side * 8.0f, 1.0f, -5.0f});
            // The trunk ends at y = 2, and the crown, 4 high around y = 4, begins there.
            ArcadeMesh::Lit("Crown", go->GetTransform(), Engine::Mesh::Cone(2.0f, 4.0f, 10), Rgb(env.decor),
                            {side * 8.0f, 4.0f, -5.0f});
            auto& slot = left ? config.listLeftGroundControllerTemplate : config.listRightGroundControllerTemplate;
            slot.emplace_back(go->GetComponent<H_S_GroundController>());
        }
        list.push_back(std::move(config));
    }
    return list;
}

// A road piece: the surface (its renderer gives the road's size) with a barrier along each edge.
GameObject* RoadPiece(const std::string& name, Transform* parent, float length, bool barriers) {
    // The origin is the middle of the driving surface: the box is lowered by half its thickness,
    // so things placed at y = 0 stand on the road. FinishRoad and BuildIngame look up the child
    // "Surface" by name.
    GameObject* go = GameObject::Create(name, parent);
    GameObject* surface = ArcadeMesh::Lit("Surface", go->GetTransform(), Engine::Mesh::Box({kRoad.x, kRoad.y, length}),
                                          Rgb(0x4A4F57), {0.0f, -kRoad.y / 2.0f, 0.0f});
    Box(surface, {kRoad.x, kRoad.y, length});
    // The values are the lane centres, and a line goes 2.5 to the right of each: -7.5, -2.5, 2.5
    // and 7.5 between the lanes. The fifth would lie on the road's edge at 12.5, so it is made but
    // switched off.
    for (const float x : {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f}) {
        ArcadeMesh::Lit("Line", go->GetTransform(), Engine::Mesh::Box({0.15f, 0.02f, length}), Rgb(0xE0E0E0, 0.6f),
                        {x + 2.5f, 0.01f, 0.0f})
            ->SetActive(x < 10.0f);
    }
    if (!barriers) return go;
    for (const float side : {-1.0f, 1.0f}) {
        // The centre is 12.5 - 0.25 = 12.25 from the middle, so a barrier 0.5 wide ends flush with
        // the road's edge. The layer set below is what the player's barrier mask tests.
        GameObject* barrier = ArcadeMesh::Lit(side < 0.0f ? "BarrierLeft" : "BarrierRight", go->GetTransform(),
                                              Engine::Mesh::Box({0.5f, 1.2f, length}), Rgb(0xE53935),
                                              {side * (kRoad.x / 2.0f - 0.25f), 0.6f, 0.0f});
        barrier->SetLayer(kBarrierLayer);
        Box(barrier, {0.5f, 1.2f, length});
    }
    return go;
}

// The home and character scenes' road: pieces 25 apart along +z under one holder.
Transform* ShowRoad(int pieces, float firstZ) {
    // firstZ is the centre of the first piece, not its edge. Four pieces from -37.5 have their
    // centres at -37.5, -12.5, 12.5 and 37.5 and cover z from -50 to 50. The holder is returned so
    // that a manager can move the whole road through one transform.
    GameObject* roads = GameObject::Create("Roads");
    roads->GetTransform()->SetPosition({0.0f, 0.0f, firstZ});
    for (int i = 0; i < pieces; ++i) {
        RoadPiece("Road", roads->GetTransform(), kRoad.z, true)
            ->GetTransform()
            ->SetLocalPosition({0.0f, 0.0f, kRoad.z * static_cast<float>(i)});
    }
    return roads->GetTransform();
}

// Three bursts side by side at x = -8, 0 and 8 under `root`, in three colours. They stay still
// until they are played through the returned handles.
std::vector<Engine::Handle<Engine::ParticleSystem>> Confetti(Transform* root) {
    std::vector<Engine::Handle<Engine::ParticleSystem>> list;
    const uint32_t colours[] = {0xFFC83D, 0xF06292, 0x4FA3F7};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Effect("Confetti", root, Rgb(colours[i]), 1.5f);
        go->GetTransform()->SetLocalPosition({-8.0f + 8.0f * static_cast<float>(i), 1.0f, 0.0f});
        list.emplace_back(go->GetComponent<Engine::ParticleSystem>());
    }
    return list;
}

// ---- views ----

SceneUi::ButtonLook Look(const SceneArt& art, Vector2 size = {440.0f, 140.0f}) {
    return {.Size = size, .Sprite = art.Ui("ButtonBox")};
}

// The views are copies the view manager makes of these templates: a click reaches the copy through the manager.
template <class V>
std::function<void()> OnView(H_S_BaseViewController* (H_S_ViewManager::*view)() const, void (V::*handler)()) {
    // Captures member pointers and no view pointer, since only the template exists while the scene
    // is built. The view is fetched on each click; without a manager, without a view or with a
    // view of another class the click does nothing.
    return [view, handler] {
        const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
        if (V* v = views ? dynamic_cast<V*>((views->*view)()) : nullptr) (v->*handler)();
    };
}
template <class V>
std::function<void()> OnView(H_S_BaseViewController* (H_S_ViewManager::*view)() const, void (V::*handler)(bool),
                             bool value) {
    // As above, with a fixed bool bound to the button, so one handler such as LoadScene can serve
    // two buttons.
    return [view, handler, value] {
        const H_S_ViewManager* views = H_S_ViewManager::Instance.Get();
        if (V* v = views ? dynamic_cast<V*>((views->*view)()) : nullptr) (v->*handler)(value);
    };
}

// Fills the holder, so a view covers the screen. The holder is inactive, which keeps the template
// itself out of sight.
Transform* ViewTemplate(const std::string& name, Transform* holder) {
    return UiKit::Stretched(name, holder)->GetTransform();
}

// Returns the coloured fill and not the frame, because progress is shown through the fill's
// amount. The frame stays behind as the dark background for the part not yet filled.
Engine::Image* Bar(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Color color) {
    GameObject* back = UiKit::Rect(name, parent, {0.5f, 0.5f}, size, at);
    UiKit::AddImage(back, Rgb(0x000000, 0.35f), false);
    GameObject* fillGo = UiKit::Stretched("Fill", back->GetTransform());
    Engine::Image* fill = UiKit::AddImage(fillGo, color, false);
    fill->SetType(Engine::ImageType::Filled);
    fill->SetFillMethod(Engine::FillMethod::Horizontal);
    return fill;
}

// Returns the controller as its base type, like the other view functions, for MakeViews to store
// in the matching template field. Its buttons go through OnView, so they act on the live copy.
H_S_BaseViewController* HomeView(const SceneArt& art, Transform* holder) {
    Transform* view = ViewTemplate("HomeView", holder);
    auto* home = view->GetGameObject()->AddComponent<H_S_HomeViewController>();
    UiKit::Label("Title", view, "极速滑板", 110, Color::white, {900.0f, 180.0f}, {0.0f, 620.0f});
    SceneUi::Button("BtnPlay", view, "开始游戏", {0.0f, -420.0f}, ScenePalette::Orange, Look(art),
                    OnView(&H_S_ViewManager::HomeViewController, &H_S_HomeViewController::OnClickPlayButton));
    SceneUi::Button("BtnCharacter", view, "角色", {0.0f, -600.0f}, ScenePalette::Blue, Look(art),
                    OnView(&H_S_ViewManager::HomeViewController, &H_S_HomeViewController::OnClickCharacterButton));
    return home;
}

// Draws its own full background, so nothing of the scene behind it shows while loading. The bar
// and the percent text are left for the controller to fill.
H_S_BaseViewController* LoadingView(Transform* holder) {
    Transform* view = ViewTemplate("LoadingView", holder);
    UiKit::AddImage(view->GetGameObject(), Rgb(0x2B3A55), false);
    auto* loading = view->GetGameObject()->AddComponent<H_S_LoadingViewController>();
    UiKit::Label("Title", view, "极速滑板", 96, Color::white, {900.0f, 160.0f}, {0.0f, 300.0f});
    loading->loadingSliderImage =
        Engine::Handle<Engine::Image>(Bar("LoadingBar", view, {800.0f, 50.0f}, {0.0f, -500.0f}, ScenePalette::Green));
    loading->loadingPercentText = Engine::Handle<Engine::Text>(
        UiKit::Label("Percent", view, "", 56, Color::white, {400.0f, 90.0f}, {0.0f, -600.0f}));
    return loading;
}

// Makes a label with a time bar and gives back two things: the panel as the result, and the bar's
// fill through `slider`. The panel starts hidden, as no mode is running at first.
GameObject* TimerPanel(const std::string& name, Transform* view, const std::string& label, float y, Color color,
                       Engine::Handle<Engine::Image>& slider) {
    GameObject* panel = UiKit::Rect(name, view, {0.5f, 1.0f}, {560.0f, 80.0f}, {0.0f, y});
    UiKit::Label("Label", panel->GetTransform(), label, 40, kInk, {160.0f, 70.0f}, {-200.0f, 0.0f});
    slider = Engine::Handle<Engine::Image>(Bar("Slider", panel->GetTransform(), {360.0f, 36.0f}, {80.0f, 0.0f}, color));
    panel->SetActive(false);
    return panel;
}

// Builds the display shown during a run and stores in its controller the parts that change:
// hearts, level bar, coin text and the two mode timers. A handle must point inside this view, or
// the copy would drive something outside it.
H_S_BaseViewController* IngameView(const SceneArt& art, Transform* holder) {
    Transform* view = ViewTemplate("IngameView", holder);
    auto* hud = view->GetGameObject()->AddComponent<H_S_IngameViewController>();
    GameObject* health = UiKit::Rect("HealthPanel", view, {0.0f, 1.0f}, {360.0f, 100.0f}, {-100.0f, -110.0f});
    UiKit::RectOf(health)->SetPivot({0.0f, 0.5f});
    auto* row = health->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(10.0f);
    // Hearts are not stretched to fill the row. At 80 wide with a spacing of 10, the three lives
    // of the level table take 260 of its 360.
    row->SetChildForceExpandWidth(false);
    hud->healthPanelTrans = Engine::Handle<Engine::RectTransform>(UiKit::RectOf(health));
    GameObject* heart = UiKit::Rect("Heart", health->GetTransform(), {0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, 0.0f});
    UiKit::AddImage(heart, Rgb(0xE53935), false);
    // The grey image lies over the whole heart, so showing or hiding it alone switches between a
    // lost and a full heart.
    GameObject* lost = UiKit::Stretched("Lost", heart->GetTransform());
    UiKit::AddImage(lost, Rgb(0x616161), false);
    auto* heartItem = heart->AddComponent<H_S_HeartItemController>();
    heartItem->disabledImageTrans = Engine::Handle<Transform>(lost->GetTransform());
    heart->SetActive(false);
    // The template stays out of the pool: hearts are its copies.
    heart->GetTransform()->SetParent(view, false);
    hud->heartItemControllerTemplate = Engine::Handle<H_S_HeartItemController>(heartItem);

    GameObject* level = UiKit::Rect("LevelPanel", view, {0.5f, 1.0f}, {900.0f, 100.0f}, {0.0f, -230.0f});
    hud->currentLevelText = Engine::Handle<Engine::Text>(
        UiKit::Label("CurrentLevel", level->GetTransform(), "1", 56, kInk, {120.0f, 90.0f}, {-400.0f, 0.0f}));
    hud->levelSlider = Engine::Handle<Engine::Image>(
        Bar("LevelSlider", level->GetTransform(), {620.0f, 40.0f}, {0.0f, 0.0f}, ScenePalette::Green));
    hud->nextLevelText = Engine::Handle<Engine::Text>(
        UiKit::Label("NextLevel", level->GetTransform(), "2", 56, kInk, {120.0f, 90.0f}, {400.0f, 0.0f}));
    hud->TextCoinNum = Engine::Handle<Engine::Text>(
        UiKit::Label("CoinText", view, "0", 60, ScenePalette::Score, {240.0f, 100.0f}, {380.0f, 850.0f}));
    // The fill goes straight into the controller's field through the reference parameter, so only
    // the panel is left to store here. The shield panel works the same way.
    GameObject* magnet = TimerPanel("MagnetPanel", view, "磁铁", -340.0f, ScenePalette::Orange, hud->magnetModeSlider);
    hud->magnetModePanelTrans = Engine::Handle<Engine::RectTransform>(UiKit::RectOf(magnet));
    GameObject* shield = TimerPanel("ShieldPanel", view, "护盾", -430.0f, ScenePalette::Blue, hud->shieldModeSlider);
    hud->shieldModePanelTrans = Engine::Handle<Engine::RectTransform>(UiKit::RectOf(shield));

    const SceneUi::ButtonLook small = Look(art, {220.0f, 110.0f});
    // Home and Restart share LoadScene and differ only in the bool: true goes home, false loads
    // the run again.
    SceneUi::Button("BtnHome", view, "首页", {-400.0f, -860.0f}, ScenePalette::Green, small,
                    OnView(&H_S_ViewManager::IngameViewController, &H_S_IngameViewController::LoadScene, true));
    SceneUi::Button("BtnRestart", view, "重来", {-150.0f, -860.0f}, ScenePalette::Orange, small,
                    OnView(&H_S_ViewManager::IngameViewController, &H_S_IngameViewController::LoadScene, false));
    // Needs no OnView: the callback receives the toggle that was switched and uses nothing of the
    // view.
    SceneUi::LabelledToggle("MusicToggle", view, "音乐", {300.0f, -860.0f}, {}, true,
                            [](Engine::Toggle* toggle) { ArcadeMusic::OnToggle(toggle); });
    return hud;
}

// Builds the result box for both outcomes. The two headings share one place, so one of them has to
// be hidden for the other to be read; the controller has a handle to each for that.
H_S_BaseViewController* EndView(const SceneArt& art, Transform* holder) {
    Transform* view = ViewTemplate("EndGameView", holder);
    UiKit::AddImage(view->GetGameObject(), ScenePalette::Shade);
    GameObject* panel = UiKit::Rect("Box", view, {0.5f, 0.5f}, {820.0f, 1000.0f}, {0.0f, 0.0f});
    UiKit::AddImage(panel, Color::white, false)->SetSprite(art.Ui("PanelBox"));
    Transform* box = panel->GetTransform();
    auto* end = view->GetGameObject()->AddComponent<H_S_EndGameViewController>();
    GameObject* win = UiKit::Label("Win", box, "过关啦！", 80, ScenePalette::Green, {600.0f, 140.0f}, {0.0f, 380.0f})
                          ->GetGameObject();
    GameObject* fail = UiKit::Label("Fail", box, "挑战失败", 80, ScenePalette::Orange, {600.0f, 140.0f}, {0.0f, 380.0f})
                           ->GetGameObject();
    end->Win = Engine::Handle<GameObject>(win);
    end->Fail = Engine::Handle<GameObject>(fail);
    end->TextOverScore = Engine::Handle<Engine::Text>(
        UiKit::Label("ScoreText", box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 200.0f}));
    end->TextOverHistory =
        Engine::Handle<Engine::Text>(UiKit::Label("BestText", box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, 60.0f}));
    // Next and Retry make the same call with false. The button does not choose the level; it only
    // says that the player stays in the game.
    Engine::Button* next =
        SceneUi::Button("BtnNext", box, "下一关", {0.0f, -140.0f}, ScenePalette::Orange, Look(art),
                        OnView(&H_S_ViewManager::EndGameViewController, &H_S_EndGameViewController::LoadScene, false));
    end->Next = Engine::Handle<GameObject>(next->GetGameObject());
    // A child of the Fail heading, so it shows and hides with it and needs no handle. Its y counts
    // from the heading: 380 - 520 = -140, the same spot as Next.
    SceneUi::Button("BtnRetry", fail->GetTransform(), "再试一次", {0.0f, -520.0f}, ScenePalette::Orange, Look(art),
                    OnView(&H_S_ViewManager::EndGameViewController, &H_S_EndGameViewController::LoadScene, false));
    SceneUi::Button("BtnHome", box, "返回首页", {0.0f, -320.0f}, ScenePalette::Green, Look(art),
                    OnView(&H_S_ViewManager::EndGameViewController, &H_S_EndGameViewController::LoadScene, true));
    return end;
}

// Builds the shop view. Select and Unlock lie on the same spot and both start hidden, so the
// controller decides which one the shown character gets.
H_S_BaseViewController* CharacterView(const SceneArt& art, Transform* holder) {
    Transform* view = ViewTemplate("CharacterView", holder);
    auto* characters = view->GetGameObject()->AddComponent<H_S_CharacterViewController>();
    characters->canvasGroup =
        Engine::Handle<Engine::CanvasGroup>(view->GetGameObject()->AddComponent<Engine::CanvasGroup>());
    GameObject* bar = UiKit::Rect("TopBar", view, {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.85f), false);
    UiKit::Label("Title", bar->GetTransform(), "选择角色", 56, kInk, {400.0f, 100.0f}, {0.0f, 0.0f});
    characters->totalCoinsText = Engine::Handle<Engine::Text>(UiKit::Label(
        "TotalCoins", bar->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 100.0f}, {380.0f, 0.0f}));
    // Fixes the view accessor once, so the three buttons below name just their handler.
    auto on = [](void (H_S_CharacterViewController::*handler)()) {
        return OnView(&H_S_ViewManager::CharacterViewController, handler);
    };
    Engine::Button* select = SceneUi::Button("BtnSelect", view, "使用", {0.0f, -560.0f}, ScenePalette::Green, Look(art),
                                             on(&H_S_CharacterViewController::OnClickSelectButton));
    Engine::Button* unlock = SceneUi::Button("BtnUnlock", view, "解锁", {0.0f, -560.0f}, ScenePalette::Orange,
                                             Look(art), on(&H_S_CharacterViewController::OnClickUnlockButton));
    // Hangs below the unlock button, so the price disappears together with it.
    characters->charPriceText = Engine::Handle<Engine::Text>(
        UiKit::Label("Price", unlock->GetTransform(), "0", 52, ScenePalette::Score, {300.0f, 90.0f}, {0.0f, 120.0f}));
    SceneUi::Button("BtnClose", view, "返回", {0.0f, -740.0f}, ScenePalette::Blue, Look(art),
                    on(&H_S_CharacterViewController::OnClickCloseButton));
    characters->selectButton = Engine::Handle<Engine::Button>(select);
    characters->unlockButton = Engine::Handle<Engine::Button>(unlock);
    select->GetGameObject()->SetActive(false);
    unlock->GetGameObject()->SetActive(false);
    return characters;
}

// The view manager with one child, so that it makes its views; it is made active last, seeing its templates.
void MakeViews(const SceneArt& art) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("MainCanvas");
    GameObject* holder = UiKit::Stretched("ViewTemplates", canvas->GetTransform());
    holder->SetActive(false);
    GameObject* go = UiKit::Stretched("ViewManager", canvas->GetTransform());
    UiKit::Stretched("Backdrop", go->GetTransform());
    // Switched off before the component is added, so the manager does not wake up with its
    // template handles still empty. Activating it any earlier than after the last of the five
    // assignments would let it look for a template that is not there yet.
    go->SetActive(false);
    auto* views = go->AddComponent<H_S_ViewManager>();
    using View = H_S_ViewManager::View;
    views->homeViewControllerTemplate = View(HomeView(art, holder->GetTransform()));
    views->loadingViewControllerTemplate = View(LoadingView(holder->GetTransform()));
    views->ingameViewControllerTemplate = View(IngameView(art, holder->GetTransform()));
    views->endGameViewControllerTemplate = View(EndView(art, holder->GetTransform()));
    views->characterViewControllerTemplate = View(CharacterView(art, holder->GetTransform()));
    go->SetActive(true);
}

// ---- scenes ----

void BuildHome(Transform* templates) {
    // Builds the home scene: grounds for the manager, a road, a skater and a circling camera. The
    // six road pieces have their centres from z = -25 to 100, so most of the road lies ahead of
    // the skater at the origin.
    GameObject* go = GameObject::Create("HomeManager");
    auto* home = go->AddComponent<H_S_HomeManager>();
    home->groundTemplateConfigurations = Grounds(templates);
    home->roadsTrans = Engine::Handle<Transform>(ShowRoad(6, -25.0f));
    GameObject* skater = GameObject::Create("HomeSkater");
    // White on both parts is a neutral start; the four handles below let the manager put another
    // mesh and material on each part.
    Skater(skater->GetTransform(), Color::white, Color::white);
    const Transform* t = skater->GetTransform();
    home->skaterMeshFilter = HandleOf<Engine::MeshFilter>(t->Find("Skater")->GetGameObject());
    home->skaterMeshRenderer = HandleOf<Engine::MeshRenderer>(t->Find("Skater")->GetGameObject());
    home->skateboardMeshFilter = HandleOf<Engine::MeshFilter>(t->Find("Skateboard")->GetGameObject());
    home->skateboardMeshRenderer = HandleOf<Engine::MeshRenderer>(t->Find("Skateboard")->GetGameObject());
    // The camera circles the skater on a turning pivot.
    GameObject* pivot = GameObject::Create("CameraPivot");
    pivot->AddComponent<H_S_CameraRotator>();
    // From 4 up and 9 back with a tilt of 15 degrees, the view line drops about 2.4 on its way to
    // the pivot's axis and meets it near y = 1.6, on the rider. It therefore stays on the rider at
    // any turn of the pivot.
    MakeCamera("Main Camera", pivot->GetTransform(), {0.0f, 4.0f, -9.0f}, {15.0f, 0.0f, 0.0f}, 0x9ED8F5);
}

// Builds the character scene with the camera at the side of the road: at x = 9, turned by -90
// degrees, it looks along -x. Its tilt of 12 degrees brings the view line to about y = 1.6 above
// the road's middle, the height of a rider's body.
void BuildCharacter(Transform* templates) {
    MakeCamera("Main Camera", nullptr, {9.0f, 3.5f, 0.0f}, {12.0f, -90.0f, 0.0f}, 0x2B3A55);
    GameObject* go = GameObject::Create("CharacterManager");
    auto* carousel = go->AddComponent<H_S_CharacterManager>();
    carousel->groundTemplateConfigurations = Grounds(templates);
    carousel->roadsTrans = Engine::Handle<Transform>(ShowRoad(4, -37.5f));
    GameObject* confetti = GameObject::Create("Confetti");
    confetti->GetTransform()->SetPosition({0.0f, 4.0f, 0.0f});
    carousel->confettiEffects = Confetti(confetti->GetTransform());
}

// Makes an item template with a raised picture and the player's layer as its only mask. No
// collider is added here, so an item does not block anything; it has to find the player by that
// mask.
H_S_ItemController* Item(const std::string& name, H_S_ItemType type, std::shared_ptr<Engine::Mesh> mesh, Color color,
                         Transform* templates) {
    GameObject* go = GameObject::Create(name, templates);
    GameObject* look = ArcadeMesh::Lit("Look", go->GetTransform(), std::move(mesh), color, {0.0f, 1.0f, 0.0f});
    auto* item = go->AddComponent<H_S_ItemController>();
    item->itemType = type;
    item->meshRenderer = HandleOf<Engine::MeshRenderer>(look);
    item->playerLayerMask = Mask(kPlayerLayer);
    return item;
}

// Makes a vehicle template standing on y = 0. Layer, collider and body are all on the root, while
// "Body" and "Cabin" are only pictures, so a physics query by the vehicle mask finds the object
// that has the controller.
H_S_VehicleController* Vehicle(const std::string& name, Vector3 size, uint32_t rgb, Transform* templates) {
    GameObject* go = GameObject::Create(name, templates);
    go->SetLayer(kVehicleLayer);
    GameObject* body =
        ArcadeMesh::Lit("Body", go->GetTransform(), Engine::Mesh::Box(size), Rgb(rgb), {0.0f, size.y / 2.0f, 0.0f});
    // A child of the body, so its offset counts from the body's centre. For a height of 1.8 the
    // cabin is 0.9 high and 1.08 up: it sinks 0.27 into the body and rises 0.63 above the roof.
    ArcadeMesh::Lit("Cabin", body->GetTransform(), Engine::Mesh::Box({size.x * 0.8f, size.y * 0.5f, size.z * 0.4f}),
                    Rgb(0xB3E5FC), {0.0f, size.y * 0.6f, -size.z * 0.1f});
    auto* rigidbody = go->AddComponent<Engine::Rigidbody>();
    // Kinematic, so scripts move it and forces do not. The mass has no effect until that is
    // switched off.
    rigidbody->SetIsKinematic(true);
    rigidbody->SetMass(3.0f);
    auto* vehicle = go->AddComponent<H_S_VehicleController>();
    vehicle->vehicleName = name;
    vehicle->meshRenderer = HandleOf<Engine::MeshRenderer>(body);
    // The field takes any collider; here it gets a box of the body's size, raised by half its
    // height to match the picture.
    vehicle->meshCollider = Engine::Handle<Engine::Collider>(Box(go, size, {0.0f, size.y / 2.0f, 0.0f}));
    vehicle->rigidbody3D = Engine::Handle<Engine::Rigidbody>(rigidbody);
    vehicle->vehicleLayerMask = Mask(kVehicleLayer);
    vehicle->obstacleLayerMask = Mask(kObstacleLayer);
    return vehicle;
}

// Makes an obstacle template. `size` shapes the collider and sets how high the picture is raised,
// but the mesh is built by the caller, so the two have to agree: a cone of radius 0.6 and height
// 1.2 goes with a box of 1.2 on each side.
H_S_ObstacleController* Obstacle(const std::string& name, std::shared_ptr<Engine::Mesh> mesh, Vector3 size,
                                 uint32_t rgb, Transform* templates) {
    GameObject* go = GameObject::Create(name, templates);
    go->SetLayer(kObstacleLayer);
    GameObject* look =
        ArcadeMesh::Lit("Look", go->GetTransform(), std::move(mesh), Rgb(rgb), {0.0f, size.y / 2.0f, 0.0f});
    Box(go, size, {0.0f, size.y / 2.0f, 0.0f});
    auto* obstacle = go->AddComponent<H_S_ObstacleController>();
    obstacle->obstacleName = name;
    obstacle->meshRenderer = HandleOf<Engine::MeshRenderer>(look);
    return obstacle;
}

H_S_FinishRoadController* FinishRoad(Transform* templates) {
    GameObject* go = GameObject::Create("FinishRoad", templates);
    auto* finish = go->AddComponent<H_S_FinishRoadController>();
    // The stretches follow each other from the origin along +z, centres 25 apart, the last at 175.
    // Their surface renderers are listed in the same order, nearest first.
    for (int i = 0; i < kFinishStretches; ++i) {
        GameObject* stretch = RoadPiece("Stretch", go->GetTransform(), kRoad.z, true);
        stretch->GetTransform()->SetLocalPosition({0.0f, 0.0f, kRoad.z * static_cast<float>(i)});
        finish->meshRenderers.push_back(
            HandleOf<Engine::MeshRenderer>(stretch->GetTransform()->Find("Surface")->GetGameObject()));
    }
    // The first stretch begins at z = -12.5, so the line at -11.5 lies one unit inside it and is
    // met almost at once on reaching the finish piece.
    GameObject* line = ArcadeMesh::Lit("Finish_Line", go->GetTransform(), Engine::Mesh::Box({kRoad.x, 0.05f, 1.5f}),
                                       Color::white, {0.0f, 0.03f, -kRoad.z / 2.0f + 1.0f});
    line->SetLayer(kFinishLayer);
    // The line itself is flat, but its trigger is 3 high, so it covers the whole skater, and as
    // wide as the road, so no lane leads past it. Being a trigger, it does not stop anyone.
    Box(line, {kRoad.x, 3.0f, 1.5f}, {0.0f, 1.5f, 0.0f}, true);
    GameObject* arch = ArcadeMesh::Lit("Arch", go->GetTransform(), Engine::Mesh::Box({kRoad.x, 1.0f, 0.5f}),
                                       ScenePalette::Orange, {0.0f, 6.0f, -kRoad.z / 2.0f + 1.0f});
    // Decoration above the line. On this layer, rays cast with the default mask pass through it.
    arch->SetLayer(Engine::Physics::kIgnoreRaycastLayer);
    return finish;
}

void BuildIngame(const SceneArt& art, Transform* templates) {
    // The pools first, the skater next, the run last: their start steps run in that order.
    auto* pool = GameObject::Create("PoolManager")->AddComponent<H_S_PoolManager>();
    // Built before its controller is added and kept below the inactive root like the other pool
    // templates; the pool holds only handles to them. All the run's roads have barriers.
    GameObject* road = RoadPiece("Road", templates, kRoad.z, true);
    auto* roadController = road->AddComponent<H_S_RoadController>();
    roadController->meshRenderer =
        HandleOf<Engine::MeshRenderer>(road->GetTransform()->Find("Surface")->GetGameObject());
    pool->roadControllerTemplate = Engine::Handle<H_S_RoadController>(roadController);
    pool->finishroadControllerTemplate = Engine::Handle<H_S_FinishRoadController>(FinishRoad(templates));
    pool->coinItemControllerTemplate = Engine::Handle<H_S_ItemController>(
        Item("Coin", H_S_ItemType::COIN, Engine::Mesh::Cylinder(0.6f, 0.15f, 16), Rgb(0xFFC83D), templates));
    pool->magnetItemControllerTemplate = Engine::Handle<H_S_ItemController>(
        Item("Magnet", H_S_ItemType::MAGNET, Engine::Mesh::Box({0.9f, 0.9f, 0.4f}), Rgb(0xE53935), templates));
    pool->shieldControllerTemplate = Engine::Handle<H_S_ItemController>(
        Item("Shield", H_S_ItemType::SHIELD, Engine::Mesh::Sphere(0.55f, 16, 10), Rgb(0x80DEEA), templates));
    // Both are narrower than a lane of 5, at 3.0 and 3.4, so vehicles in neighbouring lanes do not
    // touch. The second is also longer and higher.
    pool->vehicleControllerTemplates = {
        Engine::Handle<H_S_VehicleController>(Vehicle("Vehicle_0", {3.0f, 1.8f, 5.0f}, 0x1E88E5, templates)),
        Engine::Handle<H_S_VehicleController>(Vehicle("Vehicle_1", {3.4f, 2.6f, 8.0f}, 0x8E24AA, templates)),
    };
    // The cone fills little of a lane and the block takes 3 of its 5. Each size matches the mesh
    // next to it and has to be changed with it.
    pool->obstacleControllerTemplates = {
        Engine::Handle<H_S_ObstacleController>(
            Obstacle("Traffic_Cone", Engine::Mesh::Cone(0.6f, 1.2f, 12), {1.2f, 1.2f, 1.2f}, 0xFF7043, templates)),
        Engine::Handle<H_S_ObstacleController>(
            Obstacle("Road_Block", Engine::Mesh::Box({3.0f, 1.0f, 1.0f}), {3.0f, 1.0f, 1.0f}, 0xFFB300, templates)),
    };
    pool->groundTemplateConfigurations = Grounds(templates);

    GameObject* skaterGo = GameObject::Create("Player");
    skaterGo->SetTag("Player");
    Skater(skaterGo->GetTransform(), Color::white, Color::white);
    auto* skater = skaterGo->AddComponent<H_S_PlayerController>();
    // Rider and board get a body and a collider each, not one for the pair, so that a crash can
    // throw them apart. The strings must be the names given in Skater, and the rider test below
    // picks the matching fields.
    for (const char* part : {"Skater", "Skateboard"}) {
        GameObject* go = skaterGo->GetTransform()->Find(part)->GetGameObject();
        // The layer goes on the parts because the colliders are there; it is the one the items'
        // mask tests.
        go->SetLayer(kPlayerLayer);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        const bool rider = std::string(part) == "Skater";
        // Heavy enough that a crash's impulse throws them a few metres, not off the world.
        body->SetMass(rider ? 3.0f : 2.0f);
        // The boxes follow the meshes: the rider's cylinder has radius 0.35 and so a width of 0.7,
        // and the board's box has exactly the board's size.
        Engine::BoxCollider* box = Box(go, rider ? Vector3{0.7f, 1.6f, 0.7f} : Vector3{0.9f, 0.15f, 2.2f});
        (rider ? skater->skaterRigidbody : skater->skateboardRigidbody) = Engine::Handle<Engine::Rigidbody>(body);
        (rider ? skater->skaterMeshCollider : skater->skateboardMeshCollider) = Engine::Handle<Engine::Collider>(box);
        (rider ? skater->skaterMeshFilter : skater->skateboardMeshFilter) = HandleOf<Engine::MeshFilter>(go);
        (rider ? skater->skaterMeshRenderer : skater->skateboardMeshRenderer) = HandleOf<Engine::MeshRenderer>(go);
    }
    // The trails start at z = -1, just before the end of the 2.2 long board at -1.1, to the left
    // and right under its tail. As children of the skater they follow it without code.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* trailGo = GameObject::Create(side < 0.0f ? "LeftTrail" : "RightTrail", skaterGo->GetTransform());
        trailGo->GetTransform()->SetLocalPosition({side * 0.35f, 0.15f, -1.0f});
        auto* trail = trailGo->AddComponent<Engine::TrailRenderer>();
        trail->Time = 0.4f;
        (side < 0.0f ? skater->leftTrailRenderer : skater->rightTrailRenderer) =
            Engine::Handle<Engine::TrailRenderer>(trail);
    }
    // A sphere of radius 2 around y = 1 encloses both rider and board; at an alpha of 0.35 they
    // remain visible inside. It has no collider added here, so it changes nothing in the hit
    // tests.
    GameObject* bubble = ArcadeMesh::Lit("ShieldBubble", skaterGo->GetTransform(), Engine::Mesh::Sphere(2.0f, 16, 10),
                                         Rgb(0x80DEEA, 0.35f), {0.0f, 1.0f, 0.0f});
    skater->shieldMeshRenderer = HandleOf<Engine::MeshRenderer>(bubble);
    // One mask for each kind of hit, so the controller can tell a barrier, a vehicle, an obstacle
    // and the finish apart. The player's own layer is in none of them, so its parts do not count
    // as hits.
    skater->barrierLayerMask = Mask(kBarrierLayer);
    skater->vehicleLayerMask = Mask(kVehicleLayer);
    skater->obstacleLayerMask = Mask(kObstacleLayer);
    skater->finishLayerMask = Mask(kFinishLayer);

    // The skater is still at the origin, so the offset serves as the position: 9 up and 13 behind.
    // A tilt of 28 degrees passes about 2 above the skater and so looks at the road ahead.
    Engine::Camera* camera = MakeCamera("Main Camera", nullptr, kCameraOffset, {28.0f, 0.0f, 0.0f}, 0x9ED8F5);
    camera->GetGameObject()->AddComponent<H_S_CameraController>();

    auto* effects = GameObject::Create("EffectManager")->AddComponent<H_S_EffectManager>();
    effects->collectCoinItemEffectTemplate =
        Engine::Handle<GameObject>(Effect("CoinBurst", templates, Rgb(0xFFC83D), 0.5f));
    effects->collectMagnetItemEffectTemplate =
        Engine::Handle<GameObject>(Effect("MagnetBurst", templates, Rgb(0xE53935), 0.5f));
    effects->collectShieldItemEffectTemplate =
        Engine::Handle<GameObject>(Effect("ShieldBurst", templates, Rgb(0x80DEEA), 0.5f));
    // The one looping effect: it goes on until it is stopped, while the three pickup bursts above
    // end by themselves.
    effects->vehicleBurnEffectTemplate =
        Engine::Handle<GameObject>(Effect("Fire", templates, Rgb(0xFF7043), 0.8f, true));
    // A floating "-1" for a lost life. It has both a sprite renderer and a text, and its
    // controller gets a handle to each. The effect manager is given the object itself, not the
    // controller, despite the field's name.
    GameObject* marker = GameObject::Create("LostLife", templates);
    auto* markerController = marker->AddComponent<H_S_ReduceLifeEffectController>();
    markerController->spriteRenderer =
        Engine::Handle<Engine::SpriteRenderer>(marker->AddComponent<Engine::SpriteRenderer>());
    auto* words = marker->AddComponent<Engine::TextMesh>();
    words->Text = "-1";
    words->FontSize = 64;
    words->CharacterSize = 0.08f;
    words->Anchor = Engine::TextAnchor::MiddleCenter;
    words->Color = Rgb(0xE53935);
    markerController->text = Engine::Handle<Engine::TextMesh>(words);
    effects->reduceLifeEffectControllerTemplate = Engine::Handle<GameObject>(marker);

    auto* game = GameObject::Create("IngameManager")->AddComponent<H_S_IngameManager>();
    // Copies the table into the manager's rows, one for each band. The sound is looked up here and
    // not in the table, because it needs `art`, which exists only while a scene is built.
    for (const LevelSpec& spec : kLevels) {
        H_S_LevelConfiguration row;
        row.minLevel = spec.minLevel;
        row.maxLevel = spec.maxLevel;
        row.environmentType = spec.environment;
        for (const EnvironmentSpec& env : kEnvironments) {
            // Types are unique in kEnvironments, so at most one row matches. The desert band, for
            // example, gets "background_Desert".
            if (env.type == spec.environment) row.backgroundMusicClip = art.Sound(env.music, env.hz);
        }
        row.minPlayerMovementSpeed = spec.minSpeed;
        row.maxPlayerMovementSpeed = spec.maxSpeed;
        row.playerLifeAmount = spec.lives;
        row.minRoadAmount = spec.minRoads;
        row.maxRoadAmount = spec.maxRoads;
        row.vehicleFrequency = spec.vehicles;
        row.obstacleFrequency = spec.obstacles;
        game->listLevelConfiguration.push_back(row);
    }
    GameObject* confetti = GameObject::Create("Confetti");
    game->confettiEffects = Confetti(confetti->GetTransform());
}

}  // namespace

// Sets up what all four scenes share, then adds the one that matches the scene's name. The final
// branch takes any name that is not home, character or loading, so a new scene needs its own test
// before it.
void DozedizEruvorSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    GameObject* templateRoot = GameObject::Create("Templates");
    // Off before the first template is added, so none of them wakes up while its fields are still
    // being filled.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();
    const std::string& name = scene.Name();

    Services(art, templates);
    MakeViews(art);
    if (name == DozedizEruvorScenes::kHome) {
        BuildHome(templates);
    } else if (name == DozedizEruvorScenes::kCharacter) {
        BuildCharacter(templates);
    } else if (name == DozedizEruvorScenes::kLoading) {
        // Nothing stands in front of this camera; it gives the loading view a plain background of
        // the same colour and provides the audio listener.
        MakeCamera("Main Camera", nullptr, {0.0f, 0.0f, -10.0f}, Vector3::zero, 0x2B3A55);
        GameObject::Create("LoadingManager")->AddComponent<H_S_LoadingManager>();
    } else {
        BuildIngame(art, templates);
    }
}
