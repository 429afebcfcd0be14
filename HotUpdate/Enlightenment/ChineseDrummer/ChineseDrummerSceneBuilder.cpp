/*
 * Builds the drummer's scene in code and hands its parts to one DrummerGameManager. The camera,
 * the sound source and the manager come first, because the panel buttons and the drum's button are
 * bound to the manager's methods as they are made. The panels follow, and their game panel becomes
 * the parent of the drum, the drummer and the bubbles' container. One bubble is built under an
 * inactive root as the pattern that the manager copies for each spawn. The last lines pass labels
 * and panels to the manager, which reaches them through handles during play.
 */
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerSceneBuilder.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "Scripts/View/SceneKit/SceneArt.h"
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
using Manager = DrummerGameManager;
using UiKit::Rgb;

// The words a bubble carries; each has its own clip ("Word<i>").
const std::array<const char*, 8> kWords{"山", "水", "日", "月", "火", "木", "人", "口"};
// Sprite names run from "Note0" to "Note2"; a larger count asks the art for further names in the
// same pattern.
constexpr int kNotes = 3;

// Wires one bubble whose _drum is its own picture, the part that vanishes on a hit, while Target
// is the real drum it glides to. The label hangs under the picture, so hiding the picture hides
// the word too; the note hangs under the separate effect object, so it can show after that.
GameObject* BubbleTemplate(const SceneArt& art, const Engine::Scene& scene, Transform* parent, Transform* drum) {
    GameObject* go = UiKit::Rect("Character", parent, {0.5f, 0.5f}, {180.0f, 180.0f}, {});
    auto* bubble = go->AddComponent<DrummerCharacter>();
    GameObject* picture = UiKit::Stretched("Bubble", go->GetTransform());
    SceneUi::Picture(picture, scene, "Bubble", Rgb(0x8FD3FF, 0.85f), false);
    bubble->CharacterText = UiKit::Label("Text", picture->GetTransform(), "", 72, Rgb(0x1B2233), {160.0f, 120.0f}, {});
    GameObject* effect = UiKit::Stretched("Effect", go->GetTransform());
    // Off until PlayEffect turns it on, so a gliding bubble shows no note.
    effect->SetActive(false);
    GameObject* note = UiKit::Rect("Note", effect->GetTransform(), {0.5f, 0.5f}, {120.0f, 120.0f}, {});
    bubble->_note = UiKit::AddImage(note, Color::white, false);
    for (int i = 0; i < kNotes; ++i) {
        const std::string name = "Note" + std::to_string(i);
        auto sprite = art.Ui(name);
        bubble->NoteSprites.push_back(sprite ? sprite : SceneArt::StandIn(name, {1.0f, 1.0f}, Rgb(0xFFD54F)));
    }
    bubble->_drum = picture;
    bubble->_effect = effect;
    bubble->Target = drum;
    return go;
}

}  // namespace

void ChineseDrummerSceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);

    GameObject* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    auto* camera = cameraGo->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Rgb(0x2B1B12);
    cameraGo->AddComponent<Engine::AudioListener>();

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->Source = source;
    game->HitClip = art.Sound("Hit", 140.0f, 0.15f);
    game->MissClip = art.Sound("Miss", 220.0f, 0.3f);
    // The index ties a word to its clip: 山 gets "Word0" with 520, 口 gets "Word7" with 940.
    // Reordering kWords therefore means renaming the clips as well.
    for (size_t i = 0; i < kWords.size(); ++i) {
        game->TextData.TextDatas.push_back(
            {kWords[i], art.Sound("Word" + std::to_string(i), 520.0f + 60.0f * float(i), 0.4f)});
    }

    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"小鼓手", "气泡落到鼓上时敲鼓，读出上面的字"},
        {.Start = UiKit::Call(game, &Manager::StartGame),
         .Pause = UiKit::Call(game, &Manager::BtnPause, true),
         .Resume = UiKit::Call(game, &Manager::BtnPause, false),
         .Restart = UiKit::Call(game, &Manager::BtnRestart, true),
         .Home = UiKit::Call(game, &Manager::BtnRestart, false),
         .Music = {}},
        {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "OverPanel", .OnDark = true});
    // The Music entry above stays empty; the toggle is bound here, to a method that receives the
    // toggle itself instead of a fixed argument.
    CourseGameUi::BindMusic(ui.Music, game, &Manager::AudioControll);
    // The game panel is the play field: it is there from the start, under the start panel.
    ui.Game->SetActive(true);
    Transform* field = ui.Game->GetTransform();

    // With a centred pivot the drum covers y -670 to -370 of the field. A bubble aims kRise, 100,
    // above the drum's centre, less than the half height of 150, so at a scale of 1 it is over the
    // drum before it arrives.
    GameObject* drum = UiKit::Rect("Drum", field, {0.5f, 0.5f}, {420.0f, 300.0f}, {0.0f, -520.0f});
    Engine::Image* drumImage = SceneUi::Picture(drum, scene, "Drum", Rgb(0xC0392B));
    drum->AddComponent<Engine::Button>()->SetTargetGraphic(drumImage);
    drum->GetComponent<Engine::Button>()->OnClick.Add(UiKit::Call(game, &Manager::HitDrum));
    game->Drum = UiKit::RectOf(drum);

    GameObject* player = UiKit::Rect("PlayerImage", field, {0.5f, 0.5f}, {260.0f, 320.0f}, {-360.0f, -420.0f});
    game->PlayerImage = SceneUi::Picture(player, scene, "Drummer", Rgb(0xF5CBA7), false);
    game->PlayerSpriteNormal = art.Ui("Drummer");
    game->PlayerSpriteHit = art.Ui("DrummerHit");

    GameObject* parent = UiKit::Rect("CharacterParent", field, {0.5f, 0.5f}, {1080.0f, 1200.0f}, {0.0f, 0.0f});
    game->CharacterParent = parent->GetTransform();
    GameObject* templates = GameObject::Create("Templates");
    // The inactive root keeps the pattern from showing or updating; the copies are made under
    // CharacterParent instead.
    templates->SetActive(false);
    game->Character = BubbleTemplate(art, scene, templates->GetTransform(), drum->GetTransform());

    // Icons stand at x 100, 180 and 260. Their order in Lifes matters: RemoveCharacter hides the
    // entry at the reduced life count, so the icon at 260 goes first.
    for (int i = 0; i < Manager::kLives; ++i) {
        GameObject* life = UiKit::Rect("Life" + std::to_string(i), ui.TopBar, {0.5f, 0.5f}, {64.0f, 64.0f},
                                       {100.0f + 80.0f * float(i), 0.0f});
        SceneUi::Picture(life, scene, "Life", Rgb(0xE74C3C), false);
        game->Lifes.emplace_back(life);
    }

    game->GameScoreText = ui.Score;
    game->OverScoreText = ui.OverScore;
    game->OverBestScoreText = ui.OverBest;
    game->MainPanel = ui.Start;
    game->SetPanel = ui.Settings;
    game->OverPanel = ui.Over;
}
