/*
 * Builds the fruit cutting scene in code and wires its parts to one CFFManager. Build makes the
 * camera, the manager and its sounds, then BuildWorld fills in the fruit sets, difficulty rows,
 * fruit template, knife and zones, and BuildUi makes the panels and ties their buttons to the
 * manager's methods. The spawn point and the zones follow the screen's shape, while the knife
 * stays at x 0. A fruit therefore travels from the right edge past the knife, then the miss zone,
 * then the end zone.
 */
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingSceneBuilder.h"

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
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFFruitItem.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFKnife.h"
#include "HotUpdate/Disinhibition/FruitCutting/CFFManager.h"
#include "HotUpdate/Disinhibition/FruitCutting/FruitCuttingScenes.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Manager = CFFManager;
using UiKit::Rgb;

constexpr float kHalfHeight = 6.0f;
// The fruits' path, and the knife resting above it and chopping down through it.
constexpr float kPathY = -0.5f;
// A blade 2.2 tall centred here and tilted by 20 degrees reaches down to about 1.36, clear of the
// largest fruit, whose top is at -0.5 + 0.6 = 0.1. At the bottom of the chop it stands upright
// from -1.3 to 0.9 and so crosses the path.
constexpr float kKnifeRestY = 2.5f;
constexpr float kKnifeDownY = -0.2f;
constexpr float kChopSeconds = 0.3f;
constexpr Vector2 kBladeSize{0.6f, 2.2f};
constexpr float kFruitSide = 1.0f;
constexpr float kCutFlySeconds = 0.6f;
// The halves lie under the whole picture and come into view when a cut hides it; the knife is
// drawn over both.
constexpr int kHalfOrder = 3;
constexpr int kWholeOrder = 4;
constexpr int kKnifeOrder = 6;

struct Fruit {
    const char* Name;
    Color StandIn;
};
struct FruitSet {
    const char* Name;
    std::array<Fruit, 3> Fruits;
};
// Pictures "<fruit>" (whole) and "<fruit>Half".
const std::array<FruitSet, 2> kSets{{
    {"水果", {{{"Apple", Rgb(0xE74C3C)}, {"Orange", Rgb(0xF39C12)}, {"Watermelon", Rgb(0x27AE60)}}}},
    {"鲜果", {{{"Peach", Rgb(0xF5B7B1)}, {"Pear", Rgb(0xD4E157)}, {"Lemon", Rgb(0xF7DC6F)}}}},
}};

const std::array<Manager::Difficulty, 3> kDifficulties{{
    {"简单", 0.004f, 1.2f, 2.0f, 60.0f},
    {"中等", 0.006f, 1.0f, 1.5f, 60.0f},
    {"困难", 0.008f, 0.9f, 1.0f, 60.0f},
}};

// A kinematic body: contacts need one on a side, and the knife and the fruits are moved by code.
void AddBody(GameObject* go) {
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
}

GameObject* Zone(const char* tag, float x) {
    GameObject* go = GameObject::Create(tag);
    // CFFFruitItem tells the zones apart by this tag alone, so it must be one of that class's tag
    // constants. The zone needs no body of its own because the fruit carries one.
    go->SetTag(tag);
    go->GetTransform()->SetPosition({x, kPathY, 0.0f});
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    // The strip reaches from y -2.5 to 1.5, well beyond a fruit of any row. A fruit moves at most
    // 0.08 units a frame, less than the 0.2 width, so it cannot jump over the strip.
    box->SetSize({0.2f, 4.0f});
    return go;
}

std::shared_ptr<Engine::Sprite> FruitPicture(const SceneArt& art, const std::string& name, Color standIn,
                                             bool painted) {
    auto sprite = art.World(name, {kFruitSide, kFruitSide}, standIn);
    // Painted scenes use a silhouette, which CFFFruitItem::Init then tints red or blue.
    return painted ? SceneArt::Silhouette(sprite) : sprite;
}

