/*
 * Builds the whole game scene in code: managers, player, cameras, sky, track pieces, interface and
 * character carousel. Build creates the shared objects and passes them through a Built record to
 * BuildTrack, BuildUi and BuildCharacters, which create the rest and store references in the game,
 * player, ui and scroller components. Pieces meant for copying go under an inactive Templates
 * root, while effects and managers stand in the scene itself. The ui component must exist before
 * BuildUi and BuildCharacters, since both bind buttons to it.
 */
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/QuorrelSceneBuilder.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics3D/BoxCollider.h"
#include "Engine/Physics3D/MeshCollider.h"
#include "Engine/Physics3D/Rigidbody.h"
#include "Engine/Physics3D/SphereCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeDialogs.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMesh.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSounds.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_BallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CameraController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_Character.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CharacterScroller.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_CreateMesh.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DailyRewardController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_DestroyObject.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_GameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPooling.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerBallController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_PlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_RewardUIController.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_SoundManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_UIManager.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Engine::Vector3;
using Game = Quorrel_GameManager;
using Ui = Quorrel_UIManager;
using UiKit::Rgb;

constexpr const char* kCurved = "Custom/CurvedWorld";
// The carousel's copies and its camera; the main camera leaves this layer out.
constexpr int kCarouselLayer = 8;
// Shared by the player's ball, the coloured balls and the trail, so collision sizes and visible
// sizes change together.
constexpr float kBallRadius = 2.5f;
constexpr float kBallMass = 10.0f;
// Per colour, so the three entries in BuildTrack ask for 60 balls in all.
constexpr int kPoolPerColor = 20;
constexpr Vector3 kPlayerStart{0.0f, 4.0f, 6.0f};
// From a height of 26 with a downward pitch of 22 degrees, the centre of the view meets height 0
// about 64 ahead, near z = 30.
constexpr Vector3 kCameraStart{0.0f, 26.0f, -34.0f};
constexpr float kCameraPitch = 22.0f;
// Has to stay above kSkyRadius, or the sky sphere round the camera would be clipped away.
constexpr float kFarClip = 2000.0f;
constexpr float kSkyRadius = 1800.0f;
// Far from the track, so the display copies' colliders never meet the game.
constexpr Vector3 kCarouselAt{0.0f, -600.0f, 0.0f};
constexpr Color kInk = ScenePalette::Ink;

// Each row ties a field of the sound manager to a clip name and a number, and ArcadeSounds::Fill
// receives the whole table. A new sound field needs its own row here to take part.
const ArcadeSounds::Entry<Quorrel_SoundManager, Quorrel_Sound> kSounds[] = {
    {&Quorrel_SoundManager::background, "background", 330.0f},
    {&Quorrel_SoundManager::button, "button", 660.0f},
    {&Quorrel_SoundManager::coin, "coin", 1320.0f},
    {&Quorrel_SoundManager::gameOver, "gameOver", 220.0f},
    {&Quorrel_SoundManager::tick, "tick", 1760.0f},
    {&Quorrel_SoundManager::rewarded, "rewarded", 1047.0f},
    {&Quorrel_SoundManager::unlock, "unlock", 880.0f},
    {&Quorrel_SoundManager::score, "score", 990.0f},
    {&Quorrel_SoundManager::jump, "jump", 520.0f},
    {&Quorrel_SoundManager::wrong, "wrong", 180.0f},
};

// The body is a plain function pointer, so the table holds no meshes; Character calls it when the
// object is built.
struct CharacterSpec {
    const char* name;
    int price;
    bool free;
    std::shared_ptr<Engine::Mesh> (*body)();
};
// A row's position becomes its characterSequenceNumber: Ball 0, Cube 1, Drum 2, Gem 3. Inserting a
// row in the middle renumbers those after it, so new characters are best added at the end.
const CharacterSpec kCharacters[] = {
    {"Ball", 0, true, [] { return Engine::Mesh::Sphere(kBallRadius); }},
    {"Cube", 100, false,
     [] {
         return Engine::Mesh::Box({3.6f, 3.6f, 3.6f});
     }},
    {"Drum", 200, false, [] { return Engine::Mesh::Cylinder(kBallRadius, 3.0f); }},
    {"Gem", 300, false, [] { return Engine::Mesh::Sphere(kBallRadius, 6, 4); }},
};

