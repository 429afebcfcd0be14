/*
 * Runs the whole game: creates the player and the panels' flow, spawns enemies, keys and bar pairs
 * on timers, raises the difficulty and clears everything between runs. OnCreated measures the
 * screen and sprites first, because the spawn points, safe distances and bar ranges all derive
 * from them. While the flow is playing, Update advances the three spawn timers and then the level.
 * Spawned objects move from a pool to an "exists" list and return when they leave the screen or,
 * for keys, are touched. Entering GameOver records the score and then resets the run.
 */
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeGameManager.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Math/Quaternion.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using State = FingertipEscapeGameState;

// The counters are static and ResetGame leaves them alone, so the numbering of names goes on from
// one run to the next until this entry runs.
const Engine::StaticResetEntry kResetNameCounters([] {
    FingertipEscapeGameManager::num = 0;
    FingertipEscapeGameManager::_obsNum = 0;
    FingertipEscapeGameManager::_effectNum = 0;
});

constexpr int kEffectSortingOrder = 20;

Engine::Vector2 SpriteSize(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites, size_t i) {
    // A short list or an empty slot gives a zero size, and the distances derived from it then
    // become zero as well.
    if (i >= sprites.size() || !sprites[i]) return {};
    const Engine::Vector3 size = sprites[i]->LocalBounds().Size();
    return {size.x, size.y};
}

bool Contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

template <class T>
bool Remove(std::vector<T>& items, const T& item) {
    auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

template <class T>
void AddOnce(std::vector<T>& items, const T& item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

void HideAndDestroy(Engine::GameObject* go) {
    if (!go) return;
    // Hidden at once: a destroy waits for the end of the frame, and in between nothing of the old run may move or
    // find its way back into a pool.
    go->SetActive(false);
    Engine::Destroy(go);
}

}  // namespace

const ArcadeModeTable& FingertipEscapeGameManager::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::ColouredUnlessPlain(
        ArcadeNameTest::Contains, "FingertipEscape", {{"BreakEncirclement", ArcadeColors::Blue}}, ArcadeColors::Green);
    return modes;
}

std::string FingertipEscapeGameManager::ObstacleName(const std::string& name, int index, int direction) {
    // The name is cut to a fixed length before the suffix is added, so a pair reused from the pool
    // does not grow its name at each placement. Index 0 with direction 3 appends "  13". The kept
    // part must still hold "Obstacle", because movers recognise a bar by that word.
    std::string renamed = name.substr(0, std::min(name.size(), kObstacleNameKeep));
    renamed += index == 0 ? "  1" : "  2";
    renamed += std::to_string(direction);
    return renamed;
}

// ---------------------------------------------------------------- creation

void FingertipEscapeGameManager::OnCreated() {
    _sceneName = UtilityTool::ScenesUtility::GetActiveScene();
    _mode = Modes().Pick(_sceneName);
    // Measured before any object exists: new movers are parked at a point computed from the screen
    // size, and every spawn needs the safe distances.
    TakeMeasures();
    _enemyParent = Container("EnemyParent")->GetGameObject();
    _enemyFollowParent = Container("EnemyFollowParent")->GetGameObject();
    _keyParent = Container("KeyParent")->GetGameObject();
    _obstacleParent = Container("ObstacleParent")->GetGameObject();
    _effectParent = Container("EffectParent")->GetGameObject();

    // The panels are registered before the first ChangeState, which decides what is visible. The
    // game panel stays up behind both the settings and the game-over panel.
    _flow.AddPanel(StartUI.Get(), {State::Menu});
    _flow.AddPanel(GameUI.Get(), {State::Playing, State::Seting, State::GameOver});
    _flow.AddPanel(SetPanel.Get(), {State::Seting});
    _flow.AddPanel(EndUI.Get(), {State::GameOver});

    // One player object serves all runs; ResetPlayer hides and shows it again instead of making a
    // new one. Without a template the handle stays empty and GetPosition answers with the origin.
    if (Engine::GameObject* templ = PlayerPre.Get()) {
        Engine::GameObject* player = Engine::Instantiate(*templ);
        player->GetTransform()->SetPosition(Engine::Vector3::zero);
        _player = player;
    }
    ResetPlayer();
    ChangeState(State::Menu);
}

