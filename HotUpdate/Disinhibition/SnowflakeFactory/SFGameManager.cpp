/*
 * Deals snowflakes, judges those dragged into the centre, and keeps score and time. InitGameItem
 * marks two targets with IsRange; SFCenterItem reports entries to OnEnterCenter, which scores them
 * and deals anew once both targets are found. Score and RemainingTime run on across deals, since
 * InitGameItem leaves them alone. Whether the game is over is read from the game-over panel, so
 * showing that panel is what stops the clock, the drags and the scoring.
 */
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFCenterItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SFMoveItem.h"
#include "HotUpdate/Disinhibition/SnowflakeFactory/SnowflakeFactoryScenes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>

void SFGameManager::Start() {
    // The flag is static and so outlives a scene reload: after a restart it is clear and the deal
    // starts without the main panel.
    if (!IsMain.IsSet()) InitGameItem();
    Score = kStartScore;
    CourseGame::SetText(TextScore, Engine::Format::Integer(Score));
}

void SFGameManager::InitGameItem() {
    CourseGame::SetShown(MainPanel, false);
    CourseGame::SetShown(GamePanel, true);
    if (SFCenterItem* centre = CenterItem.Get()) {
        const auto [top, down] = CourseGame::RedBluePair();
        if (auto* sprite = centre->TopSprite.Get()) sprite->SetColor(top);
        if (auto* sprite = centre->DownSprite.Get()) sprite->SetColor(down);
    }
    SnowSprites = UtilityTool::StashUtility::RandomSortA(SnowSprites);
    // One target from 0 to 7 and one from 8 to 15, so each half of the centre gets exactly one.
    const int topTarget = Engine::Random::RangeInclusive(0, kHalf - 1);
    const int downTarget = Engine::Random::RangeInclusive(kHalf, kItems - 1);
    for (size_t i = 0; i < SFMoveItems.size(); ++i) {
        SFMoveItem* item = SFMoveItems[i].Get();
        if (!item) continue;
        const std::shared_ptr<Engine::Sprite> picture = i < SnowSprites.size() ? SnowSprites[i] : nullptr;
        // Brings back the targets that OnEnterCenter hid in the previous deal.
        item->GetGameObject()->SetActive(true);
        if (auto* sprite = item->Sprite.Get()) {
            sprite->SetSprite(picture);
            sprite->SetColor(CourseGame::RedOrBlue());
        }
        item->IsRange = int(i) == topTarget || int(i) == downTarget;
        if (!item->IsRange) continue;
        if (SFCenterItem* centre = CenterItem.Get()) {
            auto& half = int(i) < kHalf ? centre->TopSprite : centre->DownSprite;
            // Only the picture is copied. The half keeps its own tint from above, so the player
            // has to match by shape, not by colour.
            if (auto* sprite = half.Get()) sprite->SetSprite(picture);
        }
    }
}

void SFGameManager::OnEnterCenter(SFMoveItem& item) {
    if (IsOver()) return;
    if (!item.IsRange) {
        PlayClip(ClipWrong);
        // A wrong snowflake isn't sent back here; it stays with the pointer until released.
        ChangeScore(-1);
        return;
    }
    item.GetGameObject()->SetActive(false);
    // Cleared before the scan below, which would otherwise count this one as still to be found and
    // never reach a new deal.
    item.IsRange = false;
    // Put back while hidden, so the next deal shows it in its own place.
    item.ReturnToStart();
    IsMouseInput = false;
    // With two targets, the first one found leaves the other marked: one point and the right clip.
    // The second leaves none: one point, the win clip and a new deal.
    bool last = true;
    for (const auto& h : SFMoveItems) {
        if (const SFMoveItem* other = h.Get(); other && other->IsRange) last = false;
    }
    if (!last) {
        PlayClip(ClipRight);
        ChangeScore(1);
        return;
    }
    PlayClip(ClipWin);
    ChangeScore(1);
    if (!IsOver()) InitGameItem();
}

void SFGameManager::ChangeScore(int delta) {
    Score += delta;
    if (Score <= 0) {
        // Set to 0 before GameOver, which records Score at once.
        Score = 0;
        GameOver();
    }
    CourseGame::SetText(TextScore, Engine::Format::Integer(Score));
}

void SFGameManager::Update() {
    if (!CourseGame::IsShown(GamePanel) || CourseGame::IsPaused(SetPanel) || IsOver()) return;
    RemainingTime -= Engine::Time::DeltaTime();
    // Clamped before ShowTime, so the last value written is 0 and never a negative one.
    if (RemainingTime <= 0.0f) RemainingTime = 0.0f;
    ShowTime();
    if (RemainingTime <= 0.0f) GameOver();
}

// Written only when the shown whole second changes.
void SFGameManager::ShowTime() {
    // Rounds to the nearest second: 59.4 shows 59, and 0.4 shows 0 although play goes on.
    // _shownSeconds starts at -1, so the first call always writes.
    const int seconds = int(std::lround(double(RemainingTime)));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    CourseGame::SetText(TextTime, Engine::Format::Integer(seconds));
}

bool SFGameManager::IsOver() const {
    return CourseGame::IsShown(GameOverPanel);
}

bool SFGameManager::AcceptsDrags() const {
    return CourseGame::IsShown(GamePanel) && !CourseGame::IsPaused(SetPanel) && !IsOver();
}

void SFGameManager::GameOver() {
    // Score and time can both end the game; this lets only the first record a result.
    if (IsOver()) return;
    IsMouseInput = false;
    CourseGame::SetShown(GameOverPanel, true);
    _best.RecordAndShow(Score, TxtGameOverScore.Get(), TextGameGreatScore.Get());
}

void SFGameManager::OnPause(bool isPause) {
    // Settings can't be opened over the result, but closing them is always allowed.
    if (isPause && IsOver()) return;
    CourseGame::SetShown(SetPanel, isPause);
}

void SFGameManager::LoadScene(bool isMain) {
    CourseGame::ReloadScene(IsMain, isMain, SnowflakeFactoryScenes::kMain);
}

void SFGameManager::ToggleMusic(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void SFGameManager::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = SoundSource.Get(); source && clip) source->PlayOneShot(clip);
}
