/*
 * Assembles the whole game scene in code and wires its objects to each other. Build works out the
 * mode and the blinking frame from the scene's name, puts them in a SceneParts and passes that
 * through the steps. The manager is made first, because the camera, the templates and the panels
 * are all stored in its fields. Among the panels the game panel must precede the pause and
 * game-over panels, since it creates the BallEvasionGameUI that their buttons call. The order in
 * which objects are created under a parent matters too, as panels and row parts are later found by
 * child position.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionSceneBuilder.h"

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
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCoin.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameUI.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGun.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionPlayerSelectListItem.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionPlayerSelectUI.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvath {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

using UiKit::Rgb;

// A soft sky for the plain mode; the coloured modes keep the walls and coins as they are and show the ball's pure
// colours on a dark ground.
constexpr Color kSky = Rgb(0xE6F4FF);
constexpr Color kNight = Rgb(0x1C1F2B);
constexpr Color kInk = ScenePalette::Ink;
constexpr Color kGreen = ScenePalette::Green;
constexpr Color kBlue = ScenePalette::Blue;
constexpr Color kOrange = ScenePalette::Orange;
constexpr Color kGrey = ScenePalette::MutedInk;
constexpr Color kCard = ScenePalette::Card;
// The game's own dim behind its pause and game-over cards: in the coloured modes it lies over the painted ball, so it
// stays what the game has always shown.
constexpr Color kShade = Rgb(0x10202F, 0.45f);

// World sizes (BallEvasion.content.json draws the pictures at 10 pixels per unit).
constexpr Vector2 kBallSize{10.0f, 10.0f};
// 3 units thick; 60, 110 and 160 units long. Lengths 50 or more apart let only pairs of one template pass the
// corridor's spacing check, so every template changes the segment length while the corridor keeps its width.
constexpr std::array<Vector2, 3> kWallSizes{{{3.0f, 60.0f}, {3.0f, 110.0f}, {3.0f, 160.0f}}};
// The coin's collider radius is half of this width, so its circle reaches the picture's edges.
constexpr Vector2 kCoinSize{6.0f, 6.0f};
// The ball's picture is 10 units across, so its edge lies 5 from the middle and the collider stops
// 0.4 short of it.
constexpr float kBallRadius = 4.6f;  // a little inside the picture, so a graze does not end the run
constexpr float kCoinRadius = 3.0f;
// Puts the ball below the middle of the view, leaving more room ahead than behind. With the ball
// at the origin the camera stands at y 40 and, at a half height of 100, sees from -60 to 140.
constexpr float kCameraHeightOverBall = 40.0f;
constexpr float kViewHalfHeight = 100.0f;

// One row of the skin table, from which BuildTemplates makes both the ball template and its
// PlayerInfo.
struct Skin {
    const char* name;  // holds "Player": the walls and coins know the ball by it
    const char* body;
    const char* deco;
    Color fallback;
    bool locked;
    float price;
};

// The position here is the skin's index in playerInfos, in the list rows and in the icon's picture
// name, so moving an entry changes which skin an index means. The first skin is free and unlocked;
// buying the other three takes 10 + 30 + 60 = 100 coins.
constexpr std::array<Skin, 4> kSkins{{
    {"Player0", "Ball0", "Ball0Deco", Rgb(0x5DADEC), false, 0.0f},
    {"Player1", "Ball1", "Ball1Deco", Rgb(0xF7A35C), true, 10.0f},
    {"Player2", "Ball2", "Ball2Deco", Rgb(0x7ED38A), true, 30.0f},
    {"Player3", "Ball3", "Ball3Deco", Rgb(0xF28DB2), true, 60.0f},
}};

// Runs parallel to kWallSizes: entry i colours the wall of size i. The template loop counts by
// this array and indexes both, so they must keep the same length.
constexpr std::array<Color, 3> kWallFallbacks{Rgb(0x8E9BE0), Rgb(0x6CC5C1), Rgb(0xF2B880)};

// The state the build steps share. `manager` is null until BuildManager has run and `gameUI` until
// BuildGamePanel has; steps that use them must come later.
struct SceneParts {
    Engine::Scene& scene;
    SceneArt art;
    ArcadeMode mode;
    bool bling;
    BallEvasionGameManager* manager = nullptr;
    BallEvasionGameUI* gameUI = nullptr;
};

// A higher order draws in front. The scene uses 5 for walls, 8 for coins, 10 to 12 for the ball's
// parts and 100 for the blinking frame, so the ball passes over coins and the frame covers them
// all.
Engine::SpriteRenderer* AddSprite(GameObject* go, std::shared_ptr<Engine::Sprite> sprite, int order) {
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// --- world ---------------------------------------------------------------------------------------------------

void BuildBling(SceneParts& b, GameObject* cameraObject) {
    GameObject* frame = GameObject::Create("BlingFrame", cameraObject->GetTransform());
    // The camera stands at z -10, so an offset of 10 puts the frame at z 0, in front of the lens.
    // As the camera's child it moves along with it and stays over the view.
    frame->GetTransform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    // Over the whole view of a portrait screen.
    const Vector2 view{2.0f * kViewHalfHeight * 1080.0f / 1920.0f, 2.0f * kViewHalfHeight};
    // The size comes to 2 * 100 * 1080 / 1920 = 112.5 units wide and 200 high. The renderer starts
    // at alpha 0, so nothing shows until the animator raises it.
    AddSprite(frame, b.art.World("BlingFrame", view, Rgb(0xFFE07A, 0.0f)), 100)->SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    // A single key at alpha 0 holds the frame invisible, so a blink that is cut off halfway does
    // not leave it tinted.
    auto still = Engine::AnimationClip::Create("Still", 1.0f);
    still->SetColor("BlingFrame", {{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}}});
    auto blink = Engine::AnimationClip::Create("Bling", 1.0f, Engine::AnimationWrapMode::Loop);
    // Alpha climbs from 0 to 0.75 at half a second and falls back to 0 at one second. Equal first
    // and last keys keep the loop free of a jump.
    blink->SetColor(
        "BlingFrame",
        {{0.0f, {1.0f, 1.0f, 1.0f, 0.0f}}, {0.5f, {1.0f, 1.0f, 1.0f, 0.75f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}});
    auto controller = Engine::AnimatorController::Create("CameraBling");
    // One bool drives both directions: true leads from Still to Bling, false leads back. The name
    // must be the constant the manager holds, and the parameter starts false, so the frame begins
    // at rest.
    controller->AddBool(BallEvasionGameManager::kBlingParameter, false);
    controller->AddState("Still", still);
    controller->AddState("Bling", blink);
    Engine::AnimatorTransition on;
    on.conditions.push_back({Engine::AnimatorConditionMode::If, BallEvasionGameManager::kBlingParameter, 0.0f});
    controller->AddTransition("Still", "Bling", on);
    Engine::AnimatorTransition off;
    off.conditions.push_back({Engine::AnimatorConditionMode::IfNot, BallEvasionGameManager::kBlingParameter, 0.0f});
    controller->AddTransition("Bling", "Still", off);
    auto* animator = cameraObject->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    // Assigned in the blinking scene alone; in other scenes this builder leaves the manager's
    // cameraAnimator unset.
    b.manager->cameraAnimator = animator;
}

// Needs the manager to exist, because the camera is stored in it. The background follows the mode:
// dark behind painted balls, sky otherwise.
void BuildCamera(SceneParts& b) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->GetTransform()->SetPosition({0.0f, kCameraHeightOverBall, -10.0f});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kViewHalfHeight);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = b.mode.Coloured ? kNight : kSky;
    b.manager->mainCamera = camera;
    if (b.bling) BuildBling(b, go);
}

// A part of the ball's figure; in the coloured modes a white silhouette, so the paint comes out pure.
void AddFigurePart(SceneParts& b, GameObject* go, const std::string& picture, Color fallback, int order) {
    auto sprite = b.art.World(picture, kBallSize, fallback);
    if (b.mode.Coloured) sprite = SceneArt::Silhouette(sprite);
    AddSprite(go, std::move(sprite), order);
}

// Stacks the body, decoration and face at orders 10, 11 and 12, so the face ends up on top. The
// root object carries the body picture, the rigid body and the collider, and the other two parts
// are its children, so moving the root moves the whole figure.
GameObject* BuildSkin(SceneParts& b, const Skin& skin, Transform* templates) {
    GameObject* ball = GameObject::Create(skin.name, templates);
    AddFigurePart(b, ball, skin.body, skin.fallback, 10);
    AddFigurePart(b, GameObject::Create("Deco", ball->GetTransform()), skin.deco, Rgb(0xFFFFFF, 0.0f), 11);
    AddFigurePart(b, GameObject::Create("Face", ball->GetTransform()), "BallFace", Rgb(0x2F3A4A, 0.0f), 12);
    auto* body = ball->AddComponent<Engine::Rigidbody2D>();
    // A kinematic body is not pushed by forces or gravity, so the ball's path is left to whatever
    // code moves it. Its collider stays solid, while the walls and coins carry the triggers.
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    ball->AddComponent<Engine::CircleCollider2D>()->SetRadius(kBallRadius);
    return ball;
}

// Makes one ball per skin, three walls and a coin under a hidden holder, and hands them to the
// manager to copy.
void BuildTemplates(SceneParts& b) {
    // Inactive, so the templates themselves never collide or draw; their copies are made active.
    GameObject* holder = GameObject::Create("Templates");
    holder->SetActive(false);
    Transform* t = holder->GetTransform();
    for (size_t i = 0; i < kSkins.size(); ++i) {
        const Skin& skin = kSkins[i];
        PlayerInfo info;
        info.playerTemplate = BuildSkin(b, skin, t);
        info.locked = skin.locked;
        info.unlockAmount = skin.price;
        // Pictures are named by index, such as "Skin2Icon" for the third skin. The same sprite
        // serves as `icon` and as `buyIcon`, which is the one the list row shows.
        info.icon = b.art.Ui("Skin" + std::to_string(i) + "Icon");
        info.buyIcon = info.icon;
        info.iconColor = skin.fallback;
        b.manager->playerInfos.push_back(std::move(info));
    }
    std::vector<Engine::Handle<GameObject>> walls;
    for (size_t i = 0; i < kWallFallbacks.size(); ++i) {
        // The name must contain kGunWord, as a wall recognises another wall by finding that word
        // in it; the first template is "BallEvasionGun0".
        GameObject* wall = GameObject::Create(std::string(BallEvasionGun::kGunWord) + std::to_string(i), t);
        AddSprite(wall, b.art.World("Wall" + std::to_string(i), kWallSizes[i], kWallFallbacks[i]), 5);
        auto* box = wall->AddComponent<Engine::BoxCollider2D>();
        // Collider and picture share one size, so a wall hits exactly where it is drawn, unlike
        // the ball with its smaller circle.
        box->SetSize(kWallSizes[i]);
        box->SetIsTrigger(true);
        wall->AddComponent<BallEvasionGun>();
        walls.emplace_back(wall);
    }
    b.manager->SetGunTemplates(std::move(walls));
    GameObject* coin = GameObject::Create("Coin", t);
    AddSprite(coin, b.art.World("Coin", kCoinSize, Rgb(0xFFCE4A)), 8);
    auto* circle = coin->AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(kCoinRadius);
    circle->SetIsTrigger(true);
    coin->AddComponent<BallEvasionCoin>();
    b.manager->coinTemplate = coin;
}

// Must run before the other steps, which write to `b.manager` without checking it for null.
void BuildManager(SceneParts& b) {
    GameObject* go = GameObject::Create("GameManager");
    b.manager = go->AddComponent<BallEvasionGameManager>();
    auto* source = go->AddComponent<Engine::AudioSource>();
    // Keeps the source silent when the scene opens; sounds come when the manager asks for them.
    source->SetPlayOnAwake(false);
    b.manager->audioSource = source;
    b.manager->SetClips({b.art.Sound("CoinCollected", 1320.0f, 0.25f), b.art.Sound("RunOver", 220.0f, 0.6f),
                         b.art.Sound("Turn", 660.0f, 0.08f), b.art.Sound("SkinBought", 990.0f, 0.4f)});
}

// --- UI ------------------------------------------------------------------------------------------------------

// Puts the package's picture on the image. White pictures (cards, buttons) keep the image's colour as their tint;
// pictures with colours of their own are shown as drawn. Without the picture the image keeps its plain colour.
Engine::Image* Picture(SceneParts& b, Engine::Image* image, const std::string& name, float border,
                       bool ownColours = false) {
    auto sprite = b.art.Ui(name, border);
    if (!sprite) return image;
    // The image's colour multiplies the sprite's, so white leaves the drawn colours unchanged.
    if (ownColours) image->SetColor(Engine::Color::white);
    // A positive border cuts the picture into nine parts, so its corners keep their shape when one
    // picture is stretched to cards or buttons of different sizes. A border of 0 leaves the image
    // type alone.
    if (border > 0.0f) image->SetType(Engine::ImageType::Sliced);
    image->SetSprite(std::move(sprite));
    return image;
}

constexpr float kCardBorder = 48.0f;
constexpr float kButtonBorder = 40.0f;

SceneUi::DialogLook CardLook(SceneParts& b) {
    return {.BoxName = "Card", .Shade = kShade, .BoxColor = kCard, .BoxSprite = b.art.Ui("Card", kCardBorder)};
}

// The size varies by panel, while the picture and the font size of 54 are shared, so the text
// buttons of the start, pause, skin and game-over screens match.
SceneUi::ButtonLook ButtonLook(SceneParts& b, Vector2 size) {
    return {.Size = size, .Sprite = b.art.Ui("Button", kButtonBorder), .FontSize = 54};
}

Engine::Button* Button(SceneParts& b, const std::string& name, Transform* parent, const std::string& label,
                       Vector2 size, Vector2 position, Color color, std::function<void()> onClick) {
    return SceneUi::Button(name, parent, label, position, color, ButtonLook(b, size), std::move(onClick));
}

// Makes a click handler that enters the given state. It holds a handle instead of the raw pointer,
// so a click after the manager is gone does nothing.
std::function<void()> Enter(BallEvasionGameManager* manager, GameState state) {
    return [h = Engine::Handle<BallEvasionGameManager>(manager), state] {
        if (BallEvasionGameManager* m = h.Get()) m->ChangeGameState(state);
    };
}

GameObject* BuildStartPanel(SceneParts& b, Transform* ui) {
    GameObject* panel = SceneUi::Overlay("StartPanel", ui, Rgb(0xF4FAFF, 0.78f));
    Transform* p = panel->GetTransform();
    // The title picture is optional; without it a text label of the same name takes the same
    // place.
    if (auto title = b.art.Ui("Title")) {
        auto* image = UiKit::AddImage(UiKit::Rect("Title", p, {0.5f, 0.5f}, {900.0f, 360.0f}, {0.0f, 430.0f}),
                                      Engine::Color::white, false);
        image->SetSprite(std::move(title));
    } else {
        UiKit::Label("Title", p, "躲避小球", 130, kInk, {900.0f, 220.0f}, {0.0f, 430.0f});
    }
    UiKit::Label("Hint", p, "点一下屏幕，小球就会转弯\n别让它碰到墙壁哦！", 50, kInk, {960.0f, 180.0f}, {0.0f, 130.0f});
    // Starting leads to WaitToStart, not straight into a run: the run begins with the tap on the
    // game panel's full-screen button.
    Button(b, "BtnStart", p, "开始游戏", {560.0f, 160.0f}, {0.0f, -160.0f}, kGreen,
           Enter(b.manager, GameState::WaitToStart));
    Button(b, "BtnSkins", p, "选择皮肤", {560.0f, 160.0f}, {0.0f, -370.0f}, kBlue,
           Enter(b.manager, GameState::PlayerSelect));
    return panel;
}

// Also creates the BallEvasionGameUI, so it must run before the pause and game-over panels, which
// bind their buttons to it. New objects under the panel belong after the three existing children,
// or their positions shift.
GameObject* BuildGamePanel(SceneParts& b, Transform* ui) {
    GameObject* panel = UiKit::Stretched("GamePanel", ui);
    Transform* p = panel->GetTransform();
    b.gameUI = panel->AddComponent<BallEvasionGameUI>();
    // Child 0: the whole screen is the start button, so a child taps anywhere to begin.
    GameObject* wait = UiKit::Stretched("BtnWaitToStart", p);
    // Black at 18 percent dims the corridor while waiting, and the image spans the screen so that
    // the button has an area to catch taps.
    UiKit::AddImage(wait, Rgb(0x000000, 0.18f));
    wait->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(b.manager, &BallEvasionGameManager::Play));
    UiKit::Label("Text", wait->GetTransform(), "点击屏幕开始", 72, Engine::Color::white, {900.0f, 160.0f},
                 {0.0f, -300.0f});
    // Child 1: the score, light on the dark ground of the coloured modes.
    Engine::Text* score = UiKit::Label("CurrentScoreText", p, "0", 96, b.mode.Coloured ? Engine::Color::white : kInk,
                                       {600.0f, 140.0f}, {0.0f, 820.0f});
    // Child 2: the settings button, the only element a game tap ignores.
    GameObject* setting = UiKit::Rect("BtnSetting", p, {1.0f, 1.0f}, {150.0f, 150.0f}, {-110.0f, -110.0f});
    Picture(b, UiKit::AddImage(setting, kOrange), "PauseButton", 0.0f, true);
    setting->AddComponent<Engine::Button>()->OnClick.Add(UiKit::Call(b.gameUI, &BallEvasionGameUI::OnClickSetting));
    // Without the picture the button is a plain orange square, so a text label is added to say
    // what it does.
    if (!b.art.Ui("PauseButton")) {
        UiKit::AddText(UiKit::Stretched("Text", setting->GetTransform()), "暂停", 44, Engine::Color::white);
    }
    b.gameUI->currentScoreText = score;
    return panel;
}

// The three buttons are 150 high and stand 180 apart, at 190, 10 and -170, which leaves gaps of
// 30. Their handlers belong to the BallEvasionGameUI on the game panel, so `b.gameUI` must already
// be set.
GameObject* BuildPausePanel(SceneParts& b, Transform* ui) {
    const SceneUi::Dialog dialog = SceneUi::MakeDialog("PausePanel", ui, {820.0f, 1040.0f}, {}, CardLook(b));
    Transform* card = dialog.Content;
    UiKit::Label("Title", card, "休息一下", 80, kInk, {700.0f, 140.0f}, {0.0f, 380.0f});
    SceneUi::Actions<BallEvasionGameUI>(
        card, b.gameUI, ButtonLook(b, {560.0f, 150.0f}),
        {{"BtnContinue", "继续游戏", {0.0f, 190.0f}, kGreen, &BallEvasionGameUI::OnClickToContinue},
         {"BtnRestart", "重新开始", {0.0f, 10.0f}, kBlue, &BallEvasionGameUI::OnClickRestart},
         {"BtnHome", "返回首页", {0.0f, -170.0f}, kOrange, &BallEvasionGameUI::OnClickToHome}});
    // The toggle is the box (object "MusicToggle") at the right of its label.
    const SceneUi::LabelledToggleLook music{.RowSize = {480.0f, 130.0f},
                                            .BoxName = "MusicToggle",
                                            .BoxPosition = {90.0f, 0.0f},
                                            .Box = {.BoxSize = {120.0f, 120.0f}, .MarkSize = {80.0f, 80.0f}},
                                            .FontSize = 54,
                                            .LabelSize = {200.0f, 120.0f},
                                            .LabelPosition = {-110.0f, 0.0f}};
    SceneUi::MusicToggle("Music", card, {0.0f, -360.0f}, b.gameUI, &BallEvasionGameUI::OnClickMusicToggle, music);
    return dialog.Panel;
}

// The row template; its children's order is the row's contract (BallEvasionPlayerSelectListItem).
GameObject* BuildRowTemplate(SceneParts& b, Transform* parent) {
    Engine::Image* bg =
        Picture(b, UiKit::AddImage(UiKit::Rect("ItemTemplate", parent, {0.5f, 0.5f}, {900.0f, 230.0f}, {}), kCard),
                "Card", kCardBorder);
    // Positions are measured from the middle of the 900 wide row. The icon covers -425 to -235,
    // the marks -160 to 80 and the buttons 100 to 420, so nothing overlaps except the parts that
    // take turns.
    GameObject* row = bg->GetGameObject();
    Transform* r = row->GetTransform();
    auto* icon = UiKit::AddImage(UiKit::Rect("Icon", r, {0.5f, 0.5f}, {190.0f, 190.0f}, {-330.0f, 0.0f}),
                                 Engine::Color::white, false);
    icon->SetPreserveAspect(true);
    GameObject* unlock = UiKit::Rect("BtnUnlock", r, {0.5f, 0.5f}, {320.0f, 130.0f}, {260.0f, 0.0f});
    Picture(b, UiKit::AddImage(unlock, kOrange), "Button", kButtonBorder);
    // No handler is added here; the row component binds this button and the select button in its
    // Awake.
    unlock->AddComponent<Engine::Button>();
    UiKit::Label("Price", unlock->GetTransform(), "0", 56, Engine::Color::white, {180.0f, 110.0f}, {40.0f, 0.0f});
    auto* coin =
        UiKit::AddImage(UiKit::Rect("CoinIcon", unlock->GetTransform(), {0.5f, 0.5f}, {72.0f, 72.0f}, {-95.0f, 0.0f}),
                        Rgb(0xFFCE4A), false);
    Picture(b, coin, "CoinIcon", 0.0f, true);
    // Both marks start hidden and lie on the same spot. SelectClicked later shows one of them in
    // each unlocked row.
    UiKit::Label("MarkSelected", r, "使用中", 52, kGreen, {240.0f, 110.0f}, {-40.0f, 0.0f})
        ->GetGameObject()
        ->SetActive(false);
    UiKit::Label("MarkUnselected", r, "未使用", 52, kGrey, {240.0f, 110.0f}, {-40.0f, 0.0f})
        ->GetGameObject()
        ->SetActive(false);
    // Same place and size as the unlock button; Setup shows one of the two according to the skin's
    // lock. It must stay the fifth child, as kSelectChild is 4.
    GameObject* select = UiKit::Rect("BtnSelect", r, {0.5f, 0.5f}, {320.0f, 130.0f}, {260.0f, 0.0f});
    Picture(b, UiKit::AddImage(select, kGreen), "Button", kButtonBorder);
    select->AddComponent<Engine::Button>();
    UiKit::Label("Text", select->GetTransform(), "使用", 56, Engine::Color::white, {300.0f, 110.0f}, {0.0f, 0.0f});
    // Added after the children, because its Awake looks the buttons up by position.
    row->AddComponent<BallEvasionPlayerSelectListItem>();
    // The template itself stays hidden, and the list activates each copy it makes.
    row->SetActive(false);
    return row;
}

GameObject* BuildPlayerSelectPanel(SceneParts& b, Transform* ui) {
    GameObject* panel = SceneUi::Overlay("PlayerSelectPanel", ui, Rgb(0xEAF4FF, 0.96f));
    Transform* p = panel->GetTransform();
    UiKit::Label("Title", p, "选择皮肤", 90, kInk, {800.0f, 150.0f}, {0.0f, 780.0f});
    auto* coinIcon = UiKit::AddImage(UiKit::Rect("CoinIcon", p, {0.5f, 0.5f}, {90.0f, 90.0f}, {-90.0f, 640.0f}),
                                     Rgb(0xFFCE4A), false);
    Picture(b, coinIcon, "CoinIcon", 0.0f, true);
    Engine::Text* coins = UiKit::Label("CoinText", p, "0", 64, kInk, {260.0f, 110.0f}, {60.0f, 640.0f});
    // Room for the four skins: 4 rows of 230 and 3 gaps of 24 make 992 of the 1100 units. A fifth
    // row would need 1246 and run past the area.
    GameObject* content = UiKit::Rect("ListContent", p, {0.5f, 0.5f}, {920.0f, 1100.0f}, {0.0f, 0.0f});
    auto* layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // Spare space is not shared out among the rows, so they stay packed at the top with the set
    // spacing.
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    Button(b, "BtnBack", p, "返回", {460.0f, 150.0f}, {0.0f, -720.0f}, kBlue, Enter(b.manager, GameState::Idle));
    // The template is a sibling of the list content, not a child of it. Inside the content it
    // would take position 0 and shift the rows, and SelectClicked would then mark the wrong ones.
    GameObject* row = BuildRowTemplate(b, p);
    auto* list = panel->AddComponent<BallEvasionPlayerSelectUI>();
    list->itemTemplate = row;
    list->listContent = content;
    list->coinText = coins;
    return panel;
}

// The panel's texts and the panel itself are handed to the BallEvasionGameUI, which sits on the
// game panel and so has no other link to them from here. It needs `b.gameUI` from BuildGamePanel.
GameObject* BuildOverPanel(SceneParts& b, Transform* ui) {
    const SceneUi::Dialog dialog = SceneUi::MakeDialog("OverPanel", ui, {820.0f, 1000.0f}, {}, CardLook(b));
    GameObject* panel = dialog.Panel;
    Transform* card = dialog.Content;
    UiKit::Label("Title", card, "游戏结束", 84, kInk, {700.0f, 140.0f}, {0.0f, 360.0f});
    UiKit::Label("ScoreLabel", card, "本局得分", 50, kGrey, {500.0f, 90.0f}, {0.0f, 240.0f});
    Engine::Text* score =
        UiKit::Label("ScoreText", card, "0", 130, ScenePalette::Score, {700.0f, 170.0f}, {0.0f, 120.0f});
    Engine::Text* best = UiKit::Label("BestText", card, "", 54, kInk, {700.0f, 100.0f}, {0.0f, -10.0f});
    SceneUi::Actions<BallEvasionGameUI>(
        card, b.gameUI, ButtonLook(b, {560.0f, 150.0f}),
        {{"BtnRestart", "再玩一次", {0.0f, -170.0f}, kGreen, &BallEvasionGameUI::OnClickRestart},
         {"BtnHome", "返回首页", {0.0f, -350.0f}, kOrange, &BallEvasionGameUI::OnClickToHome}});
    b.gameUI->overPanel = panel;
    b.gameUI->overScoreText = score;
    b.gameUI->overBestText = best;
    return panel;
}

// The calls run in the order of the canvas's children, so swapping two of them changes the
// positions the manager relies on. The pause panel is the one panel not stored in a manager field
// here, which makes its position 2 matter most.
void BuildUi(SceneParts& b) {
    Engine::Canvas* canvas = UiKit::ScreenCanvas("UICanvas");
    Transform* ui = canvas->GetTransform();
    BallEvasionGameManager& m = *b.manager;
    m.startPanel = BuildStartPanel(b, ui);
    m.gamePanel = BuildGamePanel(b, ui);
    m.gameUI = b.gameUI;
    GameObject* pause = BuildPausePanel(b, ui);
    m.playerSelectPanel = BuildPlayerSelectPanel(b, ui);
    m.overPanel = BuildOverPanel(b, ui);
    // Hidden until the manager's first state shows them, so the skin list makes its rows only when asked for.
    for (GameObject* hidden : {m.gamePanel.Get(), pause, m.playerSelectPanel.Get(), m.overPanel.Get()}) {
        // The start panel is left out of the list and stays active.
        hidden->SetActive(false);
    }
}

}  // namespace

// The mode and the blinking frame are picked separately from the scene's name. The frame's test
// looks for kBlingScene anywhere in the name, so a longer name that contains it gets the frame
// too.
void BallEvasionSceneBuilder::Build(Engine::Scene& scene) {
    SceneParts b{scene, SceneArt(scene), BallEvasionGameManager::Modes().Pick(scene.Name()),
                 ArcadeNameMatches(ArcadeNameTest::Contains, scene.Name(), BallEvasionGameManager::kBlingScene)};
    BuildManager(b);
    BuildCamera(b);
    BuildTemplates(b);
    BuildUi(b);
}

}  // namespace Corvath
