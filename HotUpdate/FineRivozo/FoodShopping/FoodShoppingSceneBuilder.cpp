/*
 * Assembles a food-shopping scene in code: camera first, then the manager, then the world and the
 * panels that fill the manager's fields. The scene's name decides the mode, which switches between
 * coloured art and silhouettes on a dim shop. Sizes are in world units and follow from the
 * camera's half height, so shelf and floor reach the screen edges on any shape of screen. The
 * templates made here are what the manager later copies and drops.
 */
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodPlayerScript.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Game = FoodGameManager;
using UiKit::Rgb;

// Higher orders are drawn in front: the catcher covers the objects it takes, and shelf and floor
// cover both.
constexpr int kBackgroundOrder = -100;
constexpr int kObjectOrder = 1;
constexpr int kCatcherOrder = 5;
constexpr int kShopFrontOrder = 10;

// The field the game plays on: spawns across ±4.8 at 5.5, the catcher at -2.6, objects gone at -4.5. The camera shows
// at least this much of it whatever the screen's shape.
constexpr float kFieldHalfWidth = 5.4f;
// An object spawned at 5.5 is one unit high, so its top just reaches 6.0.
constexpr float kFieldHalfHeight = 6.0f;
// The shelf the objects drop from and the floor they vanish into, drawn over the falling objects.
constexpr float kShelfBottom = 5.8f;
// An object is removed once its centre is at -4.5. Its top edge is then at -4.0, so it is fully
// behind the floor when it goes. Changing the object size, this edge or kGoneY alone would make
// objects vanish in plain view.
constexpr float kFloorTop = -4.0f;
constexpr Vector2 kObjectSize{1.0f, 1.0f};
constexpr Vector2 kCatcherSize{1.8f, 1.2f};

// One kind of falling object. The name is both the key of its picture and the name of the object,
// which the catcher reads for the points; the tag decides between food and forbidden.
struct Template {
    const char* Name;
    const char* Tag;
    Color StandIn;
};

// Food with a "5" in its name is worth 5.
const Template kTemplates[] = {
    {"Apple", Game::kFoodTag, Rgb(0xE84A4A)},      {"Bread", Game::kFoodTag, Rgb(0xE0A458)},
    {"Milk", Game::kFoodTag, Rgb(0xF2F2F2)},       {"Cake5", Game::kFoodTag, Rgb(0xF7A8C8)},
    {"Fish5", Game::kFoodTag, Rgb(0x6FB7E9)},      {"Bomb", Game::kForbiddenTag, Rgb(0x333A44)},
    {"Trash", Game::kForbiddenTag, Rgb(0x7C8C6E)},
};

// The start dialog's title and hint of each scene.
const ArcadeSceneChoice<ArcadePanels::Texts> kTitles(
    {
        {ArcadeNameTest::Contains,
         FoodShoppingScenes::kRedBlue,
         {"魔法冒险家", "戴上红蓝眼镜，用篮子接住食物，避开炸弹和垃圾"}},
        {ArcadeNameTest::Contains,
         FoodShoppingScenes::kRedGreen,
         {"救援行动", "戴上红绿眼镜，接住空投的食物，避开炸弹和垃圾"}},
    },
    {"食物购物", "按住屏幕左右移动购物车，接住食物，避开炸弹和垃圾"});

// Gives half the visible height, enlarged on narrow screens until the field's width fits. At 16:9
// the width needs only about 3.04, so 6 stands; at 9:16 it needs 5.4 / 0.5625 = 9.6. The lower
// limit on the aspect keeps the result at 54 or less.
float CameraSize() {
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    return std::max(kFieldHalfHeight, kFieldHalfWidth / std::max(aspect, 0.1f));
}

// A trigger box on a kinematic body: contacts need a body on one side, and nothing here is pushed.
void AddTrigger(GameObject* go, Vector2 size) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    // FoodObjectMove and FoodPlayerScript set positions themselves, so gravity must have no part
    // in the motion.
    body->SetGravityScale(0.0f);
}

