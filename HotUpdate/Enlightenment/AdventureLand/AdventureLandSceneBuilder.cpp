/*
 * Builds the whole scene in code: the manager with its sounds and tones, the panels, the ground,
 * the character, the spawn points, the guidance and the item template, then hands the manager the
 * handles it works with. Several object names are part of the game's rules, since the trigger
 * callbacks look for "Player" and "Brick" and the animation clips address the looks by child name.
 * The positions and collider sizes depend on each other and on the jump height, so they have to be
 * changed together.
 */
#include "HotUpdate/Enlightenment/AdventureLand/AdventureLandSceneBuilder.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALItem.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Manager = ALGameManager;
using Player = ALPlayerController;
using UiKit::Rgb;

// The play strip, from the panel's centre: the ground's top, the character standing on it (its picture's feet 10 and
// its narrow body 5 into the ground, so the body touches the brick), and the two heights items come in at, off the
// right edge. A standing character meets what comes low and a jump clears it (it is above a low bomb for half a
// second, against the 0.43 s the bomb takes to pass); only a jump reaches what comes high.
constexpr float kGroundTop = -200.0f;
constexpr Engine::Vector2 kPlayerSize{160.0f, 200.0f};
// Centred on the character, the body spans 190 in height, from -205 to -15 when standing, which
// puts its lower end below the ground's top at -200.
constexpr Engine::Vector2 kPlayerBody{40.0f, 190.0f};
constexpr float kPlayerX = -340.0f;
// This is -200 + 100 - 10 = -110, the height the player controller reads as its ground.
constexpr float kPlayerY = kGroundTop + kPlayerSize.y / 2.0f - 10.0f;
// An item 100 wide centred at 640 has its left edge at 590, beyond the ground's right end at 540.
constexpr Engine::Vector2 kUpperPoint{640.0f, 40.0f};
constexpr Engine::Vector2 kLowerPoint{640.0f, -190.0f};
constexpr Engine::Vector2 kItemSize{100.0f, 100.0f};
// The trigger reaches 30 each way. A high item covers 10 to 70, above the standing body's top at
// -15 but within reach at a jump's peak, when the body spans -55 to 135. A low one covers -220 to
// -160, so the body's lower end at -205 must rise more than 45 to clear it.
constexpr Engine::Vector2 kItemTrigger{60.0f, 60.0f};

// The tones, each with its picture "Note<i>" and clip "Tone<i>".
const std::array<float, 5> kToneHz{523.0f, 587.0f, 659.0f, 784.0f, 880.0f};
// Paired with kToneHz by index, so a tone added to one array needs an entry in the other.
const std::array<uint32_t, 5> kToneColors{0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5};

std::shared_ptr<Engine::Sprite> UiOrStandIn(const SceneArt& art, const std::string& name, Color color) {
    auto sprite = art.Ui(name);
    return sprite ? sprite : SceneArt::StandIn(name, kItemSize / SceneArt::kStandInPixelsPerUnit, color);
}

// The character's looks, one child each, shown by the animator from its three flags.
std::shared_ptr<Engine::AnimatorController> PlayerAnimations() {
    const std::array<const char*, 4> looks{"Stand", "Jump", "Dizzy", "Fall"};
    auto controller = Engine::AnimatorController::Create("AdventureLandPlayer");
    controller->AddBool(Player::kIsJumping);
    controller->AddBool(Player::kIsDizziness);
    controller->AddBool(Player::kIsFalling);
    for (const char* state : looks) {
        auto clip = Engine::AnimationClip::Create(state, 1.0f, Engine::AnimationWrapMode::Loop);
        // Every clip sets all four children, so entering a state also hides the look that was
        // showing before. The comparison is between pointers, which works because both loops walk
        // the same array.
        for (const char* look : looks) clip->SetActive(look, {{0.0f, look == state}});
        controller->AddState(state, clip);
    }
    controller->SetDefaultState("Stand");
    using Mode = Engine::AnimatorConditionMode;
    // Each state is reached from any state, so no pairwise transitions are needed. Barring a
    // transition to itself keeps a state from being entered again while its conditions go on
    // holding.
    const auto to = [&](const char* state, std::vector<Engine::AnimatorCondition> conditions) {
        Engine::AnimatorTransition t;
        t.conditions = std::move(conditions);
        t.canTransitionToSelf = false;
        controller->AddAnyStateTransition(state, t);
    };
    // The conditions rank the flags as falling, dizzy, jumping, then none, and exactly one state
    // fits each combination. With both dizziness and jumping set, for example, only "Dizzy"
    // matches.
    to("Fall", {{Mode::If, Player::kIsFalling}});
    to("Dizzy", {{Mode::IfNot, Player::kIsFalling}, {Mode::If, Player::kIsDizziness}});
    to("Jump",
       {{Mode::IfNot, Player::kIsFalling}, {Mode::IfNot, Player::kIsDizziness}, {Mode::If, Player::kIsJumping}});
    to("Stand",
       {{Mode::IfNot, Player::kIsFalling}, {Mode::IfNot, Player::kIsDizziness}, {Mode::IfNot, Player::kIsJumping}});
    return controller;
}

