/*
 * Directs a snake run. Start resets the score, the coins and the caps, lays the first tiles and
 * then enters play, which starts the music and one ramp coroutine per difficulty cap. The ramps
 * raise the caps from the score, and CreateGround reads the caps whenever it fills a tile, so a
 * higher score changes only tiles laid later. The Create methods take an object from the pool,
 * place it and give it its values, and do nothing when the pool or the object is absent. State
 * changes go out through the shared event.
 */
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_IngameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BlockController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_BodyPartAdder.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_FadingTextController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_GroundController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ItemController.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_PoolManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ServicesManager.h"
#include "HotUpdate/Stereoscopic/Ster_0/ZeviroZirid/B_S_ViewManager.h"

#include <algorithm>

namespace {
// The index is static and outlives the director and a scene load, so it is put back to 0 by this
// registered reset and not by Start.
const Engine::StaticResetEntry s_reset([] { B_S_IngameManager::SetEnvironmentIndex(0); });

B_S_PoolManager* Pool() {
    return B_S_PoolManager::Instance.Get();
}

// Places a pooled object and shows it.
void Place(Engine::GameObject* go, Engine::Vector3 pos) {
    if (!go) return;
    // The move comes before the activation, so a reused object does not become active at the spot
    // where it was last used.
    go->GetTransform()->SetPosition(pos);
    go->SetActive(true);
}
}  // namespace

int B_S_IngameManager::Score() {
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    const B_S_ScoreManager* score = hub ? hub->ScoreManager() : nullptr;
    return score ? score->CurrentScore : 0;
}

void B_S_IngameManager::Start() {
    if (B_S_ViewManager* views = B_S_ViewManager::Instance.Get()) {
        views->OnLoadingSceneDone(Engine::Runtime::Current()->ActiveSceneName());
    }
    if (const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get()) {
        if (B_S_ScoreManager* score = hub->ScoreManager()) score->ResetCurrentScore();
        if (B_S_CoinManager* coins = hub->CoinManager()) coins->ResetCollectedCoins();
    }
    IsRevived = false;
    // The caps need their minimums before the tiles are laid below: CreateGround draws from them,
    // and the ramps do not run until PlayingGame.
    currentBodyPartAdderNumber = minBodyPartAdder;
    currentBlockNumber = minBlock;
    currentObstacleNumber = minObstacle;
    // Without a pool the size is zero, which does no harm to the layout because CreateGround then
    // returns before using it.
    groundSize = Pool() ? Pool()->GetGroundSize() : Engine::Vector3::zero;
    nextGroundPos = {0.0f, 0.0f, firstGroundZPos};
    // The empty tiles come first and give the snake a clear run-up. With the default start of -5
    // and a tile 10 long they lie at z -5, 5, 15, 25 and 35, and the first tile with objects at
    // 45.
    for (int i = 0; i < firstEmptyGround; ++i) CreateGround(false);
    for (int i = 0; i < nextNormalGround; ++i) CreateGround(true);
    PlayingGame();
}

void B_S_IngameManager::PlayingGame() {
    // The state must change before the ramps start. It begins as Ingame_GameOver and is
    // Ingame_Revive after a revive, and a ramp that reads either one ends.
    SetState(B_S_IngameState::Ingame_Playing);
    if (IsRevived) {
        ResumeBackgroundMusic(0.5f);
    } else {
        PlayBackgroundMusic(0.5f);
    }
    // Each ramp writes straight into the field passed by reference. They are started here for a
    // new run and for a continued one, since a revive ends them; UnPauseGame starts none, because
    // a paused ramp is still waiting.
    StartCoroutine(CRIncreaseCap(currentBodyPartAdderNumber, minBodyPartAdder, maxBodyPartAdder,
                                 scoreToIncreaseBodyPartAdder, bodyPartAdderIncreaseAmount));
    StartCoroutine(CRIncreaseCap(currentBlockNumber, minBlock, maxBlock, scoreToIncreaseBlock, blockIncreaseAmount));
    StartCoroutine(CRIncreaseCap(currentObstacleNumber, minObstacle, maxObstacle, scoreToIncreaseObstacle,
                                 obstacleIncreaseAmount));
}

void B_S_IngameManager::PauseGame() {
    SetState(B_S_IngameState::Ingame_Pause);
    PauseBackgroundMusic(0.0f);
}

void B_S_IngameManager::UnPauseGame() {
    SetState(B_S_IngameState::Ingame_Playing);
    ResumeBackgroundMusic(0.0f);
}

void B_S_IngameManager::Revive() {
    SetState(B_S_IngameState::Ingame_Revive);
    PauseBackgroundMusic(0.5f);
}

// The flag is set first, as PlayingGame reads it to resume the paused music instead of starting it
// afresh.
void B_S_IngameManager::SetContinueGame() {
    IsRevived = true;
    PlayingGame();
}

