#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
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
#include "HotUpdate/FineRivozo/FoodShopping/FoodGameManager.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodObjectMove.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodPlayerScript.h"
#include "HotUpdate/FineRivozo/FoodShopping/FoodShoppingScenes.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Game = FoodGameManager;
using UiKit::Rgb;

constexpr Color kInk = ScenePalette::Ink;
constexpr Color kShade = Rgb(0x000000, 0.45f);
constexpr int kBackgroundOrder = -100;
constexpr int kObjectOrder = 1;
constexpr int kCatcherOrder = 5;
constexpr int kShopFrontOrder = 10;

// The field the game plays on: spawns across ±4.8 at 5.5, the catcher at -2.6, objects gone at -4.5. The camera shows
// at least this much of it whatever the screen's shape.
constexpr float kFieldHalfWidth = 5.4f;
constexpr float kFieldHalfHeight = 6.0f;
// The shelf the objects drop from and the floor they vanish into, drawn over the falling objects.
constexpr float kShelfBottom = 5.8f;
constexpr float kFloorTop = -4.0f;
constexpr Vector2 kObjectSize{1.0f, 1.0f};
constexpr Vector2 kCatcherSize{1.8f, 1.2f};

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

struct Titles {
    const char* Title;
    const char* Hint;
};

Titles TitlesOf(const std::string& sceneName) {
    if (sceneName.find(FoodShoppingScenes::kRedBlue) != std::string::npos)
        return {"魔法冒险家", "戴上红蓝眼镜，用篮子接住食物，避开炸弹和垃圾"};
    if (sceneName.find(FoodShoppingScenes::kRedGreen) != std::string::npos)
        return {"救援行动", "戴上红绿眼镜，接住空投的食物，避开炸弹和垃圾"};
    return {"食物购物", "按住屏幕左右移动购物车，接住食物，避开炸弹和垃圾"};
}

float CameraSize() {
    const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    return std::max(kFieldHalfHeight, kFieldHalfWidth / std::max(aspect, 0.1f));
}

GameObject* Sprite(const std::string& name, Transform* parent, const std::shared_ptr<Engine::Sprite>& sprite,
                   int order) {
    GameObject* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return go;
}

// A trigger box on a kinematic body: contacts need a body on one side, and nothing here is pushed.
void AddTrigger(GameObject* go, Vector2 size) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
}

void BuildWorld(const SceneArt& art, bool coloured, float size, Game* game) {
    const float halfWidth =
        size * static_cast<float>(Engine::Screen::Width()) / static_cast<float>(std::max(Engine::Screen::Height(), 1));
    const Color ground = coloured ? Rgb(0x0B0F1A) : Rgb(0xFFF6E8);
    if (art.HasPicture(coloured ? "ShopGlasses" : "Shop")) {
        GameObject* shop = Sprite("Background", nullptr,
                                  art.World(coloured ? "ShopGlasses" : "Shop", {2.0f * halfWidth, 2.0f * size}, ground),
                                  kBackgroundOrder);
        shop->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
    }
    const float shelfHeight = size - kShelfBottom;
    GameObject* shelf =
        Sprite("Shelf", nullptr, art.World("Shelf", {2.0f * halfWidth, shelfHeight}, Rgb(0xB07A4A)), kShopFrontOrder);
    shelf->GetTransform()->SetPosition({0.0f, kShelfBottom + shelfHeight / 2.0f, 0.0f});
    const float floorHeight = size + kFloorTop;
    GameObject* floor =
        Sprite("Floor", nullptr, art.World("Floor", {2.0f * halfWidth, floorHeight}, Rgb(0xD9C6A5)), kShopFrontOrder);
    floor->GetTransform()->SetPosition({0.0f, kFloorTop - floorHeight / 2.0f, 0.0f});
    // Behind glasses the shop stays dim, so only the painted objects stand out to either eye.
    if (coloured) {
        for (GameObject* go : {shelf, floor}) go->GetComponent<Engine::SpriteRenderer>()->SetColor(Rgb(0x3A4152));
    }

    // The templates wait under a hidden root; the manager drops copies of them.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    for (const Template& t : kTemplates) {
        auto sprite = art.World(t.Name, kObjectSize, t.StandIn);
        GameObject* go =
            Sprite(t.Name, templates->GetTransform(), coloured ? SceneArt::Silhouette(sprite) : sprite, kObjectOrder);
        go->SetTag(t.Tag);
        AddTrigger(go, kObjectSize * 0.8f);
        go->AddComponent<FoodObjectMove>();
        game->objects.emplace_back(go);
    }

    auto cart = art.World("Cart", kCatcherSize, Rgb(0x4A90D9));
    GameObject* catcher = Sprite("Player", nullptr, coloured ? SceneArt::Silhouette(cart) : cart, kCatcherOrder);
    catcher->GetTransform()->SetPosition({0.0f, FoodPlayerScript::kY, 0.0f});
    AddTrigger(catcher, kCatcherSize);
    auto* sound = catcher->AddComponent<Engine::AudioSource>();
    sound->SetPlayOnAwake(false);
    sound->SetClip(art.Sound("catch", 880.0f));
    catcher->AddComponent<FoodPlayerScript>()->CatchSound = sound;
}

std::function<void()> Bound(Game* game, void (Game::*handler)(bool), bool value) {
    return [h = Engine::Handle<Game>(game), handler, value] {
        if (Game* g = h.Get()) (g->*handler)(value);
    };
}

SceneUi::Dialog MakeDialog(const char* name, Transform* ui, const std::shared_ptr<Engine::Sprite>& look, Vector2 size) {
    return SceneUi::MakeDialog(name, ui, size, {}, {.Shade = kShade, .BoxColor = Color::white, .BoxSprite = look});
}