void FingertipEscapeGameManager::TakeMeasures() {
    Engine::Camera* camera = SceneCamera.Get();
    if (!camera) {
        camera = Engine::Camera::Main();
        SceneCamera = camera;
    }
    if (camera) {
        // The top right corner in world units equals half the screen's size as long as the camera
        // is centred on the origin. A view 19.2 units high gives a y of 9.6.
        const Engine::Vector3 corner = camera->ScreenToWorldPoint(
            {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), 0.0f});
        ScreenToWorldSizeDiv2 = {corner.x, corner.y};
    } else {
        Engine::Log::Warning("fingertip escape: no camera, the screen has no size");
    }

    const float enemyH = SpriteSize(EnemySpritesList, 0).y;
    const Engine::Vector2 player = SpriteSize(PlayerSpritesList, 0);
    // All three scale with the enemy picture. For an enemy 1 unit high, spawns keep 4 units from
    // the player and 0.8 from the screen's edge, and a bar's inner end keeps 2.5 from the edge.
    _safeRadius = 4.0f * enemyH;
    _safeDistance = 0.8f * enemyH;
    _safeObstaclesDistance = 0.5f * enemyH + 2.0f * enemyH;

    ObstacleLen = 0.0f;
    if (Engine::GameObject* bar = obstaclePre.Get()) {
        if (auto* renderer = bar->GetComponent<Engine::SpriteRenderer>()) {
            // The fire walls are tiled: their length is what the renderer draws, not the tile.
            if (Contains(_sceneName, "EscapeFire")) {
                ObstacleLen = renderer->DrawnSize().y;
            } else if (renderer->Sprite()) {
                ObstacleLen = renderer->Sprite()->LocalBounds().Size().y;
            }
        }
    }

    // Gap limits between the two bars of a pair, in player sizes: even the narrowest opening is
    // two and a half times the player's picture.
    _obstacleMinDistanceRangeY = 2.5f * player.y;
    _obstacleMaxDistanceRangeY = 6.0f * player.y;
    _obstacleMinDistanceRangeX = 2.5f * player.x;
    _obstacleMaxDistanceRangeX = 8.0f * player.x;

    const float w = ScreenToWorldSizeDiv2.x, h = ScreenToWorldSizeDiv2.y;
    const float half = ObstacleLen / 2.0f, s = _safeObstaclesDistance;
    // These ranges hold bar centres and keep the end facing the gap on the screen, s away from the
    // edge. With half a length of 5, h = 9.6 and s = 2.5, the upper bar's centre may lie from -2.1
    // to 12.1, so its lower end lies from -7.1 to 7.1. The lower bar mirrors this, from -12.1 to
    // 2.1.
    _obstacle1LowRange = std::max(half - h + s, s - h);
    _obstacle1HighRange = half + h - s;
    _obstacle2LowRange = -half - h + s;
    _obstacle2HighRange = std::min(-half + h - s, h - s);
    // The same limits along x for bars that lie side by side, the first being the left one and the
    // second the right one.
    _obstacle1LeftRange = -half - w + s;
    _obstacle1RightRange = std::min(-half + w - s, w - s);
    _obstacle2LeftRange = std::max(half - w + s, s - w);
    _obstacle2RightRange = half + w - s;
}

Engine::Transform* FingertipEscapeGameManager::Container(const char* name) {
    return Engine::GameObject::Create(name)->GetTransform();
}

// ---------------------------------------------------------------- states, score, sound, effects

void FingertipEscapeGameManager::ChangeState(FingertipEscapeGameState state) {
    _flow.Enter(state);
    if (state == State::GameOver) {
        // The panel must be filled before the reset, since ResetGame sets the score back to zero.
        FillOverPanel();
        ResetGame();
    }
}

void FingertipEscapeGameManager::SetScore(int score, bool isAdd) {
    _score = isAdd ? _score + score : score;
    if (Engine::Text* text = GameScoreText.Get()) text->SetText(std::to_string(_score));
}

