/*
 * Runs a timed slideshow: each picture is shown on white and followed by black, twice in a row,
 * over a shuffled list until the training time is up. The Show coroutine paces the pictures, while
 * Update counts the time down and clears isGame, which Show tests after each full pass. Pictures
 * arrive through a callback, so Show waits for isABLoaded first. The flat scene passes through a
 * menu and an intro panel; a replay or the split-screen scene starts at once, with the static
 * isStart carrying the replay request across the scene load.
 */
#include "HotUpdate/Afterimage/Afte_0/PostImageSystemTraining/PSTGameController.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Model/SingletonManager/LocalDataManager.h"
#include "Scripts/Tools/OtherTool.h"
#include "Scripts/Tools/UtilityTool.h"

#include <utility>

namespace {

// The flag is static and outlives the controller, so it needs its own entry to be cleared when the
// engine resets statics.
const Engine::StaticResetEntry s_reset([] { PSTGameController::isStart = false; });

}  // namespace

void PSTGameController::Start() {
    Picker.Fill();
    isGame = false;
    TotalTime = kTrainingSeconds;
    // The countdown runs in whole microseconds; TotalTime is derived from it in seconds and is not
    // counted down itself.
    _leftUs = static_cast<int64_t>(kTrainingSeconds) * 1000000;
    const bool splitScreen = UtilityTool::ScenesUtility::GetActiveScene().find("VR") != std::string::npos;
    // Split screen skips the menu, so a skin is drawn at random. StartAtOnce does not call
    // StoreChoice, so the draw is not stored as the user's choice.
    if (splitScreen && Picker.Dropdown) {
        const int options = static_cast<int>(Picker.Dropdown->Options().size());
        if (options > 0) Picker.Dropdown->SetValueWithoutNotify(Engine::Random::RangeExclusive(0, options));
    }
    // A replay of the split-screen scene meets both conditions: the show starts once.
    const bool replay = isStart;
    // Used up once read, so a later visit opens on the menu unless ButtonHome sets it again.
    isStart = false;
    if (replay || splitScreen) StartAtOnce();
}

void PSTGameController::Update() {
    if (!isGame || _leftUs <= 0) return;
    const int64_t now = Engine::Time::GameMicros();
    _leftUs -= now - _lastUs;
    _lastUs = now;
    TotalTime = static_cast<float>(_leftUs) * 1e-6f;
    if (_leftUs > 0) return;
    isGame = false;
    if (OverPanel) OverPanel->SetActive(true);
    PlayOneShot(kEndVoice);
}

// Loading begins behind the intro panel, which gives the pictures time to arrive before the start
// button calls StartGame.
void PSTGameController::InitGame() {
    Picker.StoreChoice();
    SkinBundleRequest();
    if (StartPanel) StartPanel->SetActive(true);
    if (MainPanel) MainPanel->SetActive(false);
    PlayOneShot(kIntroVoice);
}

void PSTGameController::StartGame() {
    // Cuts off the intro voice, which may still be playing from InitGame.
    if (audioSource) audioSource->Stop();
    if (StartPanel) StartPanel->SetActive(false);
    if (GamePanel) GamePanel->SetActive(true);
    // The start button of a start panel shown again, or a second tap, leaves the running show alone.
    if (_showRunning) return;
    StartCoroutine(Show());
}

void PSTGameController::StartAtOnce() {
    if (MainPanel) MainPanel->SetActive(false);
    SkinBundleRequest();
    StartGame();
}

void PSTGameController::SkinBundleRequest() {
    abName = LocalDataManager::GetInstance().SkinConfigFileName(Picker.Choice());
    // The pictures may arrive after the controller is gone, so the callback holds a handle and
    // tests it. The flag is raised last, because Show reads Skins as soon as it sees it.
    Picker.SkinBundleRequest([self = Engine::Handle<PSTGameController>(this)](SkinPicker::Pictures pictures) {
        if (!self) return;
        self->Skins = std::move(pictures);
        self->isABLoaded = true;
    });
}

void PSTGameController::ButtonHome(bool main) {
    if (!main) isStart = true;
    UtilityTool::ScenesUtility::LoadLocalScene(false);
}

void PSTGameController::ButtonMusic() {
    if (audioSource) audioSource->SetVolume(ToggleMusic && ToggleMusic->IsOn() ? 1.0f : 0.0f);
}

std::shared_ptr<Engine::AudioClip> PSTGameController::GetSoundCilp(const std::string& name) const {
    return SoundClips.Find(name);
}

void PSTGameController::PlayOneShot(const std::string& name) const {
    if (auto clip = GetSoundCilp(name); clip && audioSource) audioSource->PlayOneShot(clip);
}

Engine::Routine PSTGameController::Show() {
    _showRunning = true;
    if (!isABLoaded) co_await Engine::Until([this] { return isABLoaded; });
    Skins = UtilityTool::StashUtility::RandomSortA(Skins);
    // A skin without pictures has nothing to show, and a show over no pictures would never wait: it says a resource
    // is lost and counts no time, as a failed download does.
    if (Skins.empty()) {
        OtherTool::TipWarning(SkinPicker::kResourceLost);
        _showRunning = false;
        co_return;
    }
    isGame = true;
    // The clock starts only now, so waiting for the pictures costs no training time. Without this
    // line the first Update would subtract everything since the clock's zero.
    _lastUs = Engine::Time::GameMicros();
    do {
        for (size_t j = 0; j < Skins.size(); ++j) {
            for (int twice = 0; twice < 2; ++twice) {
                if (Item) {
                    Item->SetSprite(Skins[j]);
                    Item->GetGameObject()->SetActive(true);
                }
                if (BlackPanel) BlackPanel->SetColor(Engine::Color::white);
                co_await Engine::Seconds(showDuration);
                if (Item) Item->GetGameObject()->SetActive(false);
                if (BlackPanel) BlackPanel->SetColor(Engine::Color::black);
                co_await Engine::Seconds(hideDuration);
                // Silent once the time is up, so no flip sounds after the end voice while the last
                // pass runs out.
                if (isGame) PlayOneShot(kFlipVoice);
            }
        }
    } while (isGame);
    _showRunning = false;
}
