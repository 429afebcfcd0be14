/*
 * Puts the game's scene together in code: camera, manager and sounds, house, pig, the templates
 * for wolf and bullet, then the panels, joystick and fire button. The manager comes first because
 * the figures keep a handle to it; the house and the pig come before the templates and the UI,
 * which write further handles into them. Object names matter as much as components here, since the
 * trigger callbacks tell by name what they have touched.
 */
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSceneBuilder.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/CircleCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfBulletPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfGameManager.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfPigPlay.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfSafeHouse.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfVirtualJoystick.h"
#include "HotUpdate/Disinhibition/BigWolf/BigWolfWolfPlay.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Manager = BigWolfGameManager;
using UiKit::Rgb;

// The view reaches 6 units up and down from its middle, and the sizes below are in the same world
// units.
constexpr float kHalfHeight = 6.0f;
constexpr Vector2 kHouseSize{2.0f, 2.0f};
// Wide enough to enclose the house: a corner of the 2 by 2 square lies about 1.41 from its centre,
// inside 1.8.
constexpr float kGuardRadius = 1.8f;
constexpr Vector2 kPigSize{1.0f, 1.0f};
constexpr Vector2 kWolfSize{1.0f, 1.0f};
constexpr Vector2 kBulletSize{0.25f, 0.5f};
constexpr Vector2 kBarrelSize{0.3f, 1.0f};
// Higher orders are drawn in front: the guard zone, the house, then the barrel and the bullets,
// with the pig and the wolves over them all.
constexpr int kGuardOrder = 1;
constexpr int kHouseOrder = 2;
constexpr int kCannonOrder = 3;
constexpr int kFigureOrder = 5;

// Kinematic, with no gravity: scripts and tweens do the moving and physics only reports contacts.
// The guard zone and the house have colliders but no body, so the pig, the wolf and the bullet
// bring the one a trigger contact needs.
void AddBody(GameObject* go) {
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
}

// As a trigger the box reports overlaps and pushes nothing.
void AddBox(GameObject* go, Vector2 size) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
}

// The painted figures are white silhouettes: a tint of pure red or blue then shows pure.
std::shared_ptr<Engine::Sprite> Figure(const SceneArt& art, const std::string& name, Vector2 size) {
    return SceneArt::Silhouette(art.World(name, size, Color::white));
}

// "isrun" switches between standing and a trot that bobs the body.
std::shared_ptr<Engine::AnimatorController> PigMoves() {
    auto trot = Engine::AnimationClip::Create("Run", 0.4f, Engine::AnimationWrapMode::Loop);
    // The empty path means the animator's own object, the "Body" child. The bob of up to 0.1
    // therefore leaves alone the position of "Player" above it, which the joystick and the view
    // limits work on.
    trot->SetCurve("", Engine::AnimatedProperty::LocalPositionY,
                   Engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.1f}, {0.4f, 0.0f}}));
    auto controller = Engine::AnimatorController::Create("Pig");
    controller->AddBool(BigWolfPigPlay::kRunFlag);
    // Standing has no clip; the pig's Start sets the flag, which leads on to the trot, and
    // entering the house clears it.
    controller->AddState("Idle", nullptr);
    controller->AddState("Run", trot);
    controller->AddTransition("Idle", "Run",
                              {.conditions = {{Engine::AnimatorConditionMode::If, BigWolfPigPlay::kRunFlag}}});
    controller->AddTransition("Run", "Idle",
                              {.conditions = {{Engine::AnimatorConditionMode::IfNot, BigWolfPigPlay::kRunFlag}}});
    return controller;
}

// The house bounces once as the pig comes in.
std::shared_ptr<Engine::AnimatorController> HouseWelcome() {
    auto clip = Engine::AnimationClip::Create("Welcome", 0.5f);
    clip->SetLocalScale("", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.25f, {1.1f, 1.1f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}});
    auto controller = Engine::AnimatorController::Create("House");
    // The only state, with no condition to wait for, so the bounce starts as soon as the animator
    // is enabled.
    controller->AddState("Welcome", clip);
    return controller;
}