void BuildWorld(const SceneArt& art, bool coloured, float size, Game* game) {
    const float halfWidth =
        size * static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const Color ground = coloured ? Rgb(0x0B0F1A) : Rgb(0xFFF6E8);
    // Without a picture no background object is made, and the colour Build hands to the camera,
    // the same as this ground, has to do.
    if (art.HasPicture(coloured ? "ShopGlasses" : "Shop")) {
        GameObject* shop = ArcadeSprite::Create(
            "Background", nullptr,
            art.World(coloured ? "ShopGlasses" : "Shop", {2.0f * halfWidth, 2.0f * size}, ground), kBackgroundOrder);
        shop->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
    }
    // The shelf fills the space from its lower edge to the top of the view. With a size of 6 it is
    // 0.2 high and centred at 5.9; with 9.6 it is 3.8 high and centred at 7.7.
    const float shelfHeight = size - kShelfBottom;
    GameObject* shelf = ArcadeSprite::Create(
        "Shelf", nullptr, art.World("Shelf", {2.0f * halfWidth, shelfHeight}, Rgb(0xB07A4A)), kShopFrontOrder);
    shelf->GetTransform()->SetPosition({0.0f, kShelfBottom + shelfHeight / 2.0f, 0.0f});
    // kFloorTop is negative, so the sum is the distance down to the lower screen edge: size 6
    // gives a height of 2, centred at -5.
    const float floorHeight = size + kFloorTop;
    GameObject* floor = ArcadeSprite::Create(
        "Floor", nullptr, art.World("Floor", {2.0f * halfWidth, floorHeight}, Rgb(0xD9C6A5)), kShopFrontOrder);
    floor->GetTransform()->SetPosition({0.0f, kFloorTop - floorHeight / 2.0f, 0.0f});
    // Behind glasses the shop stays dim, so only the painted objects stand out to either eye.
    if (coloured) {
        for (GameObject* go : {shelf, floor}) go->GetComponent<Engine::SpriteRenderer>()->SetColor(Rgb(0x3A4152));
    }

    // The templates wait under a hidden root; the manager drops copies of them.
    GameObject* templates = GameObject::Create("Templates");
    // Hidden before it gets children, so that no template's FoodObjectMove starts to run and drops
    // the original itself.
    templates->SetActive(false);
    for (const Template& t : kTemplates) {
        auto sprite = art.World(t.Name, kObjectSize, t.StandIn);
        // Silhouettes carry no colours of their own, which leaves the colour to the paint the
        // manager puts on each copy.
        GameObject* go = ArcadeSprite::Create(t.Name, templates->GetTransform(),
                                              coloured ? SceneArt::Silhouette(sprite) : sprite, kObjectOrder);
        go->SetTag(t.Tag);
        // The box is smaller than the picture, 0.8 against 1.0 a side, so a brush with the very
        // edge does not count as a catch.
        AddTrigger(go, kObjectSize * 0.8f);
        go->AddComponent<FoodObjectMove>();
        // The manager draws evenly from this list, so two of the seven entries being forbidden
        // means two drops in seven on average. Adding a row shifts that share.
        game->objects.emplace_back(go);
    }

    auto cart = art.World("Cart", kCatcherSize, Rgb(0x4A90D9));
    GameObject* catcher =
        ArcadeSprite::Create("Player", nullptr, coloured ? SceneArt::Silhouette(cart) : cart, kCatcherOrder);
    catcher->GetTransform()->SetPosition({0.0f, FoodPlayerScript::kY, 0.0f});
    AddTrigger(catcher, kCatcherSize);
    auto* sound = catcher->AddComponent<Engine::AudioSource>();
    // The sound belongs to a catch, so it must not play when the scene opens.
    sound->SetPlayOnAwake(false);
    sound->SetClip(art.Sound("catch", 880.0f));
    catcher->AddComponent<FoodPlayerScript>()->CatchSound = sound;
}

// Connects the shared panels with the manager in both directions: buttons call its methods, and
// its handles point at the labels and panels it later changes. Pause and resume are one method
// with a flag, as are restart and home.
void BuildUi(const Engine::Scene& scene, const SceneArt& art, Game* game) {
    const ArcadePanels::Texts& titles = kTitles.Pick(scene.Name());
    const ArcadePanels::Built ui = ArcadePanels::Build(art, titles,
                                                       {.Start = UiKit::Call(game, &Game::ButtonStartGame),
                                                        .Pause = UiKit::Call(game, &Game::ButtonSetting, true),
                                                        .Resume = UiKit::Call(game, &Game::ButtonSetting, false),
                                                        .Restart = UiKit::Call(game, &Game::ButtonHome, true),
                                                        .Home = UiKit::Call(game, &Game::ButtonHome, false),
                                                        .Music = UiKit::Call(game, &Game::AudioControll)},
                                                       {.StartName = "MainPanel"});
    UiKit::Label("LivesTitle", ui.TopBar, "生命", 40, ScenePalette::Ink, {120.0f, 60.0f}, {-120.0f, 0.0f});
    // Shows the full lives from the start; the manager's SetLostFood rewrites the same label.
    game->LostFoodText = UiKit::Label("LostFood", ui.TopBar, std::to_string(Game::kLives), 56, ScenePalette::Score,
                                      {120.0f, 80.0f}, {0.0f, 0.0f});
    game->scoreLabel = ui.Score;
    game->ToggleMusic = ui.Music;
    game->OverCurrentScore = ui.OverScore;
    game->OverBestScore = ui.OverBest;
    game->MainPanel = ui.Start;
    game->GamePanel = ui.Game;
    game->SettingPanel = ui.Settings;
    game->OverPanel = ui.Over;
}

}  // namespace

void FoodShoppingSceneBuilder::Build(Engine::Scene& scene) {
    // Picked from the same table the manager uses, so the silhouettes built here match the paint
    // applied in play.
    const ArcadeMode mode = Game::Modes().Pick(scene.Name());
    const SceneArt art(scene);
    const float size = CameraSize();

    ArcadeCamera::Make(size, mode.Coloured ? Rgb(0x0B0F1A) : Rgb(0xFFF6E8));

    GameObject* managers = GameObject::Create("GameManager");
    // The manager has to exist before the next two calls, which write into its object list and
    // handles.
    auto* game = managers->AddComponent<Game>();
    BuildWorld(art, mode.Coloured, size, game);
    BuildUi(scene, art, game);
}
