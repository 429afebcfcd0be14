/*
 * Runs one tap-to-fly scene from its start to its reload, in the menus as well as in the game.
 * Start records the scene's name and, in a game scene, clears the shared flags, sets up the music
 * and begins the flap animation; Update then spawns obstacles by copying templates. The static
 * isPause and isOver link it to the flyer and to the moving objects, which read or set them
 * directly. The scene's name decides the keys, the flyer's colour and which scene a button loads.
 */
#include "HotUpdate/FineRivozo/ZuvuzAvivar/RorozaRarudGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Toggle.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ZuvuzAvivar/ZuvuzAvivarScenes.h"
#include "Scripts/Tools/UtilityTool.h"

namespace {

const Engine::StaticResetEntry kResetFlags([] {
    RorozaRarudGameManager::isPause = false;
    RorozaRarudGameManager::isOver = false;
});

using Mode = RorozaRarudGameManager::Mode;

// The word alone fixes all four strings: "ZuvuzAvivar" gives "ZuvuzAvivarMusic" and
// "ZuvuzAvivarBestScore", so changing it cuts off a best score stored under the old key.
Mode MakeMode(const std::string& word) {
    return {word + "Menu", word + "Game", word + "Music", word + "BestScore"};
}

}  // namespace

const Mode& RorozaRarudGameManager::ModeOf(std::string_view sceneName) {
    static const ArcadeSceneChoice<Mode> modes({{ArcadeNameTest::Contains, "RorozaRarud", MakeMode("RorozaRarud")},
                                                {ArcadeNameTest::Contains, "ZuvuzAvivar", MakeMode("ZuvuzAvivar")}},
                                               MakeMode(kPaintedWord));
    return modes.Pick(sceneName);
}

bool RorozaRarudGameManager::IsSplitScreen(std::string_view sceneName) {
    return sceneName.find("VR") != std::string_view::npos;
}

// The split-screen test comes first, so a name holding both "VR" and "RorozaRarud" gives the
// shared key and not "RorozaRarudBestScore".
std::string RorozaRarudGameManager::BestKeyOf(std::string_view sceneName) {
    return IsSplitScreen(sceneName) ? kSplitScreenBestKey : ModeOf(sceneName).BestKey;
}

void RorozaRarudGameManager::Start() {
    _scene = UtilityTool::ScenesUtility::GetActiveScene();
    if (!IsGameScene()) return;
    // The flags are static and outlast a scene load; after a crash both are true, so they must be
    // cleared before Flap reads them.
    isPause = false;
    isOver = false;
    SetMusic();
    StartCoroutine(Flap());
    if (_scene.find(kPaintedWord) == std::string::npos) return;
    if (Engine::GameObject* player = Player.Get()) {
        if (auto* renderer = player->GetComponent<Engine::SpriteRenderer>()) {
            renderer->SetColor(ArcadePaint::PairDraw(kFlyerRed, kFlyerGreen));
        }
    }
}

void RorozaRarudGameManager::Update() {
    if (Obstacles.empty()) return;
    if (isPause) {
        // Zeroing the timer makes a resumed run wait a full maxTime: a pause 1.2 s into the 1.5 s
        // still leaves 1.5 s to go.
        timer = 0.0f;
        return;
    }
    timer += Engine::Time::DeltaTime();
    if (timer < maxTime) return;
    // The draw is 1-based, so 8 templates give 1 to 8 and the index is one less; the same template
    // may come up twice running.
    chooseObstacle = Engine::Random::RangeInclusive(1, static_cast<int>(Obstacles.size()));
    if (const Engine::GameObject* original = Obstacles[static_cast<size_t>(chooseObstacle - 1)].Get()) {
        const Engine::Transform* t = original->GetTransform();
        Engine::Instantiate(*original, t->Position(), t->Rotation())->SetActive(true);
    }
    timer = 0.0f;
}

Engine::Routine RorozaRarudGameManager::Flap() {
    bool second = true;
    while (true) {
        // A crash sets isPause too, so isOver is tested first; otherwise the loop could end
        // without showing SpritePlayer3.
        if (isOver) {
            ShowSprite(SpritePlayer3);
            co_return;
        }
        // The loop leaves on a pause just when SpritePlayer2 is due, so it normally stops with
        // SpritePlayer1 showing.
        if (second && isPause) co_return;
        ShowSprite(second ? SpritePlayer2 : SpritePlayer1);
        second = !second;
        co_await Engine::Seconds(kFlapSeconds);
    }
}

void RorozaRarudGameManager::ShowSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (Engine::GameObject* player = Player.Get()) {
        if (auto* renderer = player->GetComponent<Engine::SpriteRenderer>(); renderer && sprite) {
            renderer->SetSprite(sprite);
        }
    }
}

void RorozaRarudGameManager::Play() {
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    if (scene == ZuvuzAvivarScenes::kMenu) {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kGame);
    } else if (scene.find("ZuvuzAvivar") != std::string::npos) {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kZuvuzGame);
    } else {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kColouredGame);
    }
}

void RorozaRarudGameManager::Menu() {
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    if (scene == ZuvuzAvivarScenes::kGame) {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kMenu);
    } else if (scene.find("ZuvuzAvivar") != std::string::npos) {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kZuvuzMenu);
    } else {
        UtilityTool::ScenesUtility::LoadScene(ZuvuzAvivarScenes::kColouredMenu);
    }
}

void RorozaRarudGameManager::RestartGame() {
    UtilityTool::ScenesUtility::LoadScene(UtilityTool::ScenesUtility::GetActiveScene());
}

void RorozaRarudGameManager::Pause() {
    isPause = true;
}

void RorozaRarudGameManager::Resume() {
    isPause = false;
    // Flap ends itself during a pause, so the animation needs a new routine here.
    StartCoroutine(Flap());
}

void RorozaRarudGameManager::ButtonMusic() {
    ArcadeMusic::OnToggle(ToggleMusic.Get(), ModeOf(_scene).MusicKey);
}

void RorozaRarudGameManager::SetMusic() {
    ArcadeMusic::SetAudio(ToggleMusic.Get(), ModeOf(_scene).MusicKey, ArcadeMusic::Read::OnlyOneIsOn,
                          ArcadeMusic::WhenOn::ToggleAndVolumeOn);
}

void RorozaRarudGameManager::GameOver() {
    if (Engine::GameObject* over = imageOver.Get()) over->SetActive(true);
    if (IsSplitScreen(_scene)) StartCoroutine(ReloadLater());
}

Engine::Routine RorozaRarudGameManager::ReloadLater() {
    co_await Engine::RealSeconds(kReloadSeconds);
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}
