/*
 * Assembles the animal-growing game from code: a camera, the manager object, the player with its
 * flash, the sliding column of three lanes, and then the panels and buttons. Pictures and sounds
 * are asked for by name through one SceneArt. The manager ties the parts together: the world step
 * fills its skin list, current form, player and column, and the interface step reads the player
 * back from it to wire the up and down buttons. The world therefore has to be built before the
 * interface.
 */
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGMoving.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AGPlayer.h"
#include "HotUpdate/Enlightenment/AnimalGrows/AnimalGrowsGameManager.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeCamera.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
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
using Engine::Vector2;
using Manager = AnimalGrowsGameManager;
using UiKit::Rgb;

// The view shows 6 units above and below the lanes' middle, the lanes at -1.5, 0 and 1.5.
constexpr float kHalfHeight = 6.0f;
constexpr Vector2 kAnimalSize{1.2f, 1.2f};
constexpr Vector2 kMarkSize{0.5f, 0.5f};
constexpr float kMarkY = 0.25f;
constexpr int kBodyOrder = 5;
constexpr int kMarkOrder = 6;
constexpr int kFlashOrder = 7;

// One row of the growth table: Body and Mark colour the two pictures of a form, and Forms holds
// the labels from youngest to grown, which end up in the Diffent field of each form.
struct Animal {
    const char* Name;
    Color Body;
    Color Mark;
    std::array<const char*, 3> Forms;
};

// Each animal grows through three forms; their pictures are "A<animal>F<form>" and "A<animal>F<form>Mark".
const std::array<Animal, 4> kAnimals{{
    {"小鸡", Rgb(0xF7DC6F), Rgb(0xE67E22), {"鸡蛋", "小鸡", "母鸡"}},
    {"青蛙", Rgb(0x58D68D), Rgb(0x1D8348), {"蝌蚪", "小青蛙", "青蛙"}},
    {"蝴蝶", Rgb(0xAF7AC5), Rgb(0xF1C40F), {"毛毛虫", "蛹", "蝴蝶"}},
    {"小狗", Rgb(0xC49A6C), Rgb(0x6E2C00), {"小狗崽", "小狗", "大狗"}},
}};

void AddTrigger(GameObject* go, Vector2 size) {
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
}

// A kinematic body: contacts need one on a side, and the column and the player are moved by code.
void AddBody(GameObject* go) {
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
}

// An animal object: children "Body" and "Mark", the two pictures of a form.
GameObject* AnimalObject(const std::string& name, Transform* parent, const Manager::Player& form) {
    GameObject* go = GameObject::Create(name, parent);
    ArcadeSprite::Create("Body", go->GetTransform(), form.Sprites[0], kBodyOrder);
    GameObject* mark = ArcadeSprite::Create("Mark", go->GetTransform(), form.Sprites[1], kMarkOrder);
    mark->GetTransform()->SetLocalPosition({0.0f, kMarkY, 0.0f});
    return go;
}

// Turns the table into the manager's data, one Skins per animal with its three forms in growth
// order. The picture names come from the two indices, so the second animal's third form is "A1F2"
// and its mark "A1F2Mark"; reordering kAnimals changes which pictures go with which animal.
std::vector<Manager::Skins> SkinList(const SceneArt& art) {
    std::vector<Manager::Skins> skins;
    for (size_t a = 0; a < kAnimals.size(); ++a) {
        const Animal& animal = kAnimals[a];
        Manager::Skins skin{.Name = animal.Name, .Players = {}};
        for (size_t f = 0; f < animal.Forms.size(); ++f) {
            const std::string name = "A" + std::to_string(a) + "F" + std::to_string(f);
            // Each form a size bigger, so growing shows even on the stand-ins.
            const float grow = 0.7f + 0.15f * float(f);
            // With f at 0, 1 and 2, grow is 0.7, 0.85 and 1.0, which makes bodies 0.84, 1.02 and
            // 1.2 units wide. The body has to come first and the mark second, as AnimalObject
            // reads them by index.
            skin.Players.push_back({.Diffent = animal.Forms[f],
                                    .Sprites = {art.World(name, kAnimalSize * grow, animal.Body),
                                                art.World(name + "Mark", kMarkSize * grow, animal.Mark)}});
        }
        skins.push_back(std::move(skin));
    }
    return skins;
}