void FingertipEscapeGameManager::PlayAudio(int index) {
    Engine::AudioSource* source = audioSource.Get();
    // A missing source, an index out of range and an empty slot all just stay silent, so callers
    // need not check which clips a scene has.
    if (!source || index < 0 || static_cast<size_t>(index) >= audioClips.size() || !audioClips[index]) return;
    source->PlayOneShot(audioClips[static_cast<size_t>(index)]);
}

void FingertipEscapeGameManager::PlayEffect(Engine::Vector3 position) {
    StartCoroutine(Effect(position));
}

Engine::Routine FingertipEscapeGameManager::Effect(Engine::Vector3 position) {
    Engine::GameObject* parent = _effectParent.Get();
    // Effects hang under their own container, which is how ResetGame finds the ones still running.
    Engine::GameObject* go =
        Engine::GameObject::Create("Effect" + std::to_string(_effectNum++), parent ? parent->GetTransform() : nullptr);
    go->GetTransform()->SetPosition(position);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSortingOrder(kEffectSortingOrder);
    // The routine sleeps between pictures, and the object may be destroyed in the meantime.
    // Handles are asked again after each wait, where a raw pointer could dangle.
    const Engine::Handle<Engine::GameObject> effect(go);
    const Engine::Handle<Engine::SpriteRenderer> frames(renderer);
    for (int i = 0; i < kEffectFrames; ++i) {
        Engine::SpriteRenderer* r = frames.Get();
        // The loop waits through all its steps even when the list is shorter; the last picture
        // then simply stays until the end.
        if (r && static_cast<size_t>(i) < EffectSpritesList.size()) r->SetSprite(EffectSpritesList[i]);
        co_await Engine::Seconds(kEffectFrameSeconds);
    }
    if (Engine::GameObject* done = effect.Get()) Engine::Destroy(done);
}

Engine::Vector3 FingertipEscapeGameManager::GetPosition() const {
    const Engine::GameObject* player = _player.Get();
    // The position is also given while the player is hidden. Without a player, chasers and aimed
    // enemies head for the centre of the screen.
    return player ? player->GetTransform()->Position() : Engine::Vector3::zero;
}

Engine::Vector3 FingertipEscapeGameManager::ScreenToWorld(Engine::Vector2 screenPoint) const {
    const Engine::Camera* camera = SceneCamera.Get();
    if (!camera) return Engine::Vector3::zero;
    Engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // Play happens on the plane z = 0, so the camera's depth is dropped; otherwise it would enter
    // the distances measured from this point.
    world.z = 0.0f;
    return world;
}

// ---------------------------------------------------------------- handlers

