/*
 * Builds the eye challenge's objects in code and connects them by filling the manager's public
 * fields. The manager comes first because the panels' buttons are bound to its methods; the panels
 * then supply the objects that the board, the dropdown and the labels hang from. One inactive cell
 * template, with its animator and frames, is handed to both grids' pools as the source of their
 * cells. No board is dealt here: the manager takes cells from the pools and sizes them when a game
 * starts.
 */
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallengeSceneBuilder.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Grid.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Manager.h"
#include "HotUpdate/Disinhibition/EyeChallenge/EyeChallenge_Pool.h"
#include "HotUpdate/Enlightenment/ScreenCommon/ScreenLayout.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/ScenePalette.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;
using Manager = EyeChallenge_Manager;
using UiKit::Rgb;

// The manager's LayOut divides this rectangle into square cells. With 4 columns the width gives
// (500 - 3 * 12) / 4 = 116 a side, with 5 columns (500 - 4 * 12) / 5 = 90.4.
constexpr Vector2 kGridSize{500.0f, 700.0f};
constexpr float kGridSpacing = 12.0f;

// Three picture sets of six white cut-outs each; the game tints every one pure red or green.
const std::array<const char*, 3> kSets{"Shape", "Arrow", "Letter"};
// Pictures are looked up as the set's name plus an index from 0, so "Shape" needs "Shape0" to
// "Shape5".
constexpr int kPicturesPerSet = 6;

// The manager reads gridX as rows and gridY as columns, so "3×4" is 3 rows of 4 cells. The order
// matters too: the dropdown's value is used as an index into this list.
const std::vector<GridConfig> kGrids{{"3×4", 3, 4}, {"4×4", 4, 4}, {"4×5", 4, 5}};

std::vector<std::shared_ptr<Engine::Sprite>> PictureSet(const SceneArt& art, const std::string& set) {
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (int i = 0; i < kPicturesPerSet; ++i) {
        const std::string name = set + std::to_string(i);
        auto sprite = art.Ui(name);
        sprites.push_back(sprite ? SceneArt::Silhouette(sprite) : SceneArt::StandIn(name, {1.0f, 1.0f}, Color::white));
    }
    return sprites;
}

// The order is a contract with the manager, which picks clips by index: 5 right ones at 0-4, 4
// wrong ones at 5-8 and 5 end ones at 9-13, together its kClipCount of 14. Adding a clip to one
// group shifts the groups after it, and the ranges given to PlayClip must move with them.
std::vector<std::shared_ptr<Engine::AudioClip>> Clips(const SceneArt& art) {
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (int i = 0; i < 5; ++i) clips.push_back(art.Sound("Right" + std::to_string(i), 880.0f + 110.0f * float(i)));
    for (int i = 0; i < 4; ++i) clips.push_back(art.Sound("Wrong" + std::to_string(i), 220.0f + 20.0f * float(i)));
    for (int i = 0; i < 5; ++i) clips.push_back(art.Sound("End" + std::to_string(i), 520.0f + 40.0f * float(i), 0.5f));
    return clips;
}