std::shared_ptr<Engine::AnimatorController> KnifeChop() {
    auto clip = Engine::AnimationClip::Create(CFFKnife::kChop, kChopSeconds);
    // The knife drops from 2.5 to -0.2 in the first 0.1 s and rises again over the remaining 0.2
    // s, straightening from 20 degrees to 0 on the way down and tilting back on the way up.
    clip->SetCurve(
        "", Engine::AnimatedProperty::LocalPositionY,
        Engine::AnimationCurve({{0.0f, kKnifeRestY}, {kChopSeconds / 3.0f, kKnifeDownY}, {kChopSeconds, kKnifeRestY}}));
    clip->SetCurve("", Engine::AnimatedProperty::LocalEulerZ,
                   Engine::AnimationCurve({{0.0f, 20.0f}, {kChopSeconds / 3.0f, 0.0f}, {kChopSeconds, 20.0f}}));
    // The name must match the one CFFKnife::OnAnimationEvent tests. The event sits on the last
    // key, so the animator goes off with the knife back in its resting pose.
    clip->AddEvent({.time = kChopSeconds, .functionName = "CloseAnimator"});
    auto controller = Engine::AnimatorController::Create("Knife");
    // CFFKnife::Swing plays the state by this same constant.
    controller->AddState(CFFKnife::kChop, clip);
    return controller;
}

// The two halves fly apart and turn away.
std::shared_ptr<Engine::AnimatorController> HalvesApart() {
    auto clip = Engine::AnimationClip::Create("Cut", kCutFlySeconds);
    // The curves find the halves by child name, so "SpriteR" and "SpriteL" must match the names
    // given in FruitTemplate. The positions are local: the halves spread around the fruit as it
    // slides on, and the distances scale with its size.
    clip->SetLocalPosition("SpriteR", {{0.0f, {0.0f, 0.0f, 0.0f}}, {kCutFlySeconds, {0.8f, -0.6f, 0.0f}}});
    clip->SetLocalPosition("SpriteL", {{0.0f, {0.0f, 0.0f, 0.0f}}, {kCutFlySeconds, {-0.8f, -0.6f, 0.0f}}});
    clip->SetLocalEuler("SpriteR", {{0.0f, {0.0f, 0.0f, 0.0f}}, {kCutFlySeconds, {0.0f, 0.0f, -45.0f}}});
    clip->SetLocalEuler("SpriteL", {{0.0f, {0.0f, 0.0f, 0.0f}}, {kCutFlySeconds, {0.0f, 0.0f, 45.0f}}});
    auto controller = Engine::AnimatorController::Create("Fruit");
    controller->AddState("Cut", clip);
    return controller;
}

GameObject* FruitTemplate(const SceneArt& art, float spawnX) {
    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the template itself from moving or touching anything.
    templates->SetActive(false);
    GameObject* go = GameObject::Create("Fruit", templates->GetTransform());
    // CFFManager::Spawn sets no position, so this is where each copy starts.
    go->GetTransform()->SetPosition({spawnX, kPathY, 0.0f});
    auto* item = go->AddComponent<CFFFruitItem>();
    auto* collider = go->AddComponent<Engine::CircleCollider2D>();
    collider->SetIsTrigger(true);
    // The radius is for scale 1; Init scales the whole object, so the easiest row's size 1.2 makes
    // it 0.6.
    collider->SetRadius(kFruitSide * 0.5f);
    AddBody(go);
    auto* source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(HalvesApart());
    // Left on, the halves would fly apart as soon as a copy appeared; the cut switches it on.
    animator->SetEnabled(false);
    // The pictures stay empty here because Init sets them on each copy from the chosen fruit set.
    GameObject* right = ArcadeSprite::Create("SpriteR", go->GetTransform(), nullptr, kHalfOrder);
    GameObject* left = ArcadeSprite::Create("SpriteL", go->GetTransform(), nullptr, kHalfOrder);
    // Mirrored in x, so that one half picture serves both sides.
    left->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    GameObject* whole = ArcadeSprite::Create("SpriteM", go->GetTransform(), nullptr, kWholeOrder);
    // CFFFruitItem::OnCloned points each of these references at the copy's own parts; a new
    // reference into the template needs a line there too.
    item->Fruit = animator;
    item->SphereCollider = collider;
    item->SpriteM = whole->GetComponent<Engine::SpriteRenderer>();
    item->SpriteR = right->GetComponent<Engine::SpriteRenderer>();
    item->SpriteL = left->GetComponent<Engine::SpriteRenderer>();
    item->SoundSource = source;
    for (int i = 0; i < 2; ++i)
        item->SoundClips.push_back(art.Sound("Cut" + std::to_string(i), 660.0f + 220.0f * float(i)));
    return go;
}