void FingertipEscapeGameManager::OnClickAudioToggle(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

void FingertipEscapeGameManager::OnClickSeting() {
    _flow.Pause();
}

void FingertipEscapeGameManager::OnClickResume() {
    _flow.Resume();
}

void FingertipEscapeGameManager::OnClickRestart() {
    _flow.RestartInPlace(State::Playing, [this] { ResetGame(); });
}

void FingertipEscapeGameManager::OnClickGoHome() {
    _flow.RestartInPlace(State::Menu, [this] { ResetGame(); });
}

void FingertipEscapeGameManager::OnClickBtnAudio() {
    PlayAudio(kClipButton);
}

// ---------------------------------------------------------------- frame

void FingertipEscapeGameManager::Update() {
    // Outside play no timer advances, so the settings panel costs no spawn time. The level step
    // runs last, and a new level therefore affects spawning from the next frame.
    if (!_flow.IsPlaying()) return;
    const float dt = Engine::Time::DeltaTime();
    EnemySpawn(dt);
    KeySpawn(dt);
    ObstacleSpawn(dt);
    LevelStep(dt);
}

void FingertipEscapeGameManager::EnemySpawn(float dt) {
    _enemyCreateCount += dt;
    // The count keeps growing while the screen is full, so the next enemy comes as soon as a place is free.
    if (_enemyCreateCount <= _enemyCreateTimer || static_cast<int>(_enemyExistsList.size()) >= _maxEnemyCount) return;
    const Engine::GameObject* follow = _enemyFollow.Get();
    // A coin flip offers the chaser's turn, which is taken only if no chaser is active. With none
    // around, half the draws give a chaser; with one around, every draw gives launched enemies.
    if (Engine::Random::RangeExclusive(0, 2) == 1 && (!follow || !follow->ActiveSelf())) {
        // The chaser is not entered in the exists list, so it takes no place from the launched
        // enemies' limit.
        PlaceObject(ReadyFollowEnemy());
    } else {
        const int a = Engine::Random::RangeInclusive(0, 4);
        const int b = Engine::Random::RangeInclusive(2, 4);
        // One draw in five asks for a ring of 2 to 4 enemies. It falls back to a single enemy when
        // the pool's size plus the ring would reach the limit.
        if (a == 4 && static_cast<int>(_enemyPoolList.size()) + b < _maxEnemyCount) {
            StartCoroutine(Ring(b));
        } else {
            TakeLaunchEnemy();
        }
    }
    _enemyCreateCount = 0.0f;
}

void FingertipEscapeGameManager::KeySpawn(float dt) {
    _keyCreateCount += dt;
    if (_keyCreateCount <= _keyCreateTimer || static_cast<int>(_keyExistsList.size()) >= _maxKeyCount) return;
    TakeKey();
    _keyCreateCount = 0.0f;
}

void FingertipEscapeGameManager::ObstacleSpawn(float dt) {
    _obstacleCreateCount += dt;
    if (_obstacleCreateCount <= _obstacleCreateTimer ||
        static_cast<int>(_obstacleExistsList.size()) >= _maxObstacleCount) {
        return;
    }
    TakeObstaclePair();
    _obstacleCreateCount = 0.0f;
}

void FingertipEscapeGameManager::LevelStep(float dt) {
    _levelUpCount += dt;
    if (_levelUpCount <= _levelUpTimer) return;
    _levelUpCount = 0.0f;
    ++_level;
    _maxEnemyCount += 3;
    _maxKeyCount += 1;
    _maxObstacleCount += 1;
    // Movers copy the speed when they are shown, so figures already on the screen keep their old
    // pace and only later ones are faster.
    Speed += 0.3f;
    ObstacleSpeed += 0.3f;
    // The intervals shrink by a tenth of a second per level but stop at a floor, so they cannot
    // reach zero and spawn on every frame.
    _enemyCreateTimer = std::max(kMinCreateInterval, _enemyCreateTimer - 0.1f);
    _keyCreateTimer = std::max(kMinCreateInterval, _keyCreateTimer - 0.1f);
    _obstacleCreateTimer = std::max(kMinCreateInterval, _obstacleCreateTimer - 0.1f);
    // Each level lasts longer than the one before: reaching level 4 adds 2 s to the wait, reaching
    // level 9 adds 3 s.
    _levelUpTimer += std::sqrt(static_cast<float>(_level));
}

// ---------------------------------------------------------------- enemies and keys

Engine::GameObject* FingertipEscapeGameManager::TakeLaunchEnemy() {
    if (static_cast<int>(_enemyPoolList.size()) >= _maxEnemyCount) return nullptr;
    Engine::GameObject* enemy = nullptr;
    // A pooled handle may point to an object that has since been destroyed. Such entries give null
    // and are thrown away until a live one turns up or the pool is empty.
    while (!enemy && !_enemyPoolList.empty()) {
        enemy = _enemyPoolList.back().Get();
        _enemyPoolList.pop_back();
    }
    if (!enemy) {
        enemy = CreateEnemy(1, _enemyParent.Get() ? _enemyParent->GetTransform() : nullptr);
        if (!enemy) return nullptr;
        // The name must contain "Enemy", because the other side of a collision tells kinds apart
        // by name. A reused enemy keeps its number.
        enemy->SetName("Enemy" + std::to_string(num++));
    }
    _enemyExistsList.emplace_back(enemy);
    PlaceObject(enemy);
    return enemy;
}

Engine::GameObject* FingertipEscapeGameManager::ReadyFollowEnemy() {
    // The one chaser is created on first need and then reused. The test is for being alive, not
    // for being shown, so a chaser hidden by a hit is returned here and shown again by
    // PlaceObject.
    if (!_enemyFollow.Alive()) {
        _enemyFollow = CreateEnemy(0, _enemyFollowParent.Get() ? _enemyFollowParent->GetTransform() : nullptr);
    }
    return _enemyFollow.Get();
}

Engine::GameObject* FingertipEscapeGameManager::TakeKey() {
    Engine::GameObject* key = nullptr;
    while (!key && !_keyPoolList.empty()) {
        key = _keyPoolList.back().Get();
        _keyPoolList.pop_back();
    }
    // Only an empty pool leads to a new key. Without a template nothing is listed and the caller
    // simply tries again after the next interval.
    if (!key) key = CreateMover(KeyPre, _keyParent.Get() ? _keyParent->GetTransform() : nullptr);
    if (!key) return nullptr;
    _keyExistsList.emplace_back(key);
    PlaceObject(key);
    return key;
}

Engine::Routine FingertipEscapeGameManager::Ring(int count) {
    // Whole degrees share out the circle: 3 enemies fly at 0, 120 and 240, and 4 at 0, 90, 180 and
    // 270.
    const int step = 360 / count;
    // Drawn once for the whole ring, so all its members start from the same point although they
    // appear one after another.
    const Engine::Vector3 point = SpawnPoint();
    for (int j = 0; j < count; ++j) {
        Engine::GameObject* enemy = TakeLaunchEnemy();
        if (!enemy) co_return;
        // TakeLaunchEnemy has already put the enemy at a random point of its own, which this
        // replaces. Type and angle can still be set after it is shown, because the flight
        // direction is only computed when its fade ends.
        enemy->GetTransform()->SetPosition(point);
        if (auto* mover = enemy->GetComponent<FingertipEscapeCharactor>()) {
            mover->SetEnemyType(FingertipEscapeEnemyType::LauchByAngle);
            mover->angle = static_cast<float>(step * j);
        }
        co_await Engine::Seconds(kRingStepSeconds);
    }
}

void FingertipEscapeGameManager::PlaceObject(Engine::GameObject* obj) {
    if (!obj) return;
    obj->GetTransform()->SetPosition(SpawnPoint());
    ArcadePaint::PaintTree(obj, _mode);
    // Shown last, since being enabled makes the mover record its position and start its fade; both
    // must see the final place and paint.
    obj->SetActive(true);
}

Engine::Vector3 FingertipEscapeGameManager::SpawnPoint() const {
    // The box is narrowed by the safe distance on each side, so a figure does not appear half
    // outside the screen.
    const float w = ScreenToWorldSizeDiv2.x - _safeDistance, h = ScreenToWorldSizeDiv2.y - _safeDistance;
    const Engine::Vector3 player = GetPosition();
    Engine::Vector3 point;
    // Nothing should appear on top of the child's figure; on a crowded or tiny screen the last draw stands.
    for (int i = 0; i < kSpawnPointTries; ++i) {
        point = {Engine::Random::Range(-w, w), Engine::Random::Range(-h, h), 0.0f};
        // Squared lengths are compared to avoid a square root on each try.
        if ((point - player).SqrMagnitude() >= _safeRadius * _safeRadius) break;
    }
    return point;
}

Engine::Vector3 FingertipEscapeGameManager::OffScreenPoint() const {
    // Ten units past the lower left corner: a new object waits there unseen until it is given its
    // real place.
    return {-10.0f - ScreenToWorldSizeDiv2.x, -10.0f - ScreenToWorldSizeDiv2.y, 0.0f};
}

Engine::GameObject* FingertipEscapeGameManager::CreateMover(const Engine::Handle<Engine::GameObject>& templ,
                                                            Engine::Transform* parent) {
    const Engine::GameObject* source = templ.Get();
    if (!source) return nullptr;
    Engine::GameObject* go = Engine::Instantiate(*source, parent);
    Engine::Transform* t = go->GetTransform();
    t->SetPosition(OffScreenPoint());
    if (auto* mover = go->GetComponent<FingertipEscapeCharactor>()) {
        // The full size comes from the template, not from the copy, as the copy's scale is about
        // to be set to zero. The fade later grows the figure back to this size.
        const Engine::Vector3 scale = source->GetTransform()->LocalScale();
        mover->originLocalScale = {scale.x, scale.y};
    }
    // Scale and transparency start at zero so that the figure does not flash at full size before
    // its first fade step.
    t->SetLocalScale({0.0f, 0.0f, 1.0f});
    if (auto* renderer = go->GetComponent<Engine::SpriteRenderer>()) {
        Engine::Color c = renderer->Color();
        c.a = 0.0f;
        renderer->SetColor(c);
    }
    return go;
}

Engine::GameObject* FingertipEscapeGameManager::CreateEnemy(int spriteIndex, Engine::Transform* parent) {
    Engine::GameObject* enemy = CreateMover(EnemyPre, parent);
    if (!enemy) return nullptr;
    const auto i = static_cast<size_t>(spriteIndex);
    if (auto* renderer = enemy->GetComponent<Engine::SpriteRenderer>(); renderer && i < EnemySpritesList.size()) {
        renderer->SetSprite(EnemySpritesList[i]);
    }
    if (auto* mover = enemy->GetComponent<FingertipEscapeCharactor>()) {
        // The picture index also decides the behaviour: 0 is the chaser, anything else an enemy
        // that is launched at the player.
        mover->SetEnemyType(spriteIndex == 0 ? FingertipEscapeEnemyType::Follow : FingertipEscapeEnemyType::Launch);
    }
    if (spriteIndex == 1 && Contains(_sceneName, "EscapeFire")) {
        // The fireball's tail trails behind it: only its head hurts.
        if (auto* box = enemy->GetComponent<Engine::BoxCollider2D>()) {
            const Engine::Vector2 offset = box->Offset();
            // The box keeps its size and only its centre moves: a box 2 units high is shifted by
            // 0.5 towards negative x.
            box->SetOffset({offset.x - box->Size().y / 4.0f, offset.y});
        }
    }
    return enemy;
}

void FingertipEscapeGameManager::ReturnEnemyPool(Engine::GameObject* enemy) {
    if (!enemy) return;
    enemy->SetActive(false);
    const Engine::Handle<Engine::GameObject> h(enemy);
    // Returning an enemy twice does no harm: removing an absent entry does nothing, and AddOnce
    // keeps the same object from being handed out twice from the pool.
    Remove(_enemyExistsList, h);
    AddOnce(_enemyPoolList, h);
}

void FingertipEscapeGameManager::ReturnKeyPool(Engine::GameObject* key) {
    if (!key) return;
    key->SetActive(false);
    const Engine::Handle<Engine::GameObject> h(key);
    // Keys follow the same rule as enemies, which matters because a key can touch the player and
    // an enemy in the same step.
    Remove(_keyExistsList, h);
    AddOnce(_keyPoolList, h);
}

// ---------------------------------------------------------------- bar pairs

bool FingertipEscapeGameManager::TakeObstaclePair() {
    ObstaclePair pair;
    // A pair is usable only with both bars alive. Clearing the pair when the second is gone makes
    // the loop drop it and look at the next one.
    while (!pair.First.Alive() && !_obstaclePoolList.empty()) {
        pair = _obstaclePoolList.back();
        _obstaclePoolList.pop_back();
        if (!pair.Second.Alive()) pair = {};
    }
    if (!pair.First.Alive()) {
        const Engine::GameObject* source = obstaclePre.Get();
        if (!source) return false;
        Engine::Transform* parent = _obstacleParent.Get() ? _obstacleParent->GetTransform() : nullptr;
        const std::string name = "Obstacle" + std::to_string(_obsNum++);
        FingertipEscapeObstacle* bars[2] = {};
        for (auto& bar : bars) {
            Engine::GameObject* go = Engine::Instantiate(*source, parent);
            go->GetTransform()->SetPosition(OffScreenPoint());
            go->SetName(name);
            bar = go->GetComponent<FingertipEscapeObstacle>();
        }
        if (!bars[0] || !bars[1]) return false;
        // Index 0 marks the first bar of the pair, and each bar knows its partner.
        // ReturnObstaclePool relies on both to rebuild the pair in this same order, without which
        // the search in the list would miss it.
        bars[0]->index = 0;
        bars[1]->index = 1;
        bars[0]->group = bars[1];
        bars[1]->group = bars[0];
        pair = {bars[0], bars[1]};
    }
    _obstacleExistsList.push_back(pair);
    // PlaceObstaclePair touches the bars only after it has found a fit, so on failure it is enough
    // to move the pair back to the pool. The warning is logged once, as the attempt may repeat at
    // each interval.
    if (PlaceObstaclePair(pair)) return true;
    Remove(_obstacleExistsList, pair);
    _obstaclePoolList.push_back(pair);
    if (!_warnedNoFit) {
        _warnedNoFit = true;
        Engine::Log::Warning("fingertip escape: the screen is too small for a bar gap; the bar pair waits in the pool");
    }
    return false;
}

bool FingertipEscapeGameManager::PlaceObstaclePair(const ObstaclePair& pair) {
    FingertipEscapeObstacle* first = pair.First.Get();
    FingertipEscapeObstacle* second = pair.Second.Get();
    if (!first || !second) return false;
    const float w = ScreenToWorldSizeDiv2.x, h = ScreenToWorldSizeDiv2.y, len = ObstacleLen;
    // The side is drawn once and kept through all tries: 0 is left, 1 right, 2 top and 3 bottom.
    // Only the position and the gap are drawn again.
    const int d = Engine::Random::RangeInclusive(0, 3);
    Engine::Vector3 p1, p2;
    bool fits = false;
    for (int tries = 0; tries < kObstaclePlaceTries && !fits; ++tries) {
        if (d <= 1) {
            const float c = Engine::Random::Range(_obstacle1LowRange, _obstacle1HighRange);
            const float g = Engine::Random::Range(_obstacleMinDistanceRangeY, _obstacleMaxDistanceRangeY);
            // The centres lie one bar length plus the gap apart, which leaves exactly the gap
            // open. With c = 6, g = 2 and a length of 10, the second centre is -6; the upper bar
            // ends at 1 and the lower one begins at -1.
            const float y2 = c - g - len;
            fits = y2 > _obstacle2LowRange && y2 < _obstacle2HighRange;
            // The bars start one unit outside the side they enter from, so they are not seen
            // popping up.
            const float x = d == 0 ? -1.0f - w : w + 1.0f;
            p1 = {x, c, 0.0f};
            p2 = {x, y2, 0.0f};
        } else {
            const float a = Engine::Random::Range(_obstacle1LeftRange, _obstacle1RightRange);
            const float g = Engine::Random::Range(_obstacleMinDistanceRangeX, _obstacleMaxDistanceRangeX);
            // The same arithmetic along x, with the second bar to the right of the first.
            const float x2 = a + g + len;
            fits = x2 > _obstacle2LeftRange && x2 < _obstacle2RightRange;
            const float y = d == 2 ? h + 1.0f : -1.0f - h;
            p1 = {a, y, 0.0f};
            p2 = {x2, y, 0.0f};
        }
    }
    if (!fits) return false;

    // The two bars are turned half a turn apart, so the same end of the picture faces the gap from
    // both sides.
    const float angles[2] = {d <= 1 ? 180.0f : -90.0f, d <= 1 ? 0.0f : 90.0f};
    const Engine::Vector3 positions[2] = {p1, p2};
    FingertipEscapeObstacle* bars[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* go = bars[i]->GetGameObject();
        ArcadePaint::PaintTree(go, _mode);
        go->GetTransform()->SetPosition(positions[i]);
        go->SetActive(true);
        bars[i]->SetSpeed(d, bars[1 - i], false);
        go->SetName(ObstacleName(go->Name(), i, d));
        go->GetTransform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, angles[i]));
    }
    return true;
}