// Blinks by showing and hiding, never by colour: the picture's red or green stays exactly as dealt.
std::shared_ptr<Engine::AnimatorController> CellAnimations() {
    // Clips address children by name, so "Skin", "FrameGreen" and "FrameRed" must match the names
    // given in CellTemplate. Idle switches the picture on because the blink may be left during its
    // hidden half.
    auto idle = Engine::AnimationClip::Create("Idle", 1.0f, Engine::AnimationWrapMode::Loop);
    idle->SetActive("Skin", {{0.0f, true}});
    auto icon = Engine::AnimationClip::Create("IconBlink", 1.0f, Engine::AnimationWrapMode::Loop);
    // Shown for the first half of each second and hidden for the second half.
    icon->SetActive("Skin", {{0.0f, true}, {0.5f, false}});
    auto green = Engine::AnimationClip::Create("GreenBlink", 0.6f);
    // An answer can interrupt the picture's blink while it is hidden, so both answer clips show it
    // again.
    green->SetActive("Skin", {{0.0f, true}});
    green->SetActive("FrameGreen", {{0.0f, true}, {0.2f, false}, {0.4f, true}});
    // The event name is matched as text in EyeChallenge_Grid::OnAnimationEvent; a name it does not
    // know is not handled there, and the animator would then be left running.
    green->AddEvent({.time = 0.6f, .functionName = "GreenBlinkEnd"});
    auto red = Engine::AnimationClip::Create("RedBlink", 0.6f);
    red->SetActive("Skin", {{0.0f, true}});
    red->SetActive("FrameRed", {{0.0f, true}, {0.2f, false}, {0.4f, true}});
    red->AddEvent({.time = 0.6f, .functionName = "BlinkEnd"});

    auto controller = Engine::AnimatorController::Create("EyeChallengeCell");
    // Parameter names come from the cell's constants because the cell sets them by the same names.
    controller->AddBool(EyeChallenge_Grid::kIconBlink, false);
    controller->AddTrigger(EyeChallenge_Grid::kGreenBlink);
    controller->AddTrigger(EyeChallenge_Grid::kBlink);
    controller->AddState("Idle", idle);
    controller->AddState("IconBlink", icon);
    controller->AddState("GreenBlink", green);
    controller->AddState("RedBlink", red);
    using Mode = Engine::AnimatorConditionMode;
    // The bool works as a switch: set, it moves Idle to IconBlink; cleared, it moves IconBlink
    // back to Idle.
    Engine::AnimatorTransition on;
    on.conditions.push_back({Mode::If, EyeChallenge_Grid::kIconBlink, 0.0f});
    controller->AddTransition("Idle", "IconBlink", on);
    Engine::AnimatorTransition off;
    off.conditions.push_back({Mode::IfNot, EyeChallenge_Grid::kIconBlink, 0.0f});
    controller->AddTransition("IconBlink", "Idle", off);
    Engine::AnimatorTransition toGreen;
    toGreen.conditions.push_back({Mode::If, EyeChallenge_Grid::kGreenBlink, 0.0f});
    // Starting from any state lets an answer play whether the cell is idle or blinking, without a
    // transition from each.
    controller->AddAnyStateTransition("GreenBlink", toGreen);
    Engine::AnimatorTransition toRed;
    toRed.conditions.push_back({Mode::If, EyeChallenge_Grid::kBlink, 0.0f});
    controller->AddAnyStateTransition("RedBlink", toRed);
    Engine::AnimatorTransition back;
    // RedBlink leaves by time, not by a condition. On a blinking cell the bool is still set, so
    // Idle passes straight on to IconBlink. GreenBlink gets no way back because its end event
    // disables the animator.
    back.hasExitTime = true;
    controller->AddTransition("RedBlink", "Idle", back);
    return controller;
}

// Makes the one cell that the pools copy. The handles filled at the end point to the template's
// own children, and EyeChallenge_Grid::OnCloned redirects them in each copy.
GameObject* CellTemplate(const Engine::Scene& scene, Transform* parent) {
    GameObject* cell = UiKit::Rect("Cell", parent, {0.5f, 0.5f}, {100.0f, 100.0f}, {});
    auto* grid = cell->AddComponent<EyeChallenge_Grid>();
    Engine::Image* back = SceneUi::Picture(cell, scene, "CellBack", Color::white);
    back->SetColor(Color::white);
    // The button must sit on the same object as the back image, since the cell finds its button
    // through Item.
    cell->AddComponent<Engine::Button>()->SetTargetGraphic(back);
    GameObject* skin = UiKit::Stretched("Skin", cell->GetTransform());
    // The picture stays 24 units smaller than the cell on each axis, whatever size the layout
    // gives the cell, which leaves room for the frames around it.
    UiKit::RectOf(skin)->SetSizeDelta({-24.0f, -24.0f});
    auto* picture = UiKit::AddImage(skin, Color::white, false);
    picture->SetPreserveAspect(true);
    GameObject* green = UiKit::Stretched("FrameGreen", cell->GetTransform());
    SceneUi::Picture(green, scene, "FrameGreen", Rgb(0x2ECC71, 0.5f), false);
    green->SetActive(false);
    GameObject* red = UiKit::Stretched("FrameRed", cell->GetTransform());
    SceneUi::Picture(red, scene, "FrameRed", Rgb(0xE74C3C, 0.5f), false);
    red->SetActive(false);
    auto* animator = cell->AddComponent<Engine::Animator>();
    animator->SetController(CellAnimations());

    grid->Item = back;
    grid->_skin = picture;
    grid->Frame_green = green;
    grid->Frame_red = red;
    grid->Ani = animator;
    return cell;
}

