#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaUIManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaCoinManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaGameManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaPlayerController.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScenes.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaScoreManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/VovIrada/VovIradaSoundManager.h"
#include "Scripts/Config/GameStatic.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <string>

namespace {

using TarnwickGames::VovIradaServicesManager;
using TarnwickGames::VovIradaSoundManager;

void Show(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

void Write(const Engine::Handle<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

void VovIradaUIManager::OnCreated() {
    SetTagLevel();
}

void VovIradaUIManager::SetTagLevel() {
    const Engine::GameObject* main = PanelMain.Get();
    const Engine::Transform* group = main ? main->GetTransform()->Find("LeftTopLevelGroup") : nullptr;
    _leftTopLevelGroup = Engine::Handle<Engine::GameObject>(group ? group->GetGameObject() : nullptr);
    _diff = GameStatic::GameTrainDifficulty;
    if (group && _diff >= 0 && _diff < 3 && _diff < group->ChildCount())
        group->GetChild(_diff)->GetGameObject()->SetActive(true);
}

void VovIradaUIManager::OnEnable() {
    _listener = VovIradaGameManager::GameStateChanged.Add(
        [h = Engine::Handle<VovIradaUIManager>(this)](VovIradaGameState state) {
            if (VovIradaUIManager* ui = h.Get()) ui->OnGameStateChanged(state);
        });
}

void VovIradaUIManager::OnDisable() {
    VovIradaGameManager::GameStateChanged.Remove(_listener);
    _listener = 0;
}

void VovIradaUIManager::Start() {
    StartCoroutine(DirectStart());
}

Engine::Routine VovIradaUIManager::DirectStart() {
    co_await Engine::Seconds(kDirectStartSeconds);
    Engine::Prefs::SetInt(kDifficultyKey, _diff);
    if (!GameStatic::IsGameMain) PlayBtn(Engine::Prefs::GetInt(kDifficultyKey, 0));
}

void VovIradaUIManager::OnGameStateChanged(VovIradaGameState state) {
    if (state == VovIradaGameState::Playing) {
        Show(PanelMain, false);
        Show(PanelGame, true);
    } else if (state == VovIradaGameState::GameOver) {
        GameOver();
    }
}

void VovIradaUIManager::LateUpdate() {
    // After the frame's routines, so the texts show this frame's score; rewritten only when a value moved, so a frame
    // that only flies builds no text.
    if (const auto* score = VovIradaServicesManager::Score(); score && score->Score != _shownScore) {
        _shownScore = score->Score;
        Write(distanceTxt, std::to_string(_shownScore) + " M");
    }
    if (const VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get();
        flyer && flyer->MovingSpeed() != _shownSpeed) {
        _shownSpeed = flyer->MovingSpeed();
        Write(speedTxt, Engine::Format::Shortest(_shownSpeed) + " Km/h");
    }
    if (const auto* coins = VovIradaServicesManager::Coins(); coins && coins->Coins() != _shownCoins) {
        _shownCoins = coins->Coins();
        Write(coinsTxt, std::to_string(_shownCoins));
    }
}

void VovIradaUIManager::OnPlayBtnOnClick() {
    if (_diff >= 3) {
        Show(PanelMode, true);
    } else {
        PlayBtn(_diff);
    }
}

void VovIradaUIManager::PlayBtn(int index) {
    Engine::Prefs::SetInt(kDifficultyKey, index);
    if (VovIradaPlayerController* flyer = VovIradaPlayerController::Instance.Get()) {
        flyer->SetMovingSpeed(index == 2 ? 85.0f : index == 1 ? 65.0f : 45.0f);
    }
    if (VovIradaGameManager* game = VovIradaGameManager::Instance.Get()) game->PlayingGame();
}

void VovIradaUIManager::GameOver() {
    Show(PanelOver, true);
    const auto* keeper = VovIradaServicesManager::Score();
    const int score = keeper ? keeper->Score : 0;
    Write(TextOverScore, std::to_string(score));
    OtherTool::SendScoresMessage(std::to_string(score));
    if (Engine::Prefs::GetInt(kHistoryKey, 0) < score) Engine::Prefs::SetInt(kHistoryKey, score);
    Write(TextOverHistory, UtilityTool::StringUtility::Format(kHistoryLabel, Engine::Prefs::GetInt(kHistoryKey, 0)));
}

void VovIradaUIManager::LoadScene(bool mian) {
    GameStatic::IsGameMain = mian;
    UtilityTool::ScenesUtility::LoadScene(VovIradaScenes::kGame);
}

void VovIradaUIManager::Toggle_Music(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

void VovIradaUIManager::PlayButtonSound() {
    VovIradaSoundManager::Play(&VovIradaSoundManager::button);
}

void VovIradaUIManager::CharacterBtn(bool isAction) {
    Show(CharacterShop, isAction);
    Show(PanelMain, !isAction);
    Show(MainCamera, !isAction);
}