// Halves the three colour channels and keeps the result opaque: a channel of FF, 1.0, becomes 0.5.
constexpr Color Half(uint32_t rgb) {
    const Color c = Rgb(rgb);
    return Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.0f};
}

// Returns a new material on each call. Objects change colour together only when they are given the
// same returned pointer, as the gates and balls are.
std::shared_ptr<Engine::Material> Curved(Color color) {
    auto material = Engine::Material::Create(kCurved);
    material->SetColor(color);
    return material;
}

GameObject* Effect(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    // The effects are created active at the scene's root, so this keeps them from firing as soon
    // as the scene starts.
    particles->PlayOnAwake = false;
    particles->Loop = false;
    particles->Duration = 0.3f;
    particles->StartLifetime = 0.5f;
    particles->StartSpeed = 12.0f;
    // 60 per second over 0.3 s makes about 18 particles, well under the cap of 40. The last ones
    // fade by about 0.8 s, and each travels about 6 units at speed 12.
    particles->EmissionRate = 60.0f;
    particles->MaxParticles = 40;
    return go;
}

// A popup that rises and fades over the ball: the score popup is a text mesh, the coin popup a coin. Neither is a
// canvas, so riding on the ball and fading rebuild no layout.
GameObject* Popup(const std::string& name, Transform* templates, bool withText) {
    GameObject* go = GameObject::Create(name, templates);
    if (withText) {
        GameObject* label = GameObject::Create("Text", go->GetTransform());
        auto* text = label->AddComponent<Engine::TextMesh>();
        text->Text = "+1";
        text->FontSize = 64;
        text->CharacterSize = 0.06f;
        text->Anchor = Engine::TextAnchor::MiddleCenter;
        text->Color = ScenePalette::Score;
    } else {
        auto material = Engine::Material::Create("Sprites/Default");
        material->SetColor(Rgb(0xFFC83D));
        ArcadeMesh::Create("Coin", go->GetTransform(), Engine::Mesh::Quad(2.0f, 2.0f), material);
    }
    return go;
}

GameObject* Character(const CharacterSpec& spec, int index, Transform* templates, Color start) {
    GameObject* go = GameObject::Create(spec.name, templates);
    // Must agree with the starting tint: BuildCharacters passes the game's color3, and the third
    // ball colour carries the same tag.
    go->SetTag("Color3");
    auto* body = go->AddComponent<Engine::Rigidbody>();
    body->SetMass(kBallMass);
    // Contacts can push the character but not turn it, so non-round bodies such as the cube stay
    // upright.
    body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    // The same sphere for every character, so the choice of body changes the look and not the
    // collisions.
    go->AddComponent<Engine::SphereCollider>()->SetRadius(kBallRadius);
    // Slightly larger than the solid sphere, so every colour ball, coin and gate is reported before they meet.
    auto* sense = go->AddComponent<Engine::SphereCollider>();
    sense->SetRadius(kBallRadius + 0.5f);
    sense->SetIsTrigger(true);
    GameObject* trail = GameObject::Create("Trail", go->GetTransform());
    auto* trailRenderer = trail->AddComponent<Engine::TrailRenderer>();
    trailRenderer->Time = 0.3f;
    // The trail starts as wide as the ball, 5 units, and tapers to nothing over 0.3 s of movement.
    trailRenderer->StartWidth = 2.0f * kBallRadius;
    trailRenderer->EndWidth = 0.0f;
    // Templates carry the trail switched off, so a copy leaves no streak until something activates
    // it.
    trail->SetActive(false);
    ArcadeMesh::Create("Body", go->GetTransform(), spec.body(), Curved(start));
    go->AddComponent<Quorrel_PlayerBallController>();
    auto* character = go->AddComponent<Quorrel_Character>();
    character->characterSequenceNumber = index;
    character->characterName = spec.name;
    character->price = spec.price;
    character->isFree = spec.free;
    return go;
}