// Makes the guard zone and the house as two separate root objects, both around the origin. Each
// has its own name and collider, so a contact with the zone can be told from one with the house.
BigWolfSafeHouse* House(const SceneArt& art, Manager* game) {
    GameObject* guard = ArcadeSprite::Create(
        BigWolfWolfPlay::kGuardName, nullptr,
        art.World("Guard", {2.0f * kGuardRadius, 2.0f * kGuardRadius}, Rgb(0x2C3E50, 0.6f)), kGuardOrder);
    auto* zone = guard->AddComponent<Engine::CircleCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetRadius(kGuardRadius);

    GameObject* go = GameObject::Create(BigWolfSafeHouse::kName);
    // The box is 1.6 wide in a drawing of 2, and the pig's 0.8 in one of 1. Coming straight from
    // the side, the pig counts as inside at 1.2 between centres, when the drawings, which meet at
    // 1.5, already overlap by 0.3.
    AddBox(go, kHouseSize * 0.8f);
    auto* house = go->AddComponent<BigWolfSafeHouse>();
    GameObject* body = ArcadeSprite::Create("Body", go->GetTransform(), Figure(art, "House", kHouseSize), kHouseOrder);
    auto* animator = body->AddComponent<Engine::Animator>();
    animator->SetController(HouseWelcome());
    // Off until the pig comes in; BigWolfSafeHouse enables it then, and left on it would play the
    // bounce as the scene opens.
    animator->SetEnabled(false);
    house->Sprite = body->GetComponent<Engine::SpriteRenderer>();
    house->HouseAnimator = animator;

    // Three levels with a task each: "CannonObj" is shown and hidden, "Cannon" is turned, and
    // "Tube" carries the picture.
    GameObject* cannon = GameObject::Create("CannonObj", go->GetTransform());
    GameObject* barrel = GameObject::Create("Cannon", cannon->GetTransform());
    barrel->GetTransform()->SetLocalPosition({0.0f, 0.7f, 0.0f});
    // Drawn pointing up from the pivot it turns about.
    GameObject* tube = ArcadeSprite::Create("Tube", barrel->GetTransform(),
                                            art.World("Barrel", kBarrelSize, Rgb(0x95A5A6)), kCannonOrder);
    // Raised by half its length, 0.5, so its lower end sits on the pivot. Upright, with the pivot
    // at 0.7, it reaches from 0.7 to 1.7 above the house's centre.
    tube->GetTransform()->SetLocalPosition({0.0f, kBarrelSize.y / 2.0f, 0.0f});
    cannon->SetActive(false);
    house->CannonObj = cannon;
    house->Cannon = barrel->GetTransform();
    house->Manager = game;
    return house;
}

BigWolfPigPlay* Pig(const SceneArt& art, Manager* game) {
    // The house and the bullets look for exactly this name: the first to let the pig in, the
    // second to fly past it.
    GameObject* go = GameObject::Create("Player");
    // Below the house until Play sets it down at an edge.
    go->GetTransform()->SetPosition({0.0f, -4.0f, 0.0f});
    AddBox(go, kPigSize * 0.8f);
    AddBody(go);
    auto* pig = go->AddComponent<BigWolfPigPlay>();
    // The drawing is a child, so the animator can move it while the root keeps the collider, the
    // body and the true position.
    GameObject* body = ArcadeSprite::Create("Body", go->GetTransform(), Figure(art, "Pig", kPigSize), kFigureOrder);
    auto* animator = body->AddComponent<Engine::Animator>();
    animator->SetController(PigMoves());
    pig->Sprite = body->GetComponent<Engine::SpriteRenderer>();
    pig->PigAnimator = animator;
    pig->Manager = game;
    return pig;
}

void Templates(const SceneArt& art, Manager* game, BigWolfSafeHouse* house, GameObject* pig) {
    GameObject* templates = GameObject::Create("Templates");
    // An inactive parent keeps the templates from being drawn, touching anything or running Start,
    // in which a bullet would begin its glide and destroy itself at the end. Their own active
    // flags stay on, so this one switch covers both.
    templates->SetActive(false);

    GameObject* wolf =
        ArcadeSprite::Create("Wolf", templates->GetTransform(), Figure(art, "Wolf", kWolfSize), kFigureOrder);
    auto* round = wolf->AddComponent<Engine::CircleCollider2D>();
    round->SetIsTrigger(true);
    round->SetRadius(kWolfSize.x * 0.4f);
    AddBody(wolf);
    auto* play = wolf->AddComponent<BigWolfWolfPlay>();
    // Set on the template, so the copies the manager makes start out with the same pig, sprite and
    // manager links.
    play->Player = pig;
    play->Sprite = wolf->GetComponent<Engine::SpriteRenderer>();
    play->Manager = game;
    game->Wolf = wolf;

    GameObject* bullet = ArcadeSprite::Create("Bullet", templates->GetTransform(),
                                              art.World("Bullet", kBulletSize, Rgb(0xF7DC6F)), kCannonOrder);
    // The bullet's box is as large as its drawing, while those of the pig and the house are cut to
    // 0.8.
    AddBox(bullet, kBulletSize);
    AddBody(bullet);
    bullet->AddComponent<BigWolfBulletPlay>();
    house->Bullet = bullet;
}

