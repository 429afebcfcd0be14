/*
 * Assembles the whole play scene in code. One Managers object carries the audio source, the number
 * pictures and the game manager, and everything created after it is handed to the manager through
 * its public fields. The manager has to exist before the panels and the answer areas, because
 * their button callbacks are bound to it as they are made. The panels in turn have to exist before
 * the play field is filled, since the field is the game panel they return. Answer areas, smoke and
 * number pictures all start invisible or switched off.
 */
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGatheringSceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicGameManager.h"
#include "HotUpdate/Enlightenment/SymbolicGathering/SymbolicNumberAnim.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/SceneKit/SceneUi.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Transform;
using Manager = SymbolicGameManager;
using UiKit::Rgb;

// The foods a question's right side shows ("Food<i>").
constexpr int kFoods = 4;
// One clip for each index the manager lists, 0 to 6; a new sound there needs this count raised
// too.
constexpr int kClips = 7;
// With centres at -270 and 270, the two areas span -500 to -40 and 40 to 500. That leaves a gap of
// 80 in the middle, so the VS mark, 160 wide, reaches 40 into each side.
constexpr Engine::Vector2 kAreaSize{460.0f, 640.0f};
constexpr float kAreaX = 270.0f;
constexpr float kAreaY = 60.0f;
constexpr Engine::Vector2 kNumberSize{260.0f, 260.0f};

// One answer side: a button over the whole area with a fading group, faded out until the first question comes.
GameObject* AnswerArea(const Engine::Scene& scene, const std::string& name, Transform* field, float x, Manager* game,
                       int answer) {
    GameObject* go = UiKit::Rect(name, field, {0.5f, 0.5f}, kAreaSize, {x, kAreaY});
    Engine::Image* back = SceneUi::Picture(go, scene, "AnswerBox", Rgb(0xFFF4D6));
    auto* button = go->AddComponent<Engine::Button>();
    button->SetTargetGraphic(back);
    // Alpha 0 alone only hides the area, so the button is made unusable as well and an unseen side
    // cannot be tapped.
    button->SetInteractable(false);
    button->OnClick.Add(UiKit::Call(game, &Manager::BtnSelectAnswer, answer));
    go->AddComponent<Engine::CanvasGroup>()->SetAlpha(0.0f);
    return go;
}

// Centred on the same point as its answer area and switched off until the reveal needs it.
GameObject* Smoke(const Engine::Scene& scene, const std::string& name, Transform* field, float x) {
    GameObject* go = UiKit::Rect(name, field, {0.5f, 0.5f}, {420.0f, 420.0f}, {x, kAreaY});
    SceneUi::Picture(go, scene, "Smoke", Rgb(0xE0E0E0, 0.9f), false);
    go->SetActive(false);
    return go;
}

// Left without a sprite and switched off: SymbolicNumberAnim sets the picture and switches the
// object on when a value is revealed. The white tint leaves the sprite's own colours as they are.
Engine::Image* NumberImage(const std::string& name, Transform* field, float x) {
    GameObject* go = UiKit::Rect(name, field, {0.5f, 0.5f}, kNumberSize, {x, kAreaY});
    Engine::Image* image = UiKit::AddImage(go, Engine::Color::white, false);
    go->SetActive(false);
    return image;
}

// A picture of the package, or a plain stand-in of `color` when the scene has none.
std::shared_ptr<Engine::Sprite> UiOrStandIn(const SceneArt& art, const std::string& name, Engine::Color color) {
    // A missing picture still yields an entry to push, so the sprite lists keep their positions
    // and an index goes on meaning the same value.
    auto sprite = art.Ui(name);
    return sprite ? sprite : SceneArt::StandIn(name, {1.0f, 1.0f}, color);
}

}  // namespace

void SymbolicGatheringSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(Rgb(0x2E4A62));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* anim = managers->AddComponent<SymbolicNumberAnim>();
    // The push order is what SymbolicNumberAnim reads by. Value v gets one grey picture at entry v
    // and two win frames, A then B, at 2v and 2v + 1, so value 3 has its win frames at entries 6
    // and 7.
    for (int v = 0; v < SymbolicNumberAnim::kValues; ++v) {
        const std::string n = std::to_string(v);
        anim->SymbolicFailNumbers.push_back(UiOrStandIn(art, "FailNumber" + n, Rgb(0x9E9E9E)));
        anim->SymbolicWinNumbers.push_back(UiOrStandIn(art, "WinNumber" + n + "A", Rgb(0xFFC107)));
        anim->SymbolicWinNumbers.push_back(UiOrStandIn(art, "WinNumber" + n + "B", Rgb(0xFF7043)));
    }
    auto* game = managers->AddComponent<Manager>();
    game->Source = source;
    game->NumberAnim = anim;
    // Pushed in ascending order, so the index the manager plays is the number in the clip's name.
    for (int i = 0; i < kClips; ++i)
        game->Clips.push_back(art.Sound("Clip" + std::to_string(i), 440.0f + 80.0f * float(i)));
    for (int i = 0; i < kFoods; ++i) game->Foods.push_back(UiOrStandIn(art, "Food" + std::to_string(i), Rgb(0xE67E22)));

    // Pause and resume share one method, told apart by the flag, and so do restart and home. Music
    // stays empty here because its handler needs the toggle itself and is bound on the panels'
    // result just below.
    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"符号收集", "算一算左边的算式，数一数右边的食物，点一点更大的一边"},
        {.Start = UiKit::Call(game, &Manager::StartGame),
         .Pause = UiKit::Call(game, &Manager::BtnPause, true),
         .Resume = UiKit::Call(game, &Manager::BtnPause, false),
         .Restart = UiKit::Call(game, &Manager::BtnRestart, true),
         .Home = UiKit::Call(game, &Manager::BtnRestart, false),
         .Music = {}},
        {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "OverPanel", .OnDark = true});
    CourseGameUi::BindMusic(ui.Music, game, &Manager::AudioControll);
    // The game panel is the play field: it is there from the start, under the start panel.
    ui.Game->SetActive(true);
    Transform* field = ui.Game->GetTransform();

    Engine::Text* time =
        UiKit::Label("TimeText", ui.TopBar, "", 56, Engine::Color::white, {200.0f, 90.0f}, {340.0f, 0.0f});
    game->TimeText = time;

    // The answers 1 and -1 are the values of the manager's _currentAnswer for a larger left and a
    // larger right side, so a tap can be compared with it directly. Swapping them would turn every
    // right tap into a wrong one.
    GameObject* left = AnswerArea(scene, "ExpressionLeft", field, -kAreaX, game, 1);
    game->LeftExpressionText =
        UiKit::Label("LeftExpressionText", left->GetTransform(), "", 140, Rgb(0x1B2233), {420.0f, 220.0f}, {});
    GameObject* right = AnswerArea(scene, "ExpressionRight", field, kAreaX, game, -1);
    // Three columns take 3 * 120 + 2 * 14 = 388 of the 420 width. The most foods a question can
    // have, 10, fill four rows, 4 * 110 + 3 * 8 = 464 of the 600 height, so the foods stay inside
    // the area. Larger cells or a higher top value need this sum done again.
    GameObject* foods = UiKit::Rect("Foods", right->GetTransform(), {0.5f, 0.5f}, {420.0f, 600.0f}, {});
    auto* grid = foods->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize({120.0f, 110.0f});
    grid->SetSpacing({14.0f, 8.0f});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    game->FoodParent = foods->GetTransform();
    game->ExpressionLeft = left->GetComponent<Engine::Button>();
    game->ExpressionRight = right->GetComponent<Engine::Button>();
    game->ExpressionLeftGroup = left->GetComponent<Engine::CanvasGroup>();
    game->ExpressionRightGroup = right->GetComponent<Engine::CanvasGroup>();

    GameObject* vs = UiKit::Rect("VS", field, {0.5f, 0.5f}, {160.0f, 160.0f}, {0.0f, kAreaY});
    SceneUi::Picture(vs, scene, "VS", Rgb(0xFF5252), false);
    game->VS = vs;
    game->SmokeLeft = Smoke(scene, "SmokeLeft", field, -kAreaX);
    game->SmokeRight = Smoke(scene, "SmokeRight", field, kAreaX);
    // The positions follow the order of the manager's Numbers: left small, right small, left
    // large, right large. A side's large picture is therefore two entries after its small one, at
    // the same place.
    const std::array<float, 4> numberX{-kAreaX, kAreaX, -kAreaX, kAreaX};
    for (size_t i = 0; i < numberX.size(); ++i)
        game->Numbers[i] = NumberImage("Number" + std::to_string(i), field, numberX[i]);

    // Only the parent is switched off. The food picture below it stays hidden, yet its own active
    // flag is untouched, so a copy put under an active parent needs no switching on.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* food = UiKit::Rect("FoodImage", templates->GetTransform(), {0.5f, 0.5f}, {120.0f, 110.0f}, {});
    // The cell is 120 by 110, not square, so the aspect is kept to stop the foods from being
    // stretched.
    UiKit::AddImage(food, Engine::Color::white, false)->SetPreserveAspect(true);
    game->FoodImage = food;

    // The button is found by name in the top bar; without it the manager's handle stays empty. It
    // starts unusable, as the start panel is still up when the scene opens.
    if (Transform* setting = ui.TopBar->Find("BtnSetting")) {
        game->BtnSetting = setting->GetGameObject()->GetComponent<Engine::Button>();
        game->BtnSetting.Get()->SetInteractable(false);
    }
    game->ScoreText = ui.Score;
    game->OverCurrentScoreText = ui.OverScore;
    game->OverBestScoreText = ui.OverBest;
    game->MainPanel = ui.Start;
    game->SetPanel = ui.Settings;
    game->OverPanel = ui.Over;
}
