/*
 * Counts the time in play as the score and keeps the best score in the preferences. StartCounting
 * runs a coroutine that adds kStep and then waits as long, and each change is written to the label
 * at once. At the end of a run UpdateScoreGameover stores the best before it fills the two result
 * labels.
 */
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowScoreManager.h"

#include "Engine/Platform/Prefs.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeBestScore.h"
#include "HotUpdate/FineRivozo/RedodedaVudo/RainbowUIManager.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cstdio>

std::string RainbowScoreManager::BestKey() {
    return UtilityTool::ScenesUtility::GetActiveScene() + ArcadeBestScore::kHighScoreSuffix;
}

std::string RainbowScoreManager::OneDecimal(float value) {
    // The label changes ten times a second: a short text made without the general formatter stays off the heap.
    char text[32];
    // 12.34 becomes "12.3"; snprintf cuts a longer text to the buffer and still ends it with a
    // zero.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

void RainbowScoreManager::Start() {
    const std::string key = BestKey();
    if (!Engine::Prefs::HasKey(key)) Engine::Prefs::SetFloat(key, 0.0f);
    highScore = Engine::Prefs::GetFloat(key, 0.0f);
    Engine::Prefs::SetFloat(key, std::max(highScore, currentScore));
    ResetCurrentScore();
}

void RainbowScoreManager::StartCounting() {
    StopCoroutine(_counter);
    counting = true;
    _counter = StartCoroutine(Counter());
}

Engine::Routine RainbowScoreManager::Counter() {
    // StopCounting only clears the flag, so the routine ends when it next wakes, up to one step
    // later.
    while (counting) {
        const RainbowUIManager* ui = RainbowUIManager::Instance.Get();
        // A pause is polled every frame, so counting goes on in the first frame after it.
        if (ui && ui->gameState == RainbowGameState::PAUSED) {
            co_await Engine::NextFrame();
            continue;
        }
        // Added before the wait: a run shows 0.1 at once.
        UpdateScore(kStep);
        co_await Engine::Seconds(kStep);
    }
}

void RainbowScoreManager::ResetCurrentScore() {
    currentScore = 0.0f;
    ShowCurrent();
}

void RainbowScoreManager::UpdateScore(float value) {
    currentScore += value;
    ShowCurrent();
}

void RainbowScoreManager::UpdateHighScore() {
    highScore = std::max(highScore, currentScore);
    Engine::Prefs::SetFloat(BestKey(), highScore);
}

void RainbowScoreManager::UpdateScoreGameover() {
    // Must come first, or a new record would show the old best in the label below.
    UpdateHighScore();
    if (Engine::Text* label = currentScoreGameOverLabel.Get()) label->SetText(OneDecimal(currentScore));
    if (Engine::Text* label = highScoreGameOverLabel.Get()) {
        label->SetText(UtilityTool::StringUtility::Format(kBestFormat, highScore));
    }
}

void RainbowScoreManager::ShowCurrent() {
    if (Engine::Text* label = currentScoreLabel.Get()) label->SetText(OneDecimal(currentScore));
}