Engine::Camera* MakeCamera(const std::string& name, Vector3 at, float pitch) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPositionAndRotation(at, Engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(false);
    camera->SetFieldOfView(60.0f);
    camera->FarClipPlane = kFarClip;
    return camera;
}

// Borrowed pointers handed from one build step to the next; it owns nothing. Build fills ui once
// the canvas exists, and scroller stays null until BuildCharacters sets it.
struct Built {
    Game* game;
    Ui* ui;
    Quorrel_PlayerController* player;
    Quorrel_CharacterScroller* scroller;
    Transform* templates;
};

void BuildTrack(Built& b, Transform* templates) {
    Game* game = b.game;
    Quorrel_PlayerController* player = b.player;

    GameObject* plane = GameObject::Create("Plane", templates);
    // Filter, renderer and collider are added before Quorrel_CreateMesh, so all three are already
    // on the object when that component arrives.
    plane->AddComponent<Engine::MeshFilter>();
    plane->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Curved(game->planeFirstColor));
    plane->AddComponent<Engine::MeshCollider>();
    plane->AddComponent<Quorrel_CreateMesh>();
    player->PlaneTemplate = plane;

    // The markers start wider than the track; the player controller brings them to its width.
    GameObject* left = GameObject::Create("OriginalPoint1");
    left->GetTransform()->SetPosition({-30.0f, 0.0f, 0.0f});
    GameObject* right = GameObject::Create("OriginalPoint2");
    right->GetTransform()->SetPosition({30.0f, 0.0f, 0.0f});
    player->originalPoint1 = left;
    player->originalPoint2 = right;

    // Pointers to the game's material fields let the loop write into them. The pass with i = 0
    // fills materialChangeColor1 and ChangeTag[0] and uses the tag ChangeToColor1.
    std::shared_ptr<Engine::Material>* gates[] = {&game->materialChangeColor1, &game->materialChangeColor2,
                                                  &game->materialChangeColor3};
    for (int i = 0; i < 3; ++i) {
        // Counts from 1 while the arrays count from 0. The number pairs a gate with the ball tag
        // of the same number, Color1 to Color3.
        const std::string tag = "ChangeToColor" + std::to_string(i + 1);
        *gates[i] = Curved(Color::white);
        GameObject* gate = ArcadeMesh::Create(tag, templates, Engine::Mesh::Box({1.0f, 8.0f, 0.6f}), *gates[i]);
        gate->SetTag(tag);
        auto* box = gate->AddComponent<Engine::BoxCollider>();
        // Same size as the mesh, so scaling the gate stretches the visible part and the sensed
        // part alike.
        box->SetSize({1.0f, 8.0f, 0.6f});
        // A trigger only reports the touch, so the player's ball passes through instead of
        // bouncing off.
        box->SetIsTrigger(true);
        gate->AddComponent<Quorrel_DestroyObject>();
        player->ChangeTag[static_cast<size_t>(i)] = gate;
    }

    // The pool entries refer to the ball templates, so every ball template is finished, with its
    // collider and controller, before it is pushed.
    auto* pool = GameObject::Create("Pool")->AddComponent<Quorrel_ObjectPooling>();
    std::shared_ptr<Engine::Material>* balls[] = {&game->materialObjectColor1, &game->materialObjectColor2,
                                                  &game->materialObjectColor3};
    for (int i = 0; i < 3; ++i) {
        const std::string tag = "Color" + std::to_string(i + 1);
        *balls[i] = Curved(Color::white);
        GameObject* ball = ArcadeMesh::Create(tag, templates, Engine::Mesh::Sphere(kBallRadius), *balls[i]);
        ball->SetTag(tag);
        auto* body = ball->AddComponent<Engine::Rigidbody>();
        // Kinematic and without gravity, a coloured ball stays where it is put and is not shoved
        // aside by the player, whose own body is dynamic and still registers the contact.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(kBallRadius);
        ball->AddComponent<Quorrel_BallController>();
        pool->itemsToPool.push_back({Engine::Handle<GameObject>(ball), true, kPoolPerColor});
    }

    GameObject* coin = ArcadeMesh::Create("Coin", templates, Engine::Mesh::Cylinder(2.0f, 0.6f), Curved(Rgb(0xFFC83D)));
    // A quarter turn about x lays the cylinder's axis along z, so the coin stands on its edge with
    // its round face toward the camera.
    coin->GetTransform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto* sense = coin->AddComponent<Engine::SphereCollider>();
    // Reaches 0.5 beyond the disc's radius of 2, so a near miss still picks the coin up.
    sense->SetRadius(2.5f);
    sense->SetIsTrigger(true);
    auto* solid = coin->AddComponent<Engine::MeshCollider>();
    // A mesh collider has to be convex to work on a moving rigidbody. It starts disabled, which
    // leaves only the trigger sphere active at first.
    solid->SetConvex(true);
    solid->SetEnabled(false);
    coin->AddComponent<Quorrel_CoinController>();
    coin->AddComponent<Quorrel_DestroyObject>();
    player->coin = coin;

    // Popups go under the inactive root as templates, whereas the two effects below are live scene
    // objects handed over directly.
    player->addScore = Popup("AddScore", templates, true);
    player->addCoin = Popup("AddCoin", templates, false);
    player->scoreEffect = Effect("ScoreEffect");
    player->collisionEffect = Effect("CollisionEffect");
}