void BuildWorld(const SceneArt& art, Manager* game) {
    game->SkinList = SkinList(art);
    game->PlayerData = game->SkinList[0].Players[0];

    GameObject* player = AnimalObject("Player", nullptr, game->PlayerData);
    GameObject* flash = ArcadeSprite::Create("Flash", player->GetTransform(),
                                             art.World("Flash", {2.0f, 2.0f}, Rgb(0xFFF59D, 0.8f)), kFlashOrder);
    flash->SetActive(false);
    // 0.96 units a side, whatever form is drawn. With lanes 1.5 apart, 0.54 units stay free
    // between neighbouring boxes, so a player standing in one lane does not touch the next.
    AddTrigger(player, kAnimalSize * 0.8f);
    AddBody(player);
    auto* source = player->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* agPlayer = player->AddComponent<AGPlayer>();
    agPlayer->SoundSource = source;
    agPlayer->ClipChick = art.Sound("Chick", 988.0f);
    agPlayer->ClipError = art.Sound("Error", 196.0f, 0.3f);
    // BuildUi finds the AGPlayer through this handle, so it must be set before the buttons are
    // made.
    game->PlayeObj = player;

    GameObject* column = GameObject::Create("Column");
    // One body on the parent serves the whole column: the lanes below are its children and get
    // trigger boxes alone.
    AddBody(column);
    auto* moving = column->AddComponent<AGMoving>();
    moving->Speed = Manager::kColumnSpeed;
    for (int i = 0; i < 3; ++i) {
        GameObject* lane = AnimalObject("Lane" + std::to_string(i), column->GetTransform(), game->PlayerData);
        // i - 1 runs over -1, 0 and 1, so Lane0 is the lowest, Lane1 lies at the column's own
        // height and Lane2 is the highest.
        lane->GetTransform()->SetLocalPosition({0.0f, AGPlayer::kLane * float(i - 1), 0.0f});
        AddTrigger(lane, kAnimalSize * 0.8f);
    }
    // Off the view until the first game puts it beyond the right edge.
    column->GetTransform()->SetPosition({1000.0f, 0.0f, 0.0f});
    game->MovingObj = moving;
}

// Start and restart both lead to GameStart. Music stays empty among the callbacks, as its toggle
// comes back with the built panels and is bound right after.
void BuildUi(const SceneArt& art, Manager* game) {
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"动物成长记", "按上下按钮换跑道，遇到和自己一样的动物得分，不一样的扣分"},
        {.Start = UiKit::Call(game, &Manager::GameStart),
         .Pause = UiKit::Call(game, &Manager::GameSet),
         .Resume = UiKit::Call(game, &Manager::GameContinue),
         .Restart = UiKit::Call(game, &Manager::GameStart),
         .Home = UiKit::Call(game, &Manager::GameBackHome),
         .Music = {}},
        {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "GameOverPanel", .OnDark = true});
    CourseGameUi::BindMusic(ui.Music, game, &Manager::ToggleMusic);
    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Color::white, {120.0f, 60.0f}, {-80.0f, 0.0f});
    game->TextTime = UiKit::Label("Time", ui.TopBar, std::to_string(int(Manager::kPlaySeconds)), 56, Color::white,
                                  {160.0f, 80.0f}, {60.0f, 0.0f});

    SceneUi::ButtonLook look{.Size = {260.0f, 180.0f}, .Sprite = art.Ui("ButtonBox")};
    auto* player = game->PlayeObj.Get()->GetComponent<AGPlayer>();
    // The two buttons share MoveUPDown and differ in the flag: true for up, false for down.
    SceneUi::Button("BtnUp", ui.Game->GetTransform(), "上", {-220.0f, -760.0f}, ScenePalette::Blue, look,
                    UiKit::Call(player, &AGPlayer::MoveUPDown, true));
    SceneUi::Button("BtnDown", ui.Game->GetTransform(), "下", {220.0f, -760.0f}, ScenePalette::Blue, look,
                    UiKit::Call(player, &AGPlayer::MoveUPDown, false));

    CourseGameUi::BindScorePanels(ui, game);
}

}  // namespace

void AnimalGrowsSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    ArcadeCamera::Make(kHalfHeight, Rgb(0x1B2A3A));
    GameObject* managers = GameObject::Create("GameManager");
    auto* game = managers->AddComponent<Manager>();
    BuildWorld(art, game);
    BuildUi(art, game);
}
