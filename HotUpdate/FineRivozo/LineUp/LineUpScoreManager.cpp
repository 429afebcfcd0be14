/*
 * Counts the run's score, mirrors it in the play label and stores the mode's best through
 * ArcadeBestScore. OnCreated picks the key from the active scene and has to run before Start,
 * which reads the best under that key.
 */
#include "HotUpdate/FineRivozo/LineUp/LineUpScoreManager.h"

#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"
#include "Scripts/Tools/UtilityTool.h"

std::string LineUpScoreManager::BestKey(std::string_view sceneName) {
    return std::string(LineUpScenes::KeyWord(sceneName)) + ArcadeBestScore::kHighScoreSuffix;
}

void LineUpScoreManager::OnCreated() {
    _best = ArcadeBestScore::Fixed(BestKey(UtilityTool::ScenesUtility::GetActiveScene()),
                                   {.Label = ArcadeBestScore::kBestLabel, .WriteBackUnchanged = true});
}

void LineUpScoreManager::Start() {
    const std::string key = _best.Key();
    // On a first launch this stores 0, so the key exists before it is read.
    if (!Engine::Prefs::HasKey(key)) Engine::Prefs::SetInt(key, 0);
    highScore = _best.Stored();
    currentScore = 0;
    UpdateHighScore();
    ShowCurrent();
}

void LineUpScoreManager::UpdateScore(int points) {
    currentScore += points;
    ShowCurrent();
}

void LineUpScoreManager::ResetCurrentScore() {
    currentScore = 0;
    ShowCurrent();
}

void LineUpScoreManager::UpdateHighScore() {
    // A run of 7 against a best of 5 raises it to 7; a run of 3 leaves 5.
    if (currentScore > highScore) highScore = currentScore;
    highScore = _best.Record(highScore);
}

void LineUpScoreManager::UpdateScoreGameover() {
    // Goes first, so the best shown below already counts this run.
    UpdateHighScore();
    if (Engine::Text* label = currentScoreGameOverLabel.Get()) label->SetText(std::to_string(currentScore));
    if (Engine::Text* label = highScoreGameOverLabel.Get()) label->SetText(_best.BestText(highScore));
}

void LineUpScoreManager::ShowCurrent() {
    if (Engine::Text* label = currentScoreLabel.Get()) label->SetText(std::to_string(currentScore));
}
