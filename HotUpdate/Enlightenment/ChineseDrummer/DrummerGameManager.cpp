/*
 * Runs a round of the drummer: a repeating call spawns bubbles, and each one leaves through
 * RemoveCharacter, either from a drum tap or from its own miss callback. _characters holds the
 * live bubbles in spawn order. _isGaming gates scoring and lost lives here and the glide in
 * DrummerCharacter, so clearing it freezes the bubbles on screen. Spawning is separate and has to
 * be cancelled and scheduled again alongside that flag.
 */
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Disinhibition/CourseGameCommon/CourseGame.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/ChineseDrummerScenes.h"
#include "HotUpdate/Enlightenment/ChineseDrummer/DrummerCharacter.h"

#include <algorithm>
#include <string>

namespace {

// Offsets within CharacterParent, which is 1080 wide. A bubble is 180 wide, so at x 400 its edge
// reaches 490, inside the half width of 540.
constexpr float kSpawnMinX = -400.0f;
constexpr float kSpawnMaxX = 400.0f;
constexpr float kSpawnMinY = 300.0f;
constexpr float kSpawnMaxY = 350.0f;

void SetShown(const Engine::Handle<Engine::GameObject>& go, bool shown) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void DrummerGameManager::Start() {
    if (TextData.TextDatas.empty()) Engine::Log::Error("ChineseDrummer: the word list is empty; no bubble appears");
    // The flag is static and so outlives the scene reload. It is cleared before play starts, or
    // later loads would skip the start panel too.
    if (_isRestart.IsSet()) {
        _isRestart.Set(false);
        StartGame();
    }
}

void DrummerGameManager::StartGame() {
    SetShown(MainPanel, false);
    _shuffleTextDatas = GetShuffledArray(TextData.TextDatas);
    _curIndex = 0;
    _isGaming = true;
    InvokeRepeating(&DrummerGameManager::SpawnCharacters, kFirstSpawn, kSpawnEvery);
}

void DrummerGameManager::SpawnCharacters() {
    const Engine::GameObject* original = Character.Get();
    if (!original || _shuffleTextDatas.empty()) return;
    Engine::GameObject* go = Engine::Instantiate(*original, CharacterParent.Get());
    // Placed before InitData, which takes the current position as the start of the glide.
    go->GetTransform()->SetLocalPosition(
        {Engine::Random::Range(kSpawnMinX, kSpawnMaxX), Engine::Random::Range(kSpawnMinY, kSpawnMaxY), 0.0f});
    auto* bubble = go->GetComponent<DrummerCharacter>();
    const DrummerTextData::TextData& word = _shuffleTextDatas[_curIndex];
    bubble->InitData(word.Text, word.Audio, [this](DrummerCharacter* c, bool hit) { RemoveCharacter(c, hit); });
    // After the last word the list is shuffled afresh, so every word appears once per pass. This
    // must follow InitData, because replacing the list invalidates the reference `word`.
    if (++_curIndex >= _shuffleTextDatas.size()) {
        _curIndex = 0;
        _shuffleTextDatas = GetShuffledArray(TextData.TextDatas);
    }
    go->SetActive(true);
    _characters.emplace_back(bubble);
}

void DrummerGameManager::HitDrum() {
    PlayClip(HitClip);
    if (Engine::Image* player = PlayerImage.Get()) player->SetSprite(PlayerSpriteHit);
    _hitShownLeft = kHitShown;
    const Engine::RectTransform* drum = Drum.Get();
    if (!drum) return;
    // Spawn order makes the first match the oldest bubble, and one tap takes one bubble at most.
    for (const Engine::Handle<DrummerCharacter>& handle : _characters) {
        DrummerCharacter* bubble = handle.Get();
        if (!bubble) continue;
        const Engine::Vector3 p = bubble->GetTransform()->Position();
        if (!Engine::RectTransformUtility::RectangleContainsScreenPoint(drum, {p.x, p.y})) continue;
        RemoveCharacter(bubble, true);
        bubble->PlayAnim();
        // Leaving at once is required: RemoveCharacter has erased from _characters, which
        // invalidates this loop's iterators.
        return;
    }
}

// The striking picture's 0.2 s counted here rather than by a delayed call, which costs an allocation per strike.
void DrummerGameManager::Update() {
    // Each tap sets the time back to 0.2 s, so quick tapping keeps the striking picture up.
    if (_hitShownLeft <= 0.0f) return;
    _hitShownLeft -= Engine::Time::DeltaTime();
    if (_hitShownLeft <= 0.0f) ShowNormalDrummer();
}

void DrummerGameManager::ShowNormalDrummer() {
    if (Engine::Image* player = PlayerImage.Get()) player->SetSprite(PlayerSpriteNormal);
}

void DrummerGameManager::RemoveCharacter(DrummerCharacter* character, bool isHit) {
    if (!character) return;
    // Also drops handles whose bubble no longer exists, such as one destroyed elsewhere.
    std::erase_if(_characters,
                  [character](const Engine::Handle<DrummerCharacter>& h) { return h.Get() == character || !h.Get(); });
    if (!_isGaming) return;
    if (isHit) {
        PlayClip(character->Clip);
        _score += kHitScore;
        if (Engine::Text* text = GameScoreText.Get()) text->SetText(std::to_string(_score));
        // A hit bubble is not destroyed here; PlayAnim, called next by HitDrum, shows the note and
        // destroys it after a delay.
        return;
    }
    PlayClip(MissClip);
    Engine::Destroy(character->GetGameObject());
    // The reduced count is also the index of the icon to hide: going from 3 to 2 hides Lifes[2],
    // and going from 1 to 0 hides Lifes[0] and ends the game.
    _lifes = std::max(_lifes - 1, 0);
    if (size_t(_lifes) < Lifes.size()) SetShown(Lifes[size_t(_lifes)], false);
    if (_lifes == 0) GameOver();
}

void DrummerGameManager::GameOver() {
    if (_over) return;
    _over = true;
    _isGaming = false;
    CancelInvoke(&DrummerGameManager::SpawnCharacters);
    _best.RecordAndShow(_score, OverScoreText.Get(), OverBestScoreText.Get());
    SetShown(OverPanel, true);
}

void DrummerGameManager::BtnPause(bool isPause) {
    if (isPause) {
        // A second open (or one after the end) keeps what the first one found.
        if (SetPanel.Get() && SetPanel.Get()->ActiveSelf()) return;
        _pausedWhileGaming = _isGaming;
        _isGaming = false;
        CancelInvoke(&DrummerGameManager::SpawnCharacters);
        SetShown(SetPanel, true);
        return;
    }
    SetShown(SetPanel, false);
    // Clearing the remembered state below means that closing the settings twice can't schedule a
    // second spawn call.
    if (!_pausedWhileGaming || _over) return;
    _pausedWhileGaming = false;
    _isGaming = true;
    // The time left to the next spawn is not kept: after a pause the next bubble comes in 3 s,
    // then one every 4 s.
    InvokeRepeating(&DrummerGameManager::SpawnCharacters, kResumeSpawn, kSpawnEvery);
}

void DrummerGameManager::BtnRestart(bool isStart) {
    CourseGame::ReloadScene(_isRestart, isStart, ChineseDrummerScenes::kMain);
}

void DrummerGameManager::AudioControll(const Engine::Toggle* toggle) {
    CourseGame::OnMusicToggle(toggle, CourseGame::MusicSense::OnIsSound);
}

void DrummerGameManager::PlayClip(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = Source.Get(); source && clip) source->PlayOneShot(clip);
}