void FingertipEscapeGameManager::ReturnObstaclePool(FingertipEscapeObstacle* bar) {
    if (!bar) return;
    bar->GetGameObject()->SetActive(false);
    const Engine::Handle<FingertipEscapeObstacle> self(bar);
    // Either bar may report first; the index tells which half it is, so the pair compares equal to
    // the stored one in both cases.
    const ObstaclePair pair = bar->index == 0 ? ObstaclePair{self, bar->group} : ObstaclePair{bar->group, self};
    // Its partner leaves the screen at the same moment and then finds the pair already pooled.
    if (Remove(_obstacleExistsList, pair)) _obstaclePoolList.push_back(pair);
}

void FingertipEscapeGameManager::CalculateRangeToReturn(int kind, Engine::GameObject* obj) {
    if (!obj) return;
    const Engine::Vector3 p = obj->GetTransform()->Position();
    // The margin of one bar length applies on every side and to enemies as well. With a half width
    // of 5.4 and a length of 10, an object at x = 15 stays and one past 15.4 goes back to its
    // pool.
    const float w = ScreenToWorldSizeDiv2.x + ObstacleLen, h = ScreenToWorldSizeDiv2.y + ObstacleLen;
    if (p.x >= -w && p.x <= w && p.y >= -h && p.y <= h) return;
    if (kind == 1) {
        ReturnObstaclePool(obj->GetComponent<FingertipEscapeObstacle>());
    } else if (kind == 0) {
        ReturnEnemyPool(obj);
    }
}

