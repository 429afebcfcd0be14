/*
 * Sets up the snowflake game's scene in code and joins its objects by pointer. The manager comes
 * first, because the centre, the snowflakes and the buttons are each given a pointer to it; the
 * centre follows, because each snowflake also needs the centre. Snowflakes and centre halves start
 * without a picture: the pictures go into the manager's SnowSprites, and the renderers they can be
 * shown on are handed over beside them. The panels come last, with their buttons calling methods
 * of the manager.
 */
#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactorySceneBuilder.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGameUi.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFCenterItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePanels.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSprite.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Manager = SFGameManager;
using UiKit::Rgb;

// World units: the view is 19.2 high on the upright phone the layout is drawn for.
constexpr float kHalfHeight = 9.6f;
constexpr float kItemSide = 1.6f;
constexpr float kCentreSide = 3.2f;
// Columns are 2.6 apart, so snowflakes 1.6 wide leave a gap of 1.0 between them.
constexpr std::array<float, 4> kColumns{-3.9f, -1.3f, 1.3f, 3.9f};
// Two rows above the centre for snowflakes 0-7, two below for 8-15.
constexpr std::array<float, 4> kRows{6.4f, 3.9f, -3.9f, -6.4f};
// Above the centre's halves (1) and its frame (0), so a snowflake brought to the middle is drawn
// over both.
constexpr int kItemOrder = 2;
constexpr int kCentreOrder = 1;

// Expects i from 0 to 15: the remainder by 4 picks the column and the quotient the row, so 6 lands
// at x 1.3, y 3.9. From 16 on the row index would run past kRows.
GameObject* Snowflake(int i, Manager* game) {
    GameObject* go = ArcadeSprite::Create("SFMoveItem" + std::to_string(i), nullptr, nullptr, kItemOrder);
    go->GetTransform()->SetPosition({kColumns[size_t(i % 4)], kRows[size_t(i / 4)], 0.0f});
    auto* box = go->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({kItemSide, kItemSide});
    // A body of its own, so its meeting with the centre's trigger reports; it is moved by hand, never pushed.
    auto* body = go->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.0f);
    auto* item = go->AddComponent<SFMoveItem>();
    item->Sprite = go->GetComponent<Engine::SpriteRenderer>();
    item->Manager = game;
    return go;
}

}  // namespace

void SnowflakeFactorySceneBuilder::Build(Engine::Scene& scene) {
    const SceneArt art(scene);
    GameObject* cameraGo = CourseGameUi::MainCamera(Rgb(0x0B0F1A));
    cameraGo->GetComponent<Engine::Camera>()->SetOrthographicSize(kHalfHeight);
    cameraGo->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});

    GameObject* managers = GameObject::Create("Managers");
    auto* source = managers->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    auto* game = managers->AddComponent<Manager>();
    game->SoundSource = source;
    game->ClipRight = art.Sound("Right", 880.0f);
    game->ClipWin = art.Sound("Win", 1175.0f, 0.4f);
    game->ClipWrong = art.Sound("Wrong", 220.0f, 0.3f);
    // Picture i is stored at index i, so the order of this loop fixes which number stands for
    // which picture.
    for (int i = 0; i < Manager::kItems; ++i) {
        const std::string name = "Snow" + std::to_string(i);
        game->SnowSprites.push_back(
            SceneArt::Silhouette(art.World(name, {kItemSide, kItemSide}, Engine::Color::white)));
    }

    GameObject* centre = GameObject::Create("CenterItem");
    auto* box = centre->AddComponent<Engine::BoxCollider2D>();
    // The centre is the trigger of each pair; the snowflakes bring the bodies.
    box->SetIsTrigger(true);
    box->SetSize({kCentreSide, kCentreSide});
    auto* centreItem = centre->AddComponent<SFCenterItem>();
    centreItem->Manager = game;
    // The frame is 3.6 wide, showing 0.2 on each side of the 3.2 trigger area.
    const auto frame = art.World("Centre", {kCentreSide + 0.4f, kCentreSide + 0.4f}, Rgb(0x2B3245));
    ArcadeSprite::Create("Frame", centre->GetTransform(), frame, 0);
    for (const bool top : {true, false}) {
        GameObject* half =
            ArcadeSprite::Create(top ? "TopSprite" : "DownSprite", centre->GetTransform(), nullptr, kCentreOrder);
        // A quarter of the side puts each half in the middle of its part: 3.2 / 4 gives y 0.8 and
        // -0.8. At scale 0.85 a picture 1.6 high shrinks to 1.36, which leaves 0.24 free between
        // the two.
        half->GetTransform()->SetLocalPosition({0.0f, (top ? 1.0f : -1.0f) * kCentreSide / 4.0f, 0.0f});
        half->GetTransform()->SetLocalScale({0.85f, 0.85f, 1.0f});
        (top ? centreItem->TopSprite : centreItem->DownSprite) = half->GetComponent<Engine::SpriteRenderer>();
    }
    game->CenterItem = centreItem;
    for (int i = 0; i < Manager::kItems; ++i) {
        auto* item = Snowflake(i, game)->GetComponent<SFMoveItem>();
        item->CenterItem = centreItem;
        // Kept in the order of creation, so index i is also the snowflake's place in the grid.
        game->SFMoveItems.emplace_back(item);
    }

    const ArcadePanels::Built ui = ArcadePanels::Build(
        art, {"雪花工厂", "戴上红蓝眼镜，把中间上下两片雪花对应的雪花拖进中间"},
        {.Start = UiKit::Call(game, &Manager::InitGameItem),
         .Pause = UiKit::Call(game, &Manager::OnPause, true),
         .Resume = UiKit::Call(game, &Manager::OnPause, false),
         .Restart = UiKit::Call(game, &Manager::LoadScene, false),
         .Home = UiKit::Call(game, &Manager::LoadScene, true),
         .Music = {}},
        {.StartName = "MainPanel", .SettingsName = "SetPanel", .OverName = "GameOverPanel", .OnDark = true});
    // Music was left empty in the calls above, since the toggle to bind exists only once the
    // panels are built.
    CourseGameUi::BindMusic(ui.Music, game, &Manager::ToggleMusic);
    UiKit::Label("TimeTitle", ui.TopBar, "时间", 40, Engine::Color::white, {120.0f, 60.0f}, {200.0f, 0.0f});
    game->TextTime = UiKit::Label("TextTime", ui.TopBar, "", 56, Engine::Color::white, {140.0f, 80.0f}, {330.0f, 0.0f});
    CourseGameUi::BindScorePanels(ui, game);
}