Player* Character(const Engine::Scene& scene, const SceneArt& art, Transform* field) {
    GameObject* go = UiKit::Rect("Player", field, {0.5f, 0.5f}, kPlayerSize, {kPlayerX, kPlayerY});
    const std::array<std::pair<const char*, uint32_t>, 4> looks{
        {{"Stand", 0x42A5F5}, {"Jump", 0x66BB6A}, {"Dizzy", 0xFFA726}, {"Fall", 0x9E9E9E}}};
    // The child names must equal the state names in PlayerAnimations, whose clips switch these
    // children on and off; the pictures are named from them too, as in "HeroStand".
    for (const auto& [look, color] : looks) {
        GameObject* child = UiKit::Stretched(look, go->GetTransform());
        SceneUi::Picture(child, scene, std::string("Hero") + look, Rgb(color), false);
    }
    go->AddComponent<Engine::BoxCollider2D>()->SetSize(kPlayerBody);
    // A kinematic body takes part in trigger contacts but is not pulled by gravity, which leaves
    // the position to the tweens.
    go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* player = go->AddComponent<Player>();
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(PlayerAnimations());
    player->animator = animator;
    player->jumpSound = art.Sound("Jump", 660.0f, 0.15f);
    return player;
}

GameObject* ItemTemplate(Transform* parent) {
    GameObject* go = UiKit::Rect("Item", parent, {0.5f, 0.5f}, kItemSize, {});
    UiKit::AddImage(go, Color::white, false);
    go->AddComponent<ALItem>();
    auto* trigger = go->AddComponent<Engine::BoxCollider2D>();
    trigger->SetSize(kItemTrigger);
    // As a trigger the item reports contact without pushing the character.
    trigger->SetIsTrigger(true);
    go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    return go;
}

}  // namespace

void AdventureLandSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(Rgb(0x81D4FA));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->Source = source;
    game->StartGameClip = art.Sound("Start", 523.0f, 0.4f);
    game->GetItemClip = art.Sound("GetItem", 1047.0f, 0.15f);
    game->BombClip = art.Sound("Boom", 90.0f, 0.4f);
    game->BombSprite = UiOrStandIn(art, "Bomb", Rgb(0x263238));
    for (size_t i = 0; i < kToneHz.size(); ++i) {
        const std::string n = std::to_string(i);
        // Index 0 gives "Tone0" at 523 with "Note0" in the first colour; the position in the list
        // ties the sound to its picture.
        game->tones.push_back(
            {art.Sound("Tone" + n, kToneHz[i], 0.5f), UiOrStandIn(art, "Note" + n, Rgb(kToneColors[i]))});
    }

    const ArcadePanels::Built ui = CourseGameUi::SkeletonPanels(
        art, {"冒险乐园", "向上滑动屏幕跳起，接住音符，躲开炸弹"}, game, &Manager::OpenGameInit);
    SceneUi::Picture(ui.Game, scene, "Land", Rgb(0xB3E5FC), false);
    Transform* field = ui.Game->GetTransform();

    // The 3 matches the player's maxHealth; a change to one needs the same change to the other.
    game->healthText = CourseGameUi::LivesLabel(ui.TopBar, 3);

    // The brick is 200 high and centred 100 below the ground's top, so its upper edge lies at
    // -200, where the body touches it.
    GameObject* brick = UiKit::Rect("Brick", field, {0.5f, 0.5f}, {1080.0f, 200.0f}, {0.0f, kGroundTop - 100.0f});
    SceneUi::Picture(brick, scene, "Brick", Rgb(0x8D6E63), false);
    brick->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    brick->GetComponent<Engine::BoxCollider2D>()->SetSize({1080.0f, 200.0f});

    game->alPlayer = Character(scene, art, field);
    game->upperSpawnPoint = UiKit::Rect("UpperSpawnPoint", field, {0.5f, 0.5f}, {}, kUpperPoint)->GetTransform();
    game->lowerSpawnPoint = UiKit::Rect("LowerSpawnPoint", field, {0.5f, 0.5f}, {}, kLowerPoint)->GetTransform();

    // Play starts from this panel: its callback is StartGame, while the start panel was given
    // OpenGameInit.
    GameObject* guide = CourseGameUi::GuidePanel(art, ui.Game, "GuidancePanel",
                                                 "手指向上滑动让小人跳起，\n接住音符得分，\n碰到炸弹会失去一条生命",
                                                 UiKit::Call(game, &Manager::StartGame));

    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the template itself from moving or colliding.
    templates->SetActive(false);
    game->itemTemplates = ItemTemplate(templates->GetTransform());

    game->scoreText = ui.Score;
    game->overScoreText = ui.OverScore;
    game->overHistoryScoreText = ui.OverBest;
    game->MainPanel = ui.Start;
    game->GamePanel = ui.Game;
    game->SetPanel = ui.Settings;
    game->gameOverPanel = ui.Over;
    game->GuidancePanel = guide;
}