// Creates the playable characters as templates and then the selection scene with its camera,
// carousel and panel. It reads b.ui, b.game and b.templates, and fills b.scroller.
void BuildCharacters(Built& b, const SceneArt& art) {
    auto* manager = b.game->GetGameObject()->AddComponent<Quorrel_CharacterManager>();
    int index = 0;
    for (const CharacterSpec& spec : kCharacters) {
        // The list and the sequence numbers grow together, so characters[i] has
        // characterSequenceNumber i.
        manager->characters.emplace_back(Character(spec, index++, b.templates, b.game->color3));
    }

    GameObject* selection = GameObject::Create("CharacterSelection");
    // Stands 14 in front of the carousel and 1.5 above it, looking level along z. At that distance
    // a 60 degree view is about 16 units high.
    Engine::Camera* camera = MakeCamera("CarouselCamera", kCarouselAt + Vector3{0.0f, 1.5f, -14.0f}, 0.0f);
    // Keeps the world pose, so the camera stays aimed at the carousel while being shown and hidden
    // with the selection.
    camera->GetTransform()->SetParent(selection->GetTransform(), true);
    // Bit 8 alone. The main camera is given the exact complement, so neither camera draws the
    // other's objects.
    camera->SetCullingMask(1 << kCarouselLayer);
    // A higher depth draws later, and with the solid clear colour the carousel picture covers the
    // game's view instead of mixing with it.
    camera->SetDepth(1.0f);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(0x2B3A55);
    camera->SetOrthographicSize(6.0f);
    GameObject* carousel = GameObject::Create("Carousel", selection->GetTransform());
    carousel->SetLayer(kCarouselLayer);
    carousel->GetTransform()->SetPosition(kCarouselAt);
    auto* scroller = carousel->AddComponent<Quorrel_CharacterScroller>();
    scroller->characterScrollerCamera = camera->GetGameObject();
    // Bodies are up to 5 wide, so neighbours 8 apart leave a gap of at least 3.
    scroller->characterSpace = 8.0f;
    b.scroller = scroller;

    // Its own canvas under the selection, so showing the selection shows the carousel and its panel together.
    Engine::Canvas* own = UiKit::ScreenCanvas("CharacterCanvas", 10);
    own->GetTransform()->SetParent(selection->GetTransform(), false);
    GameObject* panel = UiKit::Stretched("CharacterPanel", own->GetTransform());
    // Anchored to the top middle and moved down by 80, half its height of 160, so its upper edge
    // meets the top of the screen.
    GameObject* bar = UiKit::Rect("TopBar", panel->GetTransform(), {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.85f), false);
    UiKit::Label("Title", bar->GetTransform(), "选择角色", 56, kInk, {400.0f, 100.0f}, {0.0f, 0.0f});
    scroller->totalCoins =
        UiKit::Label("TotalCoins", bar->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 100.0f}, {380.0f, 0.0f});
    GameObject* price = UiKit::Rect("Price", panel->GetTransform(), {0.5f, 0.0f}, {400.0f, 110.0f}, {0.0f, 520.0f});
    scroller->priceImg =
        UiKit::AddImage(UiKit::Rect("PriceImg", price->GetTransform(), {0.5f, 0.5f}, {80.0f, 80.0f}, {-110.0f, 0.0f}),
                        Rgb(0xFFC83D), false);
    scroller->priceText =
        UiKit::Label("PriceText", price->GetTransform(), "0", 60, ScenePalette::Score, {200.0f, 100.0f}, {40.0f, 0.0f});
    const SceneUi::ButtonLook look{.Size = {420.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    // BtnSelect, BtnUnlock and BtnLock share one position and size, so just one of them can be
    // visible at a time. The scroller receives all three objects below for that choice.
    SceneUi::Actions<Quorrel_CharacterScroller>(
        panel->GetTransform(), scroller, look,
        {{"BtnSelect", "选择", {0.0f, -560.0f}, ScenePalette::Green, &Quorrel_CharacterScroller::SelectCharacter},
         {"BtnUnlock", "解锁", {0.0f, -560.0f}, ScenePalette::Orange, &Quorrel_CharacterScroller::UnlockCharacter}});
    // Built with an empty action: it tells the player that coins are short and does nothing when
    // pressed.
    SceneUi::Button("BtnLock", panel->GetTransform(), "金币不足", {0.0f, -560.0f}, ScenePalette::MutedInk, look, {});
    SceneUi::Actions<Ui>(panel->GetTransform(), b.ui, look,
                         {{"BtnClose", "返回", {0.0f, -740.0f}, ScenePalette::Blue, &Ui::CloseCharacterSelectionScene}},
                         &Ui::ButtonClickSound);
    Transform* p = panel->GetTransform();
    // Looked up by the names given above, and the results are used without a check, so a renamed
    // button must be renamed here as well.
    scroller->selectButon = p->Find("BtnSelect")->GetGameObject();
    scroller->unlockButton = p->Find("BtnUnlock")->GetGameObject();
    scroller->lockButton = p->Find("BtnLock")->GetGameObject();
    b.ui->characterSelectionUI = selection;
}

// Creates the interface under the main canvas and stores each part in the ui component. Buttons
// are bound to member functions of that component, so it must outlive them.
void BuildUi(Built& b, const Engine::Scene& scene, const SceneArt& art, Transform* canvas) {
    Ui* ui = b.ui;
    const SceneUi::ButtonLook look{.Size = {480.0f, 150.0f}, .Sprite = art.Ui("ButtonBox")};
    const SceneUi::DialogLook dialog{.BoxColor = Color::white, .BoxSprite = art.Ui("PanelBox")};
    ui->mainCanvas = canvas->GetGameObject();

    const SceneUi::Dialog start = SceneUi::MakeDialog("PanelMain", canvas, {860.0f, 900.0f}, {}, dialog);
    UiKit::Label("Title", start.Box, "彩球跑道", 110, kInk, {800.0f, 180.0f}, {0.0f, 300.0f});
    UiKit::Label("Hint", start.Box, "左右滑动，只碰和自己一样颜色的球", 40, kInk, {780.0f, 120.0f}, {0.0f, 150.0f});
    SceneUi::Actions<Ui>(
        start.Box, ui, look,
        {{"BtnStart", "开始游戏", {0.0f, -20.0f}, ScenePalette::Orange, &Ui::StartGame},
         {"BtnCharacters", "选择角色", {0.0f, -200.0f}, ScenePalette::Blue, &Ui::ShowCharacterSelectionScene}},
        &Ui::ButtonClickSound);
    SceneUi::MusicToggle("MusicToggle", start.Box, {0.0f, -350.0f}, ui, &Ui::Toggle_Music);
    ui->PanelMain = start.Panel;

    GameObject* gift = UiKit::Rect("GiftBox", canvas, {0.5f, 0.0f}, {520.0f, 150.0f}, {0.0f, 220.0f});
    UiKit::AddImage(gift, ScenePalette::Green);
    gift->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(ui, &Ui::GrabDailyReward));
    // Starts empty; the ui component holds the label so that its text can be set at run time.
    ui->TextGiftBox = UiKit::Label("TextGiftBox", gift->GetTransform(), "", 52, Color::white, {500.0f, 130.0f}, {});
    ui->GiftBox = gift;

    GameObject* play = UiKit::Stretched("PanelGame", canvas);
    GameObject* bar = UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 160.0f}, {0.0f, -80.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.7f), false);
    ui->coinText =
        UiKit::Label("CoinText", bar->GetTransform(), "0", 52, ScenePalette::Score, {240.0f, 100.0f}, {-380.0f, 0.0f});
    // A copy of the common look, so the smaller size applies to the end button and leaves the
    // dialogs' buttons alone.
    SceneUi::ButtonLook small = look;
    small.Size = {200.0f, 110.0f};
    SceneUi::Actions<Ui>(bar->GetTransform(), ui, small,
                         {{"BtnEnd", "结束", {400.0f, 0.0f}, ScenePalette::Blue, &Ui::EndGame}}, &Ui::ButtonClickSound);
    ui->PanelGame = play;
    // Hidden only after its children are in place, so the scene opens with the main panel and
    // without the in-game bar.
    play->SetActive(false);
    // A child of the canvas and not of PanelGame, so hiding that panel does not take the score
    // with it.
    ui->score = UiKit::Label("Score", canvas, "0", 96, Color::white, {400.0f, 140.0f}, {0.0f, 720.0f});

    // The three callbacks are, in order, restarting the run, returning to the main scene and the
    // click sound. The returned labels and panel are kept for the ui component.
    const ArcadeDialogs::RunOverPanel over = ArcadeDialogs::RunOver<Ui>(canvas, dialog, look, ui, &Ui::RestartGame,
                                                                        &Ui::LoadSceneMain, &Ui::ButtonClickSound);
    ui->TextOverScore = over.Score;
    ui->TextOverHistory = over.History;
    ui->PanelOver = over.Dialog.Panel;

    const SceneUi::Dialog reward = SceneUi::MakeDialog("RewardUI", canvas, {760.0f, 760.0f}, {}, dialog);
    // Sits on the panel itself, so it is switched on and off with the dialog.
    auto* rewardUi = reward.Panel->AddComponent<Quorrel_RewardUIController>();
    GameObject* box = UiKit::Rect("Reward", reward.Box, {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 120.0f});
    SceneUi::Picture(box, scene, "GiftPicture", Rgb(0xFFC83D), false);
    auto controller = Engine::AnimatorController::Create("Reward");
    // The trigger's name comes from the reward controller's constant, so the animator and the code
    // that fires it cannot drift apart.
    controller->AddTrigger(Quorrel_RewardUIController::kRewardTrigger);
    box->AddComponent<Engine::Animator>()->SetController(controller);
    rewardUi->reward = box;
    // The amount is a child of the animated box, so it moves and scales along with the gift
    // picture.
    rewardUi->rewardText = UiKit::Label("RewardText", box->GetTransform(), "0", 110, kInk, {300.0f, 160.0f}, {});
    GameObject* congrats = UiKit::Label("CongratsText", reward.Box, "恭喜获得金币！", 56, ScenePalette::Score,
                                        {600.0f, 100.0f}, {0.0f, -110.0f})
                               ->GetGameObject();
    rewardUi->congratsText = congrats;
    SceneUi::Actions<Ui>(reward.Box, ui, look,
                         {{"BtnClose", "收下", {0.0f, -260.0f}, ScenePalette::Orange, &Ui::HideRewardUI}},
                         &Ui::ButtonClickSound);
    ui->rewardUI = reward.Panel;
    reward.Panel->SetActive(false);
}

}  // namespace