void B_S_IngameManager::GameOver() {
    SetState(B_S_IngameState::Ingame_GameOver);
    StopBackgroundMusic(0.0f);
}

void B_S_IngameManager::PlayBackgroundMusic(float delay) {
    StartCoroutine(CRMusic(Music::Play, delay));
}
void B_S_IngameManager::PauseBackgroundMusic(float delay) {
    StartCoroutine(CRMusic(Music::Pause, delay));
}
void B_S_IngameManager::ResumeBackgroundMusic(float delay) {
    StartCoroutine(CRMusic(Music::Resume, delay));
}
void B_S_IngameManager::StopBackgroundMusic(float delay) {
    StartCoroutine(CRMusic(Music::Stop, delay));
}

Engine::Routine B_S_IngameManager::CRMusic(Music music, float delay) {
    if (delay > 0.0f) {
        co_await Engine::Seconds(delay);
    } else {
        // Even a delay of 0 waits one frame, so the music never changes inside the caller's own
        // step.
        co_await Engine::NextFrame();
    }
    const B_S_ServicesManager* hub = B_S_ServicesManager::Instance.Get();
    B_S_SoundManager* sound = hub ? hub->SoundManager() : nullptr;
    const B_S_SoundClip* clip = sound ? sound->EnvironmentMusic(s_environmentIndex) : nullptr;
    // A missing clip for the environment cancels all four actions, not just Play, which is the
    // only one that uses the clip.
    if (!clip) co_return;
    switch (music) {
        case Music::Play:
            sound->PlayMusic(*clip, 0.5f);
            break;
        case Music::Pause:
            sound->PauseMusic();
            break;
        case Music::Resume:
            sound->ResumeMusic();
            break;
        case Music::Stop:
            sound->StopMusic(0.5f);
            break;
    }
}

// The ramp waits out a pause and goes on growing after it; a revive or the end of the run ends it.
Engine::Routine B_S_IngameManager::CRIncreaseCap(int& cap, int start, int ceiling, int step, int increment) {
    for (;;) {
        const B_S_IngameState state = IngameState();
        if (state == B_S_IngameState::Ingame_Revive || state == B_S_IngameState::Ingame_GameOver) co_return;
        if (state == B_S_IngameState::Ingame_Playing) {
            // Whole steps of score count. For blocks with the defaults (start 5, step 30,
            // increment 1) a score of 95 gives q = 3 and a cap of 8; 240 gives q = 8 and 13, the
            // ceiling, where the ramp ends. A step of 0 keeps the cap at its start.
            const int q = step != 0 ? Score() / step : 0;
            cap = q > 0 ? start + increment * q : start;
            if (cap >= ceiling) {
                cap = ceiling;
                co_return;
            }
        }
        co_await Engine::NextFrame();
    }
}

void B_S_IngameManager::LoadScene(const std::string& sceneName, float delay) {
    StartCoroutine(CRLoadScene(sceneName, delay));
}

// The name is taken by value so that the coroutine keeps its own copy through the wait, when the
// caller's string may be gone.
Engine::Routine B_S_IngameManager::CRLoadScene(std::string sceneName, float delay) {
    co_await Engine::Seconds(delay);
    Engine::Runtime::Current()->LoadScene(sceneName);
}

void B_S_IngameManager::CreateGround(bool isCreateObjects) {
    B_S_PoolManager* pool = Pool();
    B_S_GroundController* tile = pool ? pool->GetGroundControl() : nullptr;
    // Returning before nextGroundPos moves on leaves no gap: the next tile that can be had goes to
    // this same spot.
    if (!tile) return;
    Place(tile->GetGameObject(), nextGroundPos);
    if (isCreateObjects) {
        // The upper bound is left out, so a cap is one more than the largest count: a block cap of
        // 5 gives 0 to 4 blocks.
        const int adders = Engine::Random::RangeExclusive(0, currentBodyPartAdderNumber);
        const int blocks = Engine::Random::RangeExclusive(0, currentBlockNumber);
        const int coins = Engine::Random::RangeExclusive(minCoin, maxCoin);
        const int obstacles = Engine::Random::RangeExclusive(0, currentObstacleNumber);
        // Shield and magnet are drawn separately, so one tile may get both, either or neither.
        const bool shield = Engine::Random::Value01() <= shieldFrequency;
        const bool magnet = Engine::Random::Value01() <= magnetFrequency;
        // The obstacles go before the coins here, unlike the order of the draws above; both are
        // ints, so a swap would compile unnoticed.
        tile->CreateObjects(adders, blocks, obstacles, coins, shield, magnet);
    }
    if (Engine::GameObject* left = pool->GetLeftWall()) Place(left, tile->GetLeftPos());
    if (Engine::GameObject* right = pool->GetRightWall()) Place(right, tile->GetRightPos());
    // The next tile goes one tile length ahead of this one along z.
    nextGroundPos = tile->GetTransform()->Position() + Engine::Vector3{0.0f, 0.0f, 1.0f} * groundSize.z;
}