// ---------------------------------------------------------------- runs

void FingertipEscapeGameManager::ResetPlayer() {
    Engine::GameObject* player = _player.Get();
    if (!player) return;
    if (auto* renderer = player->GetComponent<Engine::SpriteRenderer>(); renderer && !PlayerSpritesList.empty()) {
        const int n = static_cast<int>(PlayerSpritesList.size());
        renderer->SetSprite(PlayerSpritesList[static_cast<size_t>(Engine::Random::RangeExclusive(0, n))]);
    }
    // Centred before it is shown, because the mover takes its last position from the transform
    // when it is enabled.
    player->GetTransform()->SetPosition(Engine::Vector3::zero);
    ArcadePaint::PaintTree(player, _mode);
    // Shown afresh even when still visible (home from the settings panel), so it takes the current speed.
    player->SetActive(false);
    player->SetActive(true);
}

void FingertipEscapeGameManager::FillOverPanel() {
    _best.RecordAndShow(_score, OverUIScoreText.Get(), OverUIHighScoreText.Get());
}

void FingertipEscapeGameManager::DestroyAll(std::vector<Engine::Handle<Engine::GameObject>>& objects) {
    // A mover's OnDisable only ends its fade and does not return it to a pool, so the list does
    // not change while it is being walked.
    for (const auto& h : objects) HideAndDestroy(h.Get());
    objects.clear();
}