// Runs the steps in dependency order: managers, templates root, player, cameras and sky first,
// then the Built record that the three build functions share.
void QuorrelSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);

    // The managers first: the game manager tints the shared ball and gate materials in its creation step, before
    // the pool copies them.
    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<Game>();
    managers->AddComponent<Quorrel_ScoreManager>();
    managers->AddComponent<Quorrel_CoinManager>();
    auto* sound = managers->AddComponent<Quorrel_SoundManager>();
    // Two separate sources on one object, so a special sound and ordinary effects can each have
    // their own playback settings.
    auto* sfx = managers->AddComponent<Engine::AudioSource>();
    sfx->SetPlayOnAwake(false);
    auto* special = managers->AddComponent<Engine::AudioSource>();
    special->SetPlayOnAwake(false);
    sound->sfxSource = sfx;
    sound->specialSfxSource = special;
    ArcadeSounds::Fill(sound, art, kSounds);
    managers->AddComponent<Quorrel_DailyRewardController>();

    GameObject* templateRoot = GameObject::Create("Templates");
    // Switched off before anything is placed beneath it, so the templates stay inactive in the
    // scene and only their copies come to life.
    templateRoot->SetActive(false);
    Transform* templates = templateRoot->GetTransform();

    GameObject* playerGo = GameObject::Create("PlayerController");
    playerGo->GetTransform()->SetPosition(kPlayerStart);
    auto* player = playerGo->AddComponent<Quorrel_PlayerController>();
    game->playerController = player;

    Engine::Camera* camera = MakeCamera("Main Camera", kCameraStart, kCameraPitch);
    camera->GetGameObject()->SetTag("MainCamera");
    // All layers except 8, the complement of the carousel camera's mask.
    camera->SetCullingMask(~(1 << kCarouselLayer));
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(0x9ED8F5);
    // The scene's one listener; the carousel camera gets none, so showing it adds no second set of
    // ears.
    camera->GetGameObject()->AddComponent<Engine::AudioListener>();
    camera->GetGameObject()->AddComponent<Quorrel_CameraController>()->playerTransform = playerGo->GetTransform();

    // The sky: a sphere round the camera, tinted through the sky material.
    game->SkyMaterial = Engine::Material::Create("Skybox/Tint");
    // The sky tint is centred on grey (0.5 leaves the sky white), so the six sky colours are written at half.
    game->SkyColors = {Half(0x9ED8F5), Half(0xA8E6CF), Half(0xFFD3B6), Half(0xFFAAA5), Half(0xD5AAFF), Half(0x85C1E9)};
    // The sky opens with the first colour of the list, so the material and SkyColors agree from
    // the start.
    game->SkyMaterial->SetColor("_Tint", game->SkyColors.front());
    // As a child of the camera the sphere moves with it, so its wall stays 1800 away however far
    // the run goes.
    GameObject* sky =
        ArcadeMesh::Create("Sky", camera->GetTransform(), Engine::Mesh::Sphere(kSkyRadius, 24, 12), game->SkyMaterial);

    Built b{game, nullptr, player, nullptr, templates};
    Engine::Canvas* canvas = UiKit::ScreenCanvas("MainCanvas");
    b.ui = canvas->GetGameObject()->AddComponent<Ui>();
    // The ui and game components hold the same material, so a sky tint set through either one is
    // seen by both.
    b.ui->SkyMaterial = game->SkyMaterial;
    b.ui->skybox = sky->GetComponent<Engine::MeshRenderer>();
    BuildTrack(b, templates);
    BuildUi(b, scene, art, canvas->GetTransform());
    // Comes after the ui component is in place, because its close button calls into it and the
    // finished selection is stored there.
    BuildCharacters(b, art);
}