void B_S_IngameManager::CreateBodyPartAdder(Engine::Vector3 pos) {
    B_S_BodyPartAdder* adder = Pool() ? Pool()->GetBodyPartAdder() : nullptr;
    if (!adder) return;
    Place(adder->GetGameObject(), pos);
    adder->InitValues(GetRandomBodyPartNumber());
}

void B_S_IngameManager::CreateCoinItem(Engine::Vector3 pos) {
    if (B_S_ItemController* item = Pool() ? Pool()->GetCoinControl() : nullptr) {
        // The coin is placed before InitValues, which starts its wait for the magnet, so that the
        // coroutine begins on an active object at its new spot.
        Place(item->GetGameObject(), pos);
        item->InitValues();
    }
}

void B_S_IngameManager::CreateShieldItem(Engine::Vector3 pos) {
    if (B_S_ItemController* item = Pool() ? Pool()->GetShieldControl() : nullptr) {
        Place(item->GetGameObject(), pos);
        item->InitValues();
    }
}

void B_S_IngameManager::CreateMagnetItem(Engine::Vector3 pos) {
    if (B_S_ItemController* item = Pool() ? Pool()->GetMagnetControl() : nullptr) {
        Place(item->GetGameObject(), pos);
        item->InitValues();
    }
}

void B_S_IngameManager::CreateBlock(Engine::Vector3 pos) {
    B_S_BlockController* block = Pool() ? Pool()->GetBlockControl(listBlockConfig) : nullptr;
    if (!block) return;
    Place(block->GetGameObject(), pos);
    // The pool chooses the block from the config list, so the number can be drawn only once the
    // type that came back is known.
    block->InitValues(GetBlockNumber(block->GetBlockType()));
}

void B_S_IngameManager::CreateObstacle(Engine::Vector3 pos) {
    Engine::GameObject* obstacle = Pool() ? Pool()->GetObstacleControl() : nullptr;
    if (!obstacle) return;
    obstacle->GetTransform()->SetPosition(pos);
    // The turn is a whole number of degrees from 0 to 359, set while the obstacle is not yet
    // shown; that is why Place, which activates at once, is not used.
    const float r = static_cast<float>(Engine::Random::RangeExclusive(0, 360));
    obstacle->GetTransform()->SetEulerAngles({0.0f, r, 0.0f});
    obstacle->SetActive(true);
}

void B_S_IngameManager::CreateFadingText(float x, float y, float z, B_S_BlockType blockType) {
    const auto row = std::find_if(listFadingTextConfig.begin(), listFadingTextConfig.end(),
                                  [blockType](const B_S_FadingTextConfig& c) { return c.blockType == blockType; });
    // Checked before the pool is asked, so no text object is taken for a type without texts, and
    // the draw below has at least one entry.
    if (row == listFadingTextConfig.end() || row->texts.empty()) return;
    B_S_FadingTextController* text = Pool() ? Pool()->GetFadingTextControl() : nullptr;
    if (!text) return;
    Place(text->GetGameObject(), {x, y, z});
    const std::string& chosen =
        row->texts[static_cast<size_t>(Engine::Random::RangeExclusive(0, static_cast<int>(row->texts.size())))];
    text->SetTextAndMoveUp(chosen, textMovingUpSpeed, row->textColor);
}

int B_S_IngameManager::GetRandomBodyPartNumber() const {
    if (listBodyPartAdderConfig.empty()) return 1;
    const int score = Score();
    int upper = 0;
    for (const B_S_BodyPartAdderConfig& row : listBodyPartAdderConfig) {
        // Every row the score has reached may raise the upper bound, while the lower bound comes
        // from the first row alone. With rows of 1 to 5 from score 0 and 3 to 10 from score 50, a
        // score of 20 draws 1 to 4 and a score of 60 draws 1 to 9.
        if (row.minScoreToCreate <= score) upper = std::max(upper, row.maxBodyPartNumber);
    }
    const int lower = listBodyPartAdderConfig.front().minBodyPartNumber;
    // Rows that leave no number (none qualifies) still give one segment.
    return upper > lower ? Engine::Random::RangeExclusive(lower, upper) : std::max(lower, 1);
}

int B_S_IngameManager::GetBlockNumber(B_S_BlockType blockType) const {
    for (const B_S_BlockConfig& row : listBlockConfig) {
        // The first row of the type decides, and its maximum is left out of the draw; a type
        // without a row gets 1.
        if (row.blockType == blockType) return Engine::Random::RangeExclusive(row.minBlockNumber, row.maxBlockNumber);
    }
    return 1;
}