void FingertipEscapeGameManager::ResetGame() {
    // Pooled objects are destroyed along with the visible ones, so the next run starts with empty
    // lists and builds its figures anew from the templates.
    DestroyAll(_enemyExistsList);
    DestroyAll(_enemyPoolList);
    // The chaser is only hidden: its handle stays valid and ReadyFollowEnemy brings the same
    // object back.
    if (Engine::GameObject* follow = _enemyFollow.Get()) follow->SetActive(false);
    DestroyAll(_keyExistsList);
    DestroyAll(_keyPoolList);
    ResetPlayer();
    // Pairs hold handles to bar components rather than to objects, so each half is resolved to its
    // object here instead of going through DestroyAll.
    for (auto* pairs : {&_obstacleExistsList, &_obstaclePoolList}) {
        for (const ObstaclePair& pair : *pairs) {
            if (FingertipEscapeObstacle* bar = pair.First.Get()) HideAndDestroy(bar->GetGameObject());
            if (FingertipEscapeObstacle* bar = pair.Second.Get()) HideAndDestroy(bar->GetGameObject());
        }
        pairs->clear();
    }
    if (Engine::GameObject* effects = _effectParent.Get()) {
        for (Engine::Transform* child : effects->GetTransform()->Children()) HideAndDestroy(child->GetGameObject());
    }
    // Stops a ring that is still releasing enemies, which would otherwise add the rest of them to
    // the next run, and the effect routines whose objects have just been destroyed.
    StopAllCoroutines();
    SetScore(0, false);
}
