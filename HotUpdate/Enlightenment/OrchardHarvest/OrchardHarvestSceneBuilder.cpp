/*
 * Builds the orchard harvest scene in code: the manager with its sounds and fruit list, the
 * panels, the basket, the progress display and the fruit template. The manager comes first because
 * the start and guide buttons are bound to its methods, and its handles are filled as the objects
 * appear. At run time the manager copies the template into the game panel, where the fruit's
 * trigger meets the basket's collider.
 */
#include "HotUpdate/Enlightenment/OrchardHarvest/OrchardHarvestSceneBuilder.h"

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
#include "HotUpdate/Enlightenment/OrchardHarvest/OHBasket.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHGameManager.h"
#include "HotUpdate/Enlightenment/OrchardHarvest/OHItem.h"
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
using Manager = OHGameManager;
using UiKit::Rgb;

// One row of the fruit table. Name does double duty: it is the base of the asset names, and
// GetFruitTypeByName must know it, or the fruit would count as an apple.
struct FruitLook {
    const char* Name;    // as the game knows it
    const char* Spoken;  // the name picture's text
    uint32_t Color;      // the stand-in's colour without a package
    float Hz;            // the spoken name's stand-in tone
};
// Each fruit has its pictures "<Name>", "<Name>Name" and its spoken name "Say<Name>".
const std::array<FruitLook, 6> kFruits{{{"Apple", "苹果", 0xE53935, 440.0f},
                                        {"Banana", "香蕉", 0xFDD835, 494.0f},
                                        {"Grape", "葡萄", 0x8E24AA, 523.0f},
                                        {"Orange", "橙子", 0xFB8C00, 587.0f},
                                        {"Peach", "桃子", 0xF48FB1, 659.0f},
                                        {"Watermelon", "西瓜", 0x43A047, 698.0f}}};

constexpr Engine::Vector2 kFruitSize{140.0f, 140.0f};
constexpr Engine::Vector2 kBasketSize{280.0f, 180.0f};

std::shared_ptr<Engine::Sprite> UiOrStandIn(const SceneArt& art, const std::string& name, Engine::Vector2 size,
                                            Color color) {
    auto sprite = art.Ui(name);
    return sprite ? sprite : SceneArt::StandIn(name, size / SceneArt::kStandInPixelsPerUnit, color);
}

GameObject* FruitTemplate(Transform* parent) {
    GameObject* go = UiKit::Rect("Fruit", parent, {0.5f, 0.5f}, kFruitSize, {});
    UiKit::AddImage(go, Color::white, false);
    go->AddComponent<OHItem>();
    auto* trigger = go->AddComponent<Engine::BoxCollider2D>();
    // The trigger is smaller than the picture, 112 by 112 inside 140 by 140, so a fruit has to
    // overlap the basket visibly before it counts as caught.
    trigger->SetSize(kFruitSize * 0.8f);
    trigger->SetIsTrigger(true);
    // Kinematic, so gravity leaves the fruit alone and OHItem sets its speed by moving the
    // transform.
    go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    return go;
}

}  // namespace

void OrchardHarvestSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    CourseGameUi::MainCamera(Rgb(0x9CCC65));

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    // The source has no clip of its own to start with the scene; the manager plays its sounds as
    // one-shots.
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->GameAudioSource = source;
    game->CollectClip = art.Sound("Collect", 880.0f, 0.2f);
    game->WrongClip = art.Sound("Wrong", 180.0f, 0.3f);
    game->GameOverClip = art.Sound("GameOver", 220.0f, 0.6f);
    for (const FruitLook& look : kFruits) {
        const std::string name = look.Name;
        game->fruits.push_back({name, UiOrStandIn(art, name, kFruitSize, Rgb(look.Color)),
                                art.Sound("Say" + name, look.Hz, 0.5f),
                                UiOrStandIn(art, name + "Name", {420.0f, 200.0f}, Rgb(0xFFFFFF))});
    }

    const ArcadePanels::Built ui = CourseGameUi::SkeletonPanels(art, {"果园丰收", "左右移动篮子，接住篮子上写着的水果"},
                                                                game, &Manager::StartBtnOnClick);
    // The orchard is the game panel's own picture, so fruits put first among its children still show over it.
    SceneUi::Picture(ui.Game, scene, "Orchard", Rgb(0xAED581), false);
    Transform* field = ui.Game->GetTransform();

    // The 3 repeats OHGameManager::kLives, so the two have to change together.
    game->HealthText = CourseGameUi::LivesLabel(ui.TopBar, 3);

    // The row hangs from the top edge. Inside it the icon covers -275 to -125 and the progress bar
    // -70 to 250, both within the row's half width of 300.
    GameObject* asked = UiKit::Rect("Asked", field, {0.5f, 1.0f}, {600.0f, 200.0f}, {0.0f, -270.0f});
    GameObject* icon = UiKit::Rect("FruitIcon", asked->GetTransform(), {0.5f, 0.5f}, {150.0f, 150.0f}, {-200.0f, 0.0f});
    game->FruitIcon = UiKit::AddImage(icon, Color::white, false);
    game->FruitIcon.Get()->SetPreserveAspect(true);
    GameObject* bar = UiKit::Rect("Progress", asked->GetTransform(), {0.5f, 0.5f}, {320.0f, 44.0f}, {90.0f, 0.0f});
    UiKit::AddImage(bar, Rgb(0x33691E, 0.6f), false);
    GameObject* fill = UiKit::Stretched("ProgressFill", bar->GetTransform());
    Engine::Image* fillImage = UiKit::AddImage(fill, Rgb(0xFFCA28), false);
    // A filled image shows the share set by SetFillAmount, so UpdateTexts can drive it directly:
    // one catch of four gives 0.25.
    fillImage->SetType(Engine::ImageType::Filled);
    fillImage->SetFillMethod(Engine::FillMethod::Horizontal);
    fillImage->SetFillAmount(0.0f);
    game->ProgressFill = fillImage;

    // Anchored to the bottom centre. The object name matters beyond the picture, since OHItem
    // looks for "Basket" in it to tell a catch.
    GameObject* basket = UiKit::Rect("Basket", field, {0.5f, 0.0f}, kBasketSize, {0.0f, 220.0f});
    SceneUi::Picture(basket, scene, "Basket", Rgb(0x8D6E63), false);
    // A plain collider as large as the picture; the trigger and the body are on the fruit's side.
    basket->AddComponent<Engine::BoxCollider2D>()->SetSize(kBasketSize);
    auto* basketControl = basket->AddComponent<OHBasket>();
    // AskForFruit writes the fruit's name here through SetLabel.
    basketControl->wordLabelText =
        UiKit::Label("WordLabel", basket->GetTransform(), "", 48, Color::white, {260.0f, 80.0f}, {0.0f, -20.0f});
    game->Basket = basketControl;

    GameObject* name = UiKit::Rect("FruitName", field, {0.5f, 0.5f}, {420.0f, 200.0f}, {0.0f, 100.0f});
    game->FruitNameDisplayImage = UiKit::AddImage(name, Color::white, false);
    // Hidden until a round is completed; BeginCompletion shows it and AskForFruit hides it again.
    name->SetActive(false);

    GameObject* guide = CourseGameUi::GuidePanel(art, ui.Game, "GuidePanel",
                                                 "按住屏幕左右移动篮子，\n只接篮子上写着的水果，\n接错三次游戏结束",
                                                 UiKit::Call(game, &Manager::StartGame));

    // The inactive parent keeps the template from being drawn or updated, while the template's own
    // active flag stays on. Copies are put under the game panel instead, so they come alive there.
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    game->FruitTemplate = FruitTemplate(templates->GetTransform());

    // These handles must be set before play starts: the manager writes scores through the text
    // handles, switches the panels, and uses GamePanel as the parent and the measure for new
    // fruits.
    game->ScoreText = ui.Score;
    game->EndScoreText = ui.OverScore;
    game->EndHistoryScoreText = ui.OverBest;
    game->MainPanel = ui.Start;
    game->GamePanel = ui.Game;
    game->SetPanel = ui.Settings;
    game->OverPanel = ui.Over;
    game->GuidePanel = guide;
}