CFFKnife* Knife(const SceneArt& art) {
    GameObject* go = GameObject::Create("Knife");
    // Height and tilt equal the chop's first key, so the knife does not jump on the first tap.
    go->GetTransform()->SetPosition({0.0f, kKnifeRestY, 0.0f});
    go->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 20.0f});
    AddBody(go);
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(KnifeChop());
    animator->SetEnabled(false);
    auto* knife = go->AddComponent<CFFKnife>();
    knife->Knife = animator;
    GameObject* blade =
        ArcadeSprite::Create("Blade", go->GetTransform(), art.World("Knife", kBladeSize, Rgb(0xD5DBDB)), kKnifeOrder);
    // The tag goes on the blade because the fruit tests the collider it touches, and that collider
    // is the blade's, while the body and the animator sit on the parent.
    blade->SetTag(CFFFruitItem::kKnifeTag);
    auto* box = blade->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(kBladeSize);
    return knife;
}

void BuildWorld(const SceneArt& art, bool painted, Manager* game) {
    // Half the view's width in world units: a 1920 by 1080 screen gives 6 x 1920 / 1080, about
    // 10.67. The max keeps a zero height from dividing by zero.
    const float halfWidth = kHalfHeight * float(Engine::Screen::Width()) / float(std::max(Engine::Screen::Height(), 1));
    for (const FruitSet& set : kSets) {
        Manager::Skin skin{.Name = set.Name, .ZhengSprites = {}, .PianSprites = {}};
        for (const Fruit& fruit : set.Fruits) {
            // Both lists grow in step, since CFFManager::Spawn uses one index for the whole
            // picture and its half.
            skin.ZhengSprites.push_back(FruitPicture(art, fruit.Name, fruit.StandIn, painted));
            skin.PianSprites.push_back(FruitPicture(art, std::string(fruit.Name) + "Half", fruit.StandIn, painted));
        }
        game->Skins.push_back(std::move(skin));
    }
    game->Difficultys.assign(kDifficulties.begin(), kDifficulties.end());
    // One unit past the right edge hides even the largest fruit, whose radius is 0.6, when it
    // appears.
    game->FruitObj = FruitTemplate(art, halfWidth + 1.0f);
    game->Knife = Knife(art);
    // A fruit past the knife costs a life at "Finish" and is cleared away off the view at "Respawn".
    Zone(CFFFruitItem::kMissTag, -0.6f * halfWidth);
    // With a half width of 10.67 the miss zone stands at -6.4 and this one at -11.87, so an uncut
    // fruit costs its life before it is destroyed.
    Zone(CFFFruitItem::kGoneTag, -halfWidth - 1.2f);
}