void BuildUi(const Engine::Scene& scene, const SceneArt& art, Game* game) {
    auto look = art.Ui("PanelBox");
    const SceneUi::ButtonLook button{.Size = {520.0f, 140.0f}, .Sprite = art.Ui("ButtonBox")};
    const Titles titles = TitlesOf(scene.Name());
    Transform* canvas = UiKit::ScreenCanvas("UICanvas")->GetTransform();

    GameObject* play = UiKit::Stretched("GamePanel", canvas);
    GameObject* bar = UiKit::Rect("TopBar", play->GetTransform(), {0.5f, 1.0f}, {1080.0f, 150.0f}, {0.0f, -75.0f});
    UiKit::AddImage(bar, Rgb(0xFFFFFF, 0.8f), false);
    Transform* top = bar->GetTransform();
    UiKit::Label("ScoreTitle", top, "得分", 40, kInk, {120.0f, 60.0f}, {-440.0f, 0.0f});
    game->scoreLabel = UiKit::Label("Score", top, "0", 56, kInk, {160.0f, 80.0f}, {-310.0f, 0.0f});
    UiKit::Label("LivesTitle", top, "生命", 40, kInk, {120.0f, 60.0f}, {-120.0f, 0.0f});
    game->LostFoodText = UiKit::Label("LostFood", top, "8", 56, ScenePalette::Score, {120.0f, 80.0f}, {0.0f, 0.0f});
    SceneUi::ButtonLook small = button;
    small.Size = {170.0f, 110.0f};
    SceneUi::Button("BtnSetting", top, "暂停", {420.0f, 0.0f}, ScenePalette::Blue, small,
                    Bound(game, &Game::ButtonSetting, true));
    play->SetActive(false);

    const SceneUi::Dialog menu = MakeDialog("MainPanel", canvas, look, {860.0f, 760.0f});
    UiKit::Label("Title", menu.Box, titles.Title, 100, kInk, {800.0f, 180.0f}, {0.0f, 220.0f});
    UiKit::Label("Hint", menu.Box, titles.Hint, 44, kInk, {760.0f, 220.0f}, {0.0f, 20.0f});
    SceneUi::Actions<Game>(menu.Box, game, button,
                           {{"BtnStart", "开始游戏", {0.0f, -200.0f}, ScenePalette::Orange, &Game::ButtonStartGame}});

    const SceneUi::Dialog setting = MakeDialog("SettingPanel", canvas, look, {800.0f, 1000.0f});
    UiKit::Label("Title", setting.Box, "暂停", 80, kInk, {600.0f, 140.0f}, {0.0f, 360.0f});
    game->ToggleMusic = SceneUi::LabelledToggle("MusicToggle", setting.Box, "音乐", {0.0f, 180.0f}, {}, true,
                                                [h = Engine::Handle<Game>(game)](Engine::Toggle*) {
                                                    if (Game* g = h.Get()) g->AudioControll();
                                                });
    SceneUi::Button("BtnResume", setting.Box, "继续游戏", {0.0f, 0.0f}, ScenePalette::Blue, button,
                    Bound(game, &Game::ButtonSetting, false));
    SceneUi::Button("BtnRestart", setting.Box, "重新开始", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    Bound(game, &Game::ButtonHome, true));
    SceneUi::Button("BtnHome", setting.Box, "返回首页", {0.0f, -360.0f}, ScenePalette::Green, button,
                    Bound(game, &Game::ButtonHome, false));
    setting.Panel->SetActive(false);

    const SceneUi::Dialog over = MakeDialog("OverPanel", canvas, look, {800.0f, 1000.0f});
    UiKit::Label("Title", over.Box, "游戏结束", 80, kInk, {600.0f, 140.0f}, {0.0f, 380.0f});
    UiKit::Label("ScoreTitle", over.Box, "本次得分", 48, kInk, {400.0f, 80.0f}, {0.0f, 250.0f});
    game->OverCurrentScore =
        UiKit::Label("CurrentScore", over.Box, "0", 110, ScenePalette::Score, {600.0f, 150.0f}, {0.0f, 130.0f});
    game->OverBestScore = UiKit::Label("BestScore", over.Box, "", 48, kInk, {700.0f, 90.0f}, {0.0f, -10.0f});
    SceneUi::Button("BtnRestart", over.Box, "再玩一次", {0.0f, -180.0f}, ScenePalette::Orange, button,
                    Bound(game, &Game::ButtonHome, true));
    SceneUi::Button("BtnHome", over.Box, "返回首页", {0.0f, -360.0f}, ScenePalette::Green, button,
                    Bound(game, &Game::ButtonHome, false));
    over.Panel->SetActive(false);

    game->MainPanel = menu.Panel;
    game->GamePanel = play;
    game->SettingPanel = setting.Panel;
    game->OverPanel = over.Panel;
}

}  // namespace

void FoodShoppingSceneBuilder::Build(Engine::Scene& scene) {
    const ArcadeMode mode = Game::Modes().Pick(scene.Name());
    const SceneArt art(scene);
    const float size = CameraSize();

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    cameraGo->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraGo->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(size);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = mode.Coloured ? Rgb(0x0B0F1A) : Rgb(0xFFF6E8);
    cameraGo->AddComponent<Engine::AudioListener>();

    GameObject* managers = GameObject::Create("GameManager");
    auto* game = managers->AddComponent<Game>();
    BuildWorld(art, mode.Coloured, size, game);
    BuildUi(scene, art, game);
}