// Puts the layout group and the pool on one object, so the pool is returned and the layout goes
// out through the reference. Column count and cell size are left to the manager's LayOut, as they
// depend on the chosen grid.
EyeChallenge_Pool* Grid(const std::string& name, Transform* board, float x, GameObject* cell,
                        Engine::Handle<Engine::GridLayoutGroup>& layout) {
    GameObject* go = UiKit::Rect(name, board, {0.5f, 0.5f}, kGridSize, {x, -120.0f});
    auto* group = go->AddComponent<Engine::GridLayoutGroup>();
    group->SetSpacing({kGridSpacing, kGridSpacing});
    group->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout = group;
    auto* pool = go->AddComponent<EyeChallenge_Pool>();
    pool->Item = cell;
    return pool;
}

}  // namespace

void EyeChallengeSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);

    CourseGameUi::MainCamera(Rgb(0x0B0F1A));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    // These fields have to be filled before the manager's Start, which checks the picture sets,
    // grid sizes and clips.
    game->audioSource = source;
    game->Clips = Clips(art);
    game->sprites1 = PictureSet(art, kSets[0]);
    game->sprites2 = PictureSet(art, kSets[1]);
    game->sprites3 = PictureSet(art, kSets[2]);
    game->gridConfigs = kGrids;

    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"眼力大挑战", "戴上红绿眼镜，找出两边相同的图案"},
        {.Start = UiKit::Call(game, &Manager::OnPlayBtnOnClick),
         .Pause = UiKit::Call(game, &Manager::OnSettingBtnOnClick),
         .Resume = UiKit::Call(game, &Manager::OnContinueBtnOnClick),
         .Restart = UiKit::Call(game, &Manager::OnRestartBtnOnClick),
         .Home = UiKit::Call(game, &Manager::OnHomeBtnOnClick),
         .Music =
             [g = Engine::Handle<Manager>(game)] {
                 // The toggle is read at the time of the call because MusicToggle is assigned only
                 // after the panels are built. The handle yields null once the manager is gone,
                 // and the call is then skipped.
                 if (Manager* m = g.Get()) m->Toggle_Music(m->MusicToggle.Get());
             }},
        {.StartName = "MenuPanel", .SettingsName = "SetPanel", .OverName = "GameOverPanel", .OnDark = true});
    Transform* canvas = CourseGameUi::CanvasOf(ui.Game);

    // On means mute here, so the toggle starts off while the sound plays.
    ui.Music->SetIsOnWithoutNotify(false);
    game->MusicToggle = ui.Music;

    Transform* startBox = ui.Start->GetTransform()->Find("Box");
    std::vector<std::string> gridNames;
    for (const GridConfig& config : kGrids) gridNames.push_back(config.gridName);
    game->DropdownGird =
        ScreenLayout::Dropdown("DropdownGird", startBox, gridNames, {360.0f, 64.0f}, {0.0f, -80.0f}, 40);

    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Color::white, {120.0f, 60.0f}, {-80.0f, 0.0f});
    game->TimeText = UiKit::Label("Time", ui.TopBar, "0", 56, Color::white, {160.0f, 80.0f}, {60.0f, 0.0f});
    game->ScoreText = ui.Score;
    game->GameOverScoreText = ui.OverScore;
    game->BestScoreText = ui.OverBest;

    GameObject* board = UiKit::Stretched("Game", ui.Game->GetTransform());
    // The inactive parent keeps the template itself out of view while the pools use it as their
    // source.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* cell = CellTemplate(scene, templates->GetTransform());
    // Centres at -270 and 270 with a width of 500 put the inner edges at -20 and 20, a gap of 40
    // between the grids.
    game->list1Parent = Grid("Grid1", board->GetTransform(), -270.0f, cell, game->list1Layout);
    game->list2Parent = Grid("Grid2", board->GetTransform(), 270.0f, cell, game->list2Layout);

    game->DiffPanel = CourseGameUi::Chooser(
        art, canvas, "DiffPanel",
        [g = Engine::Handle<Manager>(game)](int d) {
            // The chooser's number goes to StartGame as the difficulty, which is also the index
            // into the manager's levels.
            if (Manager* m = g.Get()) m->StartGame(d);
        },
        UiKit::Call(game, &Manager::OnBackBtnOnClick));
    game->LeftTopLevelGroup = CourseGameUi::LevelTags(canvas);

    // The board is a child of the game panel, so it is visible only while both Game and GamePanel
    // are active.
    game->MenuPanel = ui.Start;
    game->Game = board;
    game->GamePanel = ui.Game;
    game->SetPanel = ui.Settings;
    game->GameOverPanel = ui.Over;
}