void BuildUi(const Engine::Scene& scene, const SceneArt& art, Manager* game) {
    // The chooser's callbacks keep a handle and test it on each press, so they do nothing if it
    // yields null.
    const Engine::Handle<Manager> h(game);
    // The start button goes to SelectDifficulty and not StartGame, because the chooser may have to
    // come first. Restart and Home share LoadScene and differ only in its argument.
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"切水果", "水果从右边滑过来，点击屏幕挥刀切开它，漏掉三个就输了"},
        {.Start = UiKit::Call(game, &Manager::SelectDifficulty),
         .Pause = UiKit::Call(game, &Manager::OpenSet),
         .Resume = UiKit::Call(game, &Manager::CloseSet),
         .Restart = UiKit::Call(game, &Manager::LoadScene, false),
         .Home = UiKit::Call(game, &Manager::LoadScene, true),
         .Music = {}},
        {.StartName = "PanelMain", .SettingsName = "PanelSet", .OverName = "PanelOver", .OnDark = true});
    // The music action is left empty in the list above and bound here, once the toggle exists.
    CourseGameUi::BindMusic(ui.Music, game, &Manager::Toggle_Music);
    Transform* canvas = CourseGameUi::CanvasOf(ui.Game);

    // The options come from kSets in the same order as the manager's Skins, so the dropdown's
    // value is an index into Skins.
    std::vector<std::string> sets;
    for (const FruitSet& set : kSets) sets.emplace_back(set.Name);
    game->DropdownSkin = ScreenLayout::Dropdown("DropdownSkin", ui.Start->GetTransform()->Find("Box"), sets,
                                                {360.0f, 64.0f}, {0.0f, -80.0f}, 40);

    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Color::white, {120.0f, 60.0f}, {-80.0f, 0.0f});
    game->TextGameTime = UiKit::Label("Time", ui.TopBar, "", 56, Color::white, {160.0f, 80.0f}, {60.0f, 0.0f});
    GameObject* hp = UiKit::Rect("HpTran", ui.TopBar, {0.5f, 0.5f}, {240.0f, 64.0f}, {230.0f, 0.0f});
    // The icons stand at x -70, 0 and 70. Their child order matters: LoseLife hides child 2 first,
    // so lives vanish from right to left.
    for (int i = 0; i < Manager::kLives; ++i) {
        GameObject* life = UiKit::Rect("Hp" + std::to_string(i), hp->GetTransform(), {0.5f, 0.5f}, {56.0f, 56.0f},
                                       {-70.0f + 70.0f * float(i), 0.0f});
        SceneUi::Picture(life, scene, "Life", Rgb(0xE74C3C), false);
    }
    game->HpTran = hp->GetTransform();

    // The chosen index goes to StartGame as a row of Difficultys. The closing callback reads
    // PanelDifficulty when pressed, because the field is set only after Chooser returns.
    game->PanelDifficulty = CourseGameUi::Chooser(
        art, canvas, "PanelDifficulty",
        [h](int d) {
            if (Manager* m = h.Get()) m->StartGame(d);
        },
        [h] {
            if (Manager* m = h.Get(); m && m->PanelDifficulty.Get()) m->PanelDifficulty.Get()->SetActive(false);
        });
    game->DifficultyTag = CourseGameUi::LevelTags(canvas);
    game->TextGameScore = ui.Score;
    game->TextOverScore = ui.OverScore;
    game->TextOverHistory = ui.OverBest;
    game->PanelMain = ui.Start;
    game->PanelGame = ui.Game;
    // CFFManager::IsHeld watches this panel and PanelOver to stop the fruits and the clock.
    game->PanelSet = ui.Settings;
    game->PanelOver = ui.Over;
}

}  // namespace

void FruitCuttingSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    // The same name test as in CFFManager::Start; if the two differed, silhouettes would stay
    // untinted or full pictures would be tinted.
    const bool painted = scene.Name().find(FruitCuttingScenes::kPaintedMark) != std::string::npos;
    ArcadeCamera::Make(kHalfHeight, painted ? Rgb(0x0B0F1A) : Rgb(0xFDF2E9));

    GameObject* managers = GameObject::Create("GameManager");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->SoundSource = source;
    game->RespawnClips = art.Sound("LifeLost", 220.0f, 0.3f);
    game->WinClips = art.Sound("Win", 1047.0f, 0.5f);
    game->LoseClips = art.Sound("Lose", 147.0f, 0.6f);
    game->CountdownClips = art.Sound("Countdown", 523.0f, 0.3f);
    game->DianClips = art.Sound("Dian", 1319.0f, 0.06f);
    BuildWorld(art, painted, game);
    BuildUi(scene, art, game);
}
