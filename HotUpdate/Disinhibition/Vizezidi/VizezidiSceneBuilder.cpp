/*
 * Sets up the drag-and-match scene in code: camera, manager with its pictures and clips,
 * background, animal, dragged piece, then the panels. The manager is made first because both
 * pieces and the buttons point to it, and its lists are filled before the background and the
 * animal take their first entries. The animal is built from two objects, a root that the game
 * moves and a picture below it that the animation moves. The manager receives handles to the
 * pieces, texts and panels, and works through these while playing.
 */
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiSceneBuilder.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiGameManager.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiMove.h"
#include "HotUpdate/Disinhibition/Vizezidi/VizezidiPlayer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/UiKit.h"

#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Manager = VizezidiGameManager;
using UiKit::Rgb;

// World units: the view is 19.2 high on the upright phone the layout is drawn for.
constexpr float kHalfHeight = 9.6f;
constexpr float kAnimalSide = 3.0f;
constexpr float kPieceSide = 2.4f;
constexpr int kAnimals = 6;
constexpr int kBackgrounds = 3;
constexpr int kClips = 3;
// One full hop, up and down again.
constexpr float kHopSeconds = 0.6f;

// Kinematic: moved by the game, never pushed, and its meeting with the other piece reports.
void AddBody(GameObject* go) {
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
}

// The hop of the hardest level: the picture bobs up and down under the wandering animal.
std::shared_ptr<Engine::AnimatorController> Hop() {
    // The picture rises 0.5 by 0.3 seconds and is back at 0.6. The first and last keys are equal,
    // so the loop repeats without a jerk.
    auto clip = Engine::AnimationClip::Create("Hop", kHopSeconds, Engine::AnimationWrapMode::Loop);
    // The path names the animal's child object, so it must stay the same as the name given to that
    // child in Build.
    clip->SetLocalPosition(
        "Body",
        {{0.0f, {0.0f, 0.0f, 0.0f}}, {kHopSeconds / 2.0f, {0.0f, 0.5f, 0.0f}}, {kHopSeconds, {0.0f, 0.0f, 0.0f}}});
    auto controller = Engine::AnimatorController::Create("Animal");
    controller->AddState("Hop", clip);
    return controller;
}

}  // namespace

void VizezidiSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    GameObject* cameraGo = CourseGameUi::MainCamera(Rgb(0x0B0F1A));
    cameraGo->GetComponent<Engine::Camera>()->SetOrthographicSize(kHalfHeight);
    cameraGo->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});

    GameObject* managers = GameObject::Create("Managers");
    auto* game = managers->AddComponent<Manager>();
    // The pictures are white because the game colours them through the renderer, and white takes
    // on the tint unchanged.
    for (int i = 0; i < kAnimals; ++i) {
        const std::string name = "Animal" + std::to_string(i);
        game->SkinList.push_back(
            SceneArt::Silhouette(art.World(name, {kAnimalSide, kAnimalSide}, Engine::Color::white)));
    }
    for (int i = 0; i < kBackgrounds; ++i)
        game->Bglist.push_back(art.World("Background" + std::to_string(i), {10.8f, 2.0f * kHalfHeight}, Rgb(0x141B2D)));
    for (int i = 0; i < kClips; ++i)
        game->audioClips.push_back(art.Sound("Match" + std::to_string(i), 660.0f + 110.0f * float(i)));

    // Needs a filled Bglist, as front() on an empty one is undefined. The low order and the
    // greater depth both keep the picture behind the pieces.
    GameObject* bg = ArcadeSprite::Create("BGImage", nullptr, game->Bglist.front(), -100);
    bg->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    game->BGImage = bg->GetComponent<Engine::SpriteRenderer>();

    GameObject* animal = GameObject::Create("VizezidiPlayer");
    animal->GetTransform()->SetPosition({0.0f, 4.0f, 0.0f});
    // Collider and body sit on the root, so they follow the glide but not the hop: what can be hit
    // stays put under the bobbing picture.
    auto* trigger = animal->AddComponent<Engine::BoxCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({kAnimalSide, kAnimalSide});
    AddBody(animal);
    // A child at the root's origin, so the hop's local positions add to the glide and the two do
    // not overwrite each other.
    GameObject* body = ArcadeSprite::Create("Body", animal->GetTransform(), game->SkinList.front(), 1);
    auto* player = animal->AddComponent<VizezidiPlayer>();
    player->sprite = body->GetComponent<Engine::SpriteRenderer>();
    player->sprite.Get()->SetColor(CourseGame::kRed);
    auto* animator = animal->AddComponent<Engine::Animator>();
    animator->SetController(Hop());
    // Off until StartPlay switches it on, at difficulty 2 and above.
    animator->SetEnabled(false);
    player->animator = animator;
    player->Instance = game;
    game->vizezidiPlayer = player;

    auto piece = SceneArt::Silhouette(art.World("MovePiece", {kPieceSide, kPieceSide}, Engine::Color::white));
    // Order 2 draws the piece over the animal, which has order 1. It gets no collider here,
    // because the manager adds one when play starts.
    GameObject* moveGo = ArcadeSprite::Create("VizezidiMove", nullptr, piece, 2);
    // Where the piece stays at difficulty 1 and above until it is dragged, since only difficulty 0
    // places the pieces at random. The animal starts 8 units higher.
    moveGo->GetTransform()->SetPosition({0.0f, -4.0f, 0.0f});
    AddBody(moveGo);
    auto* move = moveGo->AddComponent<VizezidiMove>();
    move->sprite = moveGo->GetComponent<Engine::SpriteRenderer>();
    move->sprite.Get()->SetColor(CourseGame::kBlue);
    move->Instance = game;
    game->vizezidiMove = move;

    // The chooser's callback keeps a handle and not a bare pointer, so a click that comes after
    // the manager is gone does nothing.
    const Engine::Handle<Manager> h(game);
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"维泽迪", "戴上红蓝眼镜，把下面的方块拖到小动物身上松开"},
        {.Start = UiKit::Call(game, &Manager::OnPlayBtnOnClick),
         .Pause = UiKit::Call(game, &Manager::OnSettings, true),
         .Resume = UiKit::Call(game, &Manager::OnSettings, false),
         .Restart = UiKit::Call(game, &Manager::LoadScene, false),
         .Home = UiKit::Call(game, &Manager::LoadScene, true),
         .Music = {}},
        {.StartName = "Panel_Main", .SettingsName = "Panel_Set", .OverName = "Panel_End", .OnDark = true});
    CourseGameUi::BindMusic(ui.Music, game, &Manager::Toggle_Music);
    Engine::Transform* canvas = CourseGameUi::CanvasOf(ui.Game);
    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Engine::Color::white, {120.0f, 60.0f}, {200.0f, 0.0f});
    game->TextGameTime =
        UiKit::Label("TextGameTime", ui.TopBar, "", 56, Engine::Color::white, {140.0f, 80.0f}, {330.0f, 0.0f});
    game->TextGameScore = ui.Score;
    game->TextOverScore = ui.OverScore;
    game->TextOverBest = ui.OverBest;
    // Shown by OnPlayBtnOnClick when the course leaves the difficulty open; the chosen number goes
    // to ButtonStartGame, which stores it and starts play.
    game->Panel_Select = CourseGameUi::Chooser(art, canvas, "Panel_Select",
                                               [h](int d) {
                                                   if (Manager* m = h.Get()) m->ButtonStartGame(d);
                                               },
                                               {});
    game->LeftTopLevelGroup = CourseGameUi::LevelTags(canvas);
    // After a restart the manager's Start goes straight into play and switches these panels, so
    // they have to be set by then.
    game->Panel_Main = ui.Start;
    game->Panel_Game = ui.Game;
    game->Panel_Set = ui.Settings;
    game->Panel_End = ui.Over;
}
