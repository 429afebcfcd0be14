/*
 * Runs a game in which tones and bombs appear at one of two points until the game is ended.
 * OpenGameInit shows the guidance, StartGame starts the spawn timer, and each time that timer
 * falls due Update makes one item. Two flags steer this: isGameActive holds until End, while
 * isPlaying is also cleared when the settings interrupt play. After End neither StartGame nor
 * CollectTone has any effect, so the recorded score stands.
 */
#include "HotUpdate/Enlightenment/AdventureLand/ALGameManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALItem.h"
#include "HotUpdate/Enlightenment/AdventureLand/ALPlayerController.h"
#include "Scripts/Config/GameStatic.h"

#include <string>

namespace {

void ShowNumber(const Engine::Handle<Engine::Text>& text, int value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}

}  // namespace

// After a restart IsGameMain is false, and the game opens on the guidance without the main panel.
void ALGameManager::Start() {
    if (tones.empty()) Engine::Log::Error("AdventureLand: the tone list is empty; every item is a bomb");
    if (!GameStatic::IsGameMain) OpenGameInit();
}

void ALGameManager::OpenGameInit() {
    CourseGame::SetShown(MainPanel, false);
    CourseGame::SetShown(GamePanel, true);
    CourseGame::SetShown(GuidancePanel, true);
    ShowNumber(scoreText, score);
    ShowLives();
    Play(StartGameClip);
}

void ALGameManager::StartGame() {
    if (!isGameActive) return;
    isPlaying = true;
    CourseGame::SetShown(GuidancePanel, false);
    currRoutine.Start(minSpawnInterval, maxSpawnInterval);
}

void ALGameManager::Update() {
    if (!currRoutine.Tick(Engine::Time::DeltaTime())) return;
    if (isGameActive) {
        SpawnItem();
    } else {
        currRoutine.Stop();
    }
}

void ALGameManager::SpawnItem() {
    const Engine::GameObject* original = itemTemplates.Get();
    Engine::GameObject* panel = GamePanel.Get();
    const Engine::Transform* point = Engine::Random::Value01() >= 0.5f ? upperSpawnPoint.Get() : lowerSpawnPoint.Get();
    if (!original || !panel || !point) return;
    // Forgets items that have been destroyed since the last spawn, so the list does not grow
    // through the whole game.
    std::erase_if(activeItems, [](const Engine::Handle<Engine::GameObject>& h) { return !h.Alive(); });

    Engine::GameObject* go = Engine::Instantiate(*original, panel->GetTransform());
    go->GetTransform()->SetPosition(point->Position());
    // The copy is switched on here, so the template itself may be kept inactive.
    go->SetActive(true);
    auto* item = go->GetComponent<ALItem>();
    // About half the items are tones. With an empty list the draw is skipped and each item becomes
    // a bomb, which keeps the index below valid.
    const bool tone = !tones.empty() && Engine::Random::Value01() < 0.5f;
    if (tone) {
        const Tones& t = tones[size_t(Engine::Random::RangeExclusive(0, int(tones.size())))];
        item->itemType = ALItem::ItemType::Tone;
        item->ToneSprite = t.ToneSprite;
        item->ItemClip = t.ToneClip;
    } else {
        item->itemType = ALItem::ItemType::Bomb;
        item->ToneSprite = BombSprite;
        item->ItemClip = BombClip;
    }
    if (auto* image = go->GetComponent<Engine::Image>()) {
        image->SetSprite(item->ToneSprite);
        // Without a sprite there is no native size to take, so the template's size stays.
        if (item->ToneSprite) image->SetNativeSize();
    }
    const float scale = tone ? 1.0f : kBombScale;
    go->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    activeItems.emplace_back(go);
}

void ALGameManager::CollectTone(int value, const std::shared_ptr<Engine::AudioClip>& tone) {
    if (!isGameActive) return;
    score += value;
    ShowNumber(scoreText, score);
    StartCoroutine(ToneRoutine(tone));
}

// Takes the clip by value: the coroutine outlives the call in CollectTone, and a reference could
// dangle by the time the wait is over.
Engine::Routine ALGameManager::ToneRoutine(std::shared_ptr<Engine::AudioClip> tone) {
    Play(GetItemClip);
    co_await Engine::Seconds(tone ? tone->Length() : 0.0);
    Play(tone);
}

void ALGameManager::ShowLives() {
    // The player holds the number of lives; without a player the text is left as it is.
    if (const ALPlayerController* player = alPlayer.Get()) ShowNumber(healthText, player->currentHealth);
}

void ALGameManager::End() {
    // The third bomb ends the game once; what is still on its way neither scores nor hurts after it.
    if (!isGameActive) return;
    isGameActive = false;
    isPlaying = false;
    // Also drops tones still waiting in ToneRoutine, so none sounds over the final panel.
    StopAllCoroutines();
    currRoutine.Stop();
    _best.RecordAndShow(score, overScoreText.Get(), overHistoryScoreText.Get());
    CourseGame::SetShown(gameOverPanel, true);
}

void ALGameManager::SetBtnOnClick(bool open) {
    if (open) {
        // Spawning stops only when the settings really interrupt play, and the matching close
        // below starts it again with the same interval limits.
        if (_pause.Open(SetPanel.Get(), isPlaying)) {
            isPlaying = false;
            currRoutine.Stop();
        }
        return;
    }
    if (_pause.Close(SetPanel.Get(), !isGameActive)) {
        isPlaying = true;
        currRoutine.Start(minSpawnInterval, maxSpawnInterval);
    }
}

void ALGameManager::HomeBtnOnClick(bool isMain) {
    CourseGame::ReloadActive(isMain);
}

void ALGameManager::Toggle_Music(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

// A missing source or clip is passed over in silence, so callers hand in clips unchecked.
void ALGameManager::Play(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = Source.Get(); source && clip) source->PlayOneShot(clip);
}