BigWolfVirtualJoystick* Joystick(const Engine::Scene& scene, Transform* panel) {
    // Pivot at the bottom-left corner: the joystick reads the finger's place over 0..size.
    GameObject* back = UiKit::Rect("Joystick", panel, {0.0f, 0.0f}, {360.0f, 360.0f}, {60.0f, 80.0f});
    UiKit::RectOf(back)->SetPivot({0.0f, 0.0f});
    Engine::Image* backImage = SceneUi::Picture(back, scene, "JoystickBack", Rgb(0xFFFFFF, 0.35f));
    GameObject* knob = UiKit::Rect("Knob", back->GetTransform(), {0.5f, 0.5f}, {150.0f, 150.0f}, {});
    Engine::Image* knobImage = SceneUi::Picture(knob, scene, "JoystickKnob", Rgb(0xFFFFFF, 0.8f), false);
    auto* joystick = back->AddComponent<BigWolfVirtualJoystick>();
    joystick->BackgroundImg = backImage;
    joystick->JoystickImg = knobImage;
    return joystick;
}

void BuildUi(const Engine::Scene& scene, const SceneArt& art, Manager* game, BigWolfSafeHouse* house,
             BigWolfPigPlay* pig) {
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"大灰狼", "戴上红蓝眼镜，用摇杆把小猪赶进房子，再瞄准大灰狼开炮"},
        {.Start = UiKit::Call(game, &Manager::GameStart),
         .Pause = UiKit::Call(game, &Manager::GameSet),
         .Resume = UiKit::Call(game, &Manager::GameContinue),
         .Restart = UiKit::Call(game, &Manager::GameRestart),
         .Home = UiKit::Call(game, &Manager::GameBackHome),
         .Music = {}},
        {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "GameOverPanel", .OnDark = true});
    // ToggleMusic takes the toggle itself, so it is bound here and the Music entry above stays
    // empty.
    CourseGameUi::BindMusic(ui.Music, game, &Manager::ToggleMusic);
    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Color::white, {120.0f, 60.0f}, {-80.0f, 0.0f});
    // The text matches kPlaySeconds and stands until GameStart first writes the clock; a change to
    // one needs the other.
    game->TextTime = UiKit::Label("Time", ui.TopBar, "60", 56, Color::white, {160.0f, 80.0f}, {60.0f, 0.0f});

    Transform* panel = ui.Game->GetTransform();
    BigWolfVirtualJoystick* joystick = Joystick(scene, panel);
    // One joystick serves both: the house ignores it until the pig is inside, and at that moment
    // the pig's component is switched off, so a push of the stick moves one or the other.
    pig->VirtualJoystick = joystick;
    house->virtualJoystick = joystick;
    const SceneUi::ButtonLook look{.Size = {240.0f, 240.0f}, .Sprite = art.Ui("ButtonBox")};
    Engine::Button* fire = SceneUi::Button("ButtonFireBullet", panel, "开炮", {340.0f, -700.0f}, ScenePalette::Orange,
                                           look, UiKit::Call(house, &BigWolfSafeHouse::FireBullet));
    // FireBullet does not ask whether the pig is inside; the hidden button is what holds back
    // shots until the house shows it.
    fire->GetGameObject()->SetActive(false);
    house->ButtonFireBullet = fire->GetGameObject();

    CourseGameUi::BindScorePanels(ui, game);
}

}  // namespace

void BigWolfSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    // The pig's Start reads its limits from the main camera, so there has to be one by then;
    // without it the bounds would stay at 0.
    ArcadeCamera::Make(kHalfHeight, Rgb(0x0B0F1A));

    GameObject* managers = GameObject::Create("GameManager");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->SoundSource = source;
    game->ClipEnter = art.Sound("Enter", 880.0f, 0.3f);
    game->ClipWolfSound = art.Sound("WolfHowl", 330.0f, 0.5f);
    game->ClipGameHint = art.Sound("GameHint", 660.0f, 0.4f);
    game->ClipFireSound = art.Sound("Fire", 180.0f, 0.15f);
    game->ClipDefeat = art.Sound("Defeat", 1175.0f, 0.3f);

    BigWolfSafeHouse* house = House(art, game);
    BigWolfPigPlay* pig = Pig(art, game);
    game->House = house;
    game->Sheep = pig->GetGameObject();
    game->SheepPlay = pig;
    // Needs both figures: the wolf template keeps a handle to the pig, and the bullet template is
    // stored in the house.
    Templates(art, game, house, pig->GetGameObject());
    BuildUi(scene, art, game, house, pig);
}
