/*
 * Runs a round frame by frame and builds the corridor the ball climbs. Start prepares skins,
 * panels and the camera distance, then Reset puts the counters back and calls CreateMap, which
 * measures the wall templates and lays the first pairs. From there Update moves the ball while the
 * Refresh routine extends the corridor at the top and drops old pairs at the bottom. CreateGun
 * reads the newest entry of _goList to place the next one, so that list must stay ordered from
 * oldest to newest. Coins circulate between the walls and _coinList.
 */
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameManager.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeColors.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeNameTest.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCoin.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionCombination.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGameUI.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionGun.h"
#include "HotUpdate/FineRivozo/BallEvasion/BallEvasionStore.h"
#include "Scripts/Tools/UtilityTool.h"

#include <cmath>
#include <string>

namespace Corvath {

int BallEvasionGameManager::index = 0;

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

const Engine::StaticResetEntry kResetIndex([] { BallEvasionGameManager::index = 0; });

// A quarter of the square root of 2: k times a length is half that length projected on an axis at 45 degrees.
constexpr float kHalfOn45 = 0.35355338f;
const Vector2 kDiagonal = Vector2{1.0f, 1.0f}.Normalized();

// Gives null when the parent is null or has too few children, so a canvas built differently leads
// to empty handles. Only the upper bound is checked: i must not be negative.
GameObject* ChildObject(Engine::Transform* parent, int i) {
    return parent && i < parent->ChildCount() ? parent->GetChild(i)->GetGameObject() : nullptr;
}

// Where a wall of length `length` continues the chain of `previous` (its centre and length), so that it starts
// where the previous wall of its side ends.
Vector2 Continue(const GunInfo& previous, float length, bool isLeft) {
    // Relies on the previous wall having the opposite orientation. With a previous right wall of
    // length 20 centred at (0, 0) and a new left one of length 40, back is 7.07 and on is 14.14:
    // the old wall ends at (-7.07, 7.07) and the new centre is (7.07, 21.21).
    const float back = kHalfOn45 * previous.baseGunInfo.length;
    const float on = kHalfOn45 * length;
    const Vector2 p = previous.position;
    return isLeft ? Vector2{p.x - back + on, p.y + back + on} : Vector2{p.x + back - on, p.y + back + on};
}

// World length of an upright wall: a sprite 200 pixels high at 100 pixels per unit on a wall
// scaled by 10 gives 20. The scale is the wall's own even when the sprite sits on a child. Without
// a sprite the length is 0.
float TemplateLength(const GameObject& wall) {
    auto* renderer = wall.GetComponent<Engine::SpriteRenderer>();
    if (!renderer) renderer = wall.GetComponentInChildren<Engine::SpriteRenderer>(true);
    if (!renderer || !renderer->Sprite()) return 0.0f;
    const Engine::Sprite& sprite = *renderer->Sprite();
    return sprite.TextureRect().height / sprite.PixelsPerUnit() * wall.GetTransform()->LossyScale().y;
}

}  // namespace

const ArcadeModeTable& BallEvasionGameManager::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::ColouredUnlessPlain(
        ArcadeNameTest::Contains, "BallEvasion", {{"OceanAdventure", ArcadeColors::Blue}}, ArcadeColors::Green);
    return modes;
}

void BallEvasionGameManager::SetGunTemplates(std::vector<Engine::Handle<GameObject>> templates) {
    _gunTemplates = std::move(templates);
}

void BallEvasionGameManager::SetClips(std::vector<std::shared_ptr<Engine::AudioClip>> clips) {
    _clips = std::move(clips);
}

// Both results must be ready before Start, which enters the first state and paints the ball with
// them.
void BallEvasionGameManager::OnCreated() {
    const std::string scene = UtilityTool::ScenesUtility::GetActiveScene();
    _mode = Modes().Pick(scene);
    _blingScene = ArcadeNameMatches(ArcadeNameTest::Contains, scene, kBlingScene);
}

void BallEvasionGameManager::Start() {
    if (_blingScene && cameraAnimator.Alive()) cameraAnimator->SetBool(kBlingParameter, false);
    // Unlocked before the restore, so that a first launch with nothing stored saves skin 0 as
    // open.
    if (!playerInfos.empty()) playerInfos.front().locked = false;
    RestoreUnlockedPlayers();
    // Must come before the panels are registered, because it fills _pausePanel and
    // _waitToStartButton.
    FindUiParts();
    _flow.AddPanel(startPanel.Get(), {GameState::Idle});
    _flow.AddPanel(playerSelectPanel.Get(), {GameState::PlayerSelect});
    _flow.AddPanel(gamePanel.Get(), {GameState::WaitToStart, GameState::Pause, GameState::Playing});
    _flow.AddPanel(overPanel.Get(), {GameState::Over});
    _flow.AddPanel(_pausePanel.Get(), {GameState::Pause});
    _flow.AddPanel(_waitToStartButton.Get(), {GameState::WaitToStart});
    CurrentScore = 0;
    level = 1;
    levelUpTime = kStartLevelUpTime;
    CreatePlayer();
    // Measured before Reset, whose FollowPlayer call already places the camera with this offset.
    if (GameObject* ball = _player.Get(); ball && mainCamera.Alive()) {
        cameraOffset = ball->GetTransform()->Position() - mainCamera->GetTransform()->Position();
    }
    Reset(GameState::Idle);
    PaintPlayer();
}

// Finds the parts by child order under "UICanvas", so reordering that canvas changes which objects
// are picked. The setting button goes on the ignore list so that pressing it does not also turn
// the ball.
void BallEvasionGameManager::FindUiParts() {
    GameObject* canvas = GameObject::Find("UICanvas");
    Engine::Transform* ui = canvas ? canvas->GetTransform() : nullptr;
    _pausePanel = ChildObject(ui, 2);
    GameObject* second = ChildObject(ui, 1);
    Engine::Transform* gameSide = second ? second->GetTransform() : nullptr;
    _waitToStartButton = ChildObject(gameSide, 0);
    _settingButton = ChildObject(gameSide, 2);
    _ignoredByTap = {_settingButton};
}

void BallEvasionGameManager::Update() {
    if (!_flow.IsPlaying()) return;
    GameObject* ball = _player.Get();
    if (!ball) return;
    if (MouseDown(0, _ignoredByTap)) {
        PlayClip(kClipTurn);
        isLeftMove = !isLeftMove;
    }
    // Moves in the ball's own axes, so a rotation of the ball would bend its path. The camera
    // follows afterwards and thus uses this frame's position.
    ball->GetTransform()->Translate({isLeftMove ? moveSpeed : -moveSpeed, moveSpeed, 0.0f}, Engine::Space::Self);
    FollowPlayer();
    passTime += Engine::Time::DeltaTime();
    // At most one level per frame, and the time beyond the threshold is dropped. The first
    // level-up makes level 2, adds 1.414 / 20 = 0.071 to the threshold (0.02 to about 0.091) and 2
    // / 5000 = 0.0004 to the speed.
    if (passTime >= levelUpTime) {
        ++level;
        passTime = 0.0f;
        const float root = std::sqrt(static_cast<float>(level));
        levelUpTime += root / 20.0f;
        moveSpeed += static_cast<float>(level) / 5000.0f;
    }
    // Scored per frame, with the root cut to a whole number: levels 1 to 3 add 1 each frame,
    // levels 4 to 8 add 2.
    CurrentScore += static_cast<int>(std::sqrt(static_cast<float>(level)));
}

bool BallEvasionGameManager::MouseDown(int button, const std::vector<Engine::Handle<GameObject>>& ignored) const {
    const bool pressed = button == 0 ? ArcadeInput::TapBegan() : Engine::Input::GetMouseButtonDown(button);
    if (!pressed) return false;
    std::vector<const GameObject*> live;
    live.reserve(ignored.size());
    // Handles whose object is gone are left out, so the hit test gets live objects only.
    for (const auto& h : ignored) {
        if (const GameObject* go = h.Get()) live.push_back(go);
    }
    return !ArcadeInput::IsOverAny(live);
}

void BallEvasionGameManager::ChangeGameState(GameState state) {
    _flow.Enter(state);
    if (_blingScene && cameraAnimator.Alive()) {
        // Compares enum values, so the blinking depends on the declared order of GameState: each
        // state from WaitToStart through Over turns it on. Adding or moving a state there changes
        // the range.
        const int s = static_cast<int>(state);
        cameraAnimator->SetBool(
            kBlingParameter, s >= static_cast<int>(GameState::WaitToStart) && s <= static_cast<int>(GameState::Over));
    }
}

void BallEvasionGameManager::Play() {
    ChangeGameState(GameState::Playing);
}

// The pool is emptied before CreateMap, whose pairs may ask it for coins, and index goes back to 0
// before the new walls are named from it. The ball moves before FollowPlayer so that the camera
// returns to its starting view.
void BallEvasionGameManager::Reset(GameState state) {
    for (const auto& coin : _coinList) {
        if (GameObject* go = coin.Get()) Engine::Destroy(go);
    }
    _coinList.clear();
    if (GameObject* ball = _player.Get()) ball->GetTransform()->SetPosition(Vector3::zero);
    FollowPlayer();
    ChangeGameState(state);
    // Done after the state change, so the button's own active flag ends up on whichever state was
    // entered.
    if (GameObject* button = _waitToStartButton.Get()) button->SetActive(true);
    CurrentScore = 0;
    index = 0;
    level = 1;
    levelUpTime = kStartLevelUpTime;
    // A restart must not keep the speed and level timer of the run before it.
    moveSpeed = kStartMoveSpeed;
    passTime = 0.0f;
    CreateMap();
    PaintPlayer();
}

// The choice is stored first because CreatePlayer reads the selected index back from the store.
// The new ball is a plain copy of its template, hence the repaint.
void BallEvasionGameManager::SwapPlayer(int i) {
    BallEvasionStore::SetCurrentPlayerIndex(i);
    CreatePlayer();
    PaintPlayer();
}

// Plays the sound and fills the texts but leaves the game state as it is.
void BallEvasionGameManager::OverGame() {
    PlayClip(kClipOver);
    if (BallEvasionGameUI* ui = gameUI.Get()) ui->InitOverUI();
}

// Stays silent without an audio source, for an index outside the list and for an empty slot, so
// callers need no checks.
void BallEvasionGameManager::PlayClip(int clip) {
    Engine::AudioSource* source = audioSource.Get();
    if (!source || clip < 0 || static_cast<size_t>(clip) >= _clips.size() || !_clips[static_cast<size_t>(clip)]) {
        return;
    }
    source->PlayOneShot(_clips[static_cast<size_t>(clip)]);
}

void BallEvasionGameManager::CreatePlayer() {
    Vector3 at = Vector3::zero;
    if (GameObject* old = _player.Get()) {
        at = old->GetTransform()->Position();
        Engine::Destroy(old);
        // Cleared before the early returns below: with no skin to build, the handle stays empty
        // and Update stops at its ball check.
        _player.Reset();
    }
    if (playerInfos.empty()) return;
    const int selected = BallEvasionStore::CurrentPlayerIndex(static_cast<int>(playerInfos.size()));
    const GameObject* skin = playerInfos[static_cast<size_t>(selected)].playerTemplate.Get();
    if (!skin) return;
    GameObject* ball = Engine::Instantiate(*skin, at, Engine::Quaternion::identity);
    ball->SetActive(true);
    _player = ball;
}

// With nothing stored, saves the skins that are open now; three skins with only the first open
// store index 0 alone. Otherwise the stored indices only open skins and lock none, so those
// already open in the scene data remain open.
void BallEvasionGameManager::RestoreUnlockedPlayers() {
    const int count = static_cast<int>(playerInfos.size());
    const std::string stored = BallEvasionStore::UnlockedText();
    if (stored.empty()) {
        std::vector<int> open;
        for (int k = 0; k < count; ++k) {
            if (!playerInfos[static_cast<size_t>(k)].locked) open.push_back(k);
        }
        BallEvasionStore::SetUnlockedText(BallEvasionStore::JoinUnlocked(open));
        return;
    }
    for (int k : BallEvasionStore::ParseUnlocked(stored, count)) playerInfos[static_cast<size_t>(k)].locked = false;
}

void BallEvasionGameManager::PaintPlayer() {
    ArcadePaint::PaintTree(_player.Get(), _mode);
}

void BallEvasionGameManager::FollowPlayer() {
    GameObject* ball = _player.Get();
    Engine::Camera* camera = mainCamera.Get();
    // If the ball starts at (0, 0, 0) and the camera at (0, 5, -10), the offset is (0, -5, 10); a
    // ball at (13, 13, 0) then puts the camera at (13, 18, -10).
    if (ball && camera) camera->GetTransform()->SetPosition(ball->GetTransform()->Position() - cameraOffset);
}

// Clears the old corridor, then sets up what CreateGun needs: a live Map object, the origin
// offset, the wall number and the measured templates. _baseGunInfos and _lengths are filled side
// by side, since a template index must mean the same wall in both.
void BallEvasionGameManager::CreateMap() {
    for (const WallPair& pair : _goList) DestroyPair(pair);
    _goList.clear();
    _baseGunInfos.clear();
    _lengths.clear();
    if (GameObject* map = mapParent.Get()) Engine::Destroy(map);
    mapParent = GameObject::Create("Map");
    originOffset = ballDiameter * Engine::Random::Range(1.0f, 2.0f);
    number = 0;
    // The first pair takes its orientation from this flag, so ball and corridor set off in the
    // same direction.
    isLeftMove = true;
    for (size_t t = 0; t < _gunTemplates.size(); ++t) {
        BaseGunInfo info;
        info.index = static_cast<int>(t);
        info.gunTemplate = _gunTemplates[t];
        if (const GameObject* wall = _gunTemplates[t].Get()) info.length = TemplateLength(*wall);
        _baseGunInfos.push_back(info);
        _lengths.push_back(info.length);
    }
    _goList.reserve(kMaxPairs + 1);
    for (int n = 0; n < kStartPairs; ++n) CreateGun();
    // One refresh routine per scene: routines of earlier corridors would add and remove pairs on their own beat.
    if (_refresh.Valid()) StopCoroutine(_refresh);
    _refresh = StartCoroutine(Refresh());
}

// One step per beat: below 60 pairs it adds one, otherwise it may remove the oldest. From 40 pairs
// at 0.5 seconds a beat, filling up takes 20 beats, about 10 seconds after the initial delay.
// Adding does not depend on the game state, while RemoveGun acts only during play.
Engine::Routine BallEvasionGameManager::Refresh() {
    co_await Engine::Seconds(kRefreshDelay);
    for (;;) {
        co_await Engine::Seconds(createIntervalTime);
        if (_goList.size() < kMaxPairs) {
            CreateGun();
        } else if (const GameObject* ball = _player.Get()) {
            const GameObject* oldest = _goList.front().first.baseGunInfo.gunTemplate.Get();
            if (oldest && oldest->GetTransform()->Position().y < ball->GetTransform()->Position().y - kRemoveBelow) {
                RemoveGun(-1);
            }
        }
    }
}

std::pair<int, int> BallEvasionGameManager::FindFirstValidGroup(bool isLeft) const {
    if (_goList.empty()) return BallEvasionCombination::kFirstPair;
    return BallEvasionCombination::Choose(isLeft, _goList.back().first.parallelOffset, _lengths, ballDiameter);
}

void BallEvasionGameManager::CreateGun() {
    // Pairs use template indices 0 to 2, so fewer than three templates would index past the list.
    if (_baseGunInfos.size() < 3 || !mapParent.Alive()) return;
    const bool isLeft = _goList.empty() ? isLeftMove : !_goList.back().first.isLeft;
    const auto [i, j] = FindFirstValidGroup(isLeft);
    const BaseGunInfo& first = _baseGunInfos[static_cast<size_t>(i)];
    const BaseGunInfo& second = _baseGunInfos[static_cast<size_t>(j)];
    Vector2 p1;
    Vector2 p2;
    if (_goList.empty()) {
        // The second centre starts as the first mirrored through the origin, shifts by
        // originOffset up and to the left, then by c along the diagonal. For a left pair with b =
        // 20, c = 10 and originOffset = 15, p1 is (20, -10) and p2 about (-37.7, 13.5), which
        // gives a parallelOffset of about 24.1.
        const float b = static_cast<float>(Engine::Random::RangeInclusive(18, 27));
        p1 = {b, -10.0f};
        const Vector2 u = Vector2{-1.0f, 1.0f}.Normalized();
        const Vector2 v = isLeft ? Vector2{1.0f, 1.0f}.Normalized() : Vector2{1.0f, -1.0f}.Normalized();
        const float s = isLeft ? -1.0f : 1.0f;
        const float c = static_cast<float>(Engine::Random::RangeInclusive(8, 14));
        p2 = {originOffset * u.x - b + s * c * v.x, originOffset * u.y + 10.0f + s * c * v.y};
    } else {
        const WallPair& newest = _goList.back();
        p1 = Continue(newest.first, first.length, isLeft);
        p2 = Continue(newest.second, second.length, isLeft);
    }
    // Distance between the two centres measured along the up-right diagonal, for both
    // orientations. The next Choose call starts from it, and CreateCoin uses it as the reach
    // across the corridor.
    const float parallelOffset = std::abs(Vector2::Dot(p1 - p2, kDiagonal));
    // Each pair uses one index but two wall numbers: after a reset the third pair is named Gun_2_1
    // and Gun_2_2 and has numbers 4 and 5.
    WallPair pair{PlaceWall(first, p1, isLeft, parallelOffset, number, "_1"),
                  PlaceWall(second, p2, isLeft, parallelOffset, number + 1, "_2")};
    number += 2;
    ++index;
    // Stored before the coin is placed, because CreateCoin looks the pair up by its position in
    // the list.
    _goList.push_back(pair);
    if (Engine::Random::RangeInclusive(0, 99) < kCoinChanceBelow && _coinList.size() <= kMaxPooledCoins) {
        CreateCoin(_goList.size() - 1);
    }
    // Turned last: the coin was placed in the wall's upright frame and turns with it.
    const float angle = isLeft ? -45.0f : 45.0f;
    // The negative angle turns an upright wall clockwise, so a left pair leans up and to the
    // right. The centres stay where Continue put them.
    for (const GunInfo* wall : {&pair.first, &pair.second}) {
        if (GameObject* go = wall->baseGunInfo.gunTemplate.Get()) go->GetTransform()->Rotate({0.0f, 0.0f, angle});
    }
}

GunInfo BallEvasionGameManager::PlaceWall(const BaseGunInfo& base, Vector2 position, bool isLeft, float parallelOffset,
                                          int wallNumber, const char* suffix) {
    GunInfo info;
    info.isLeft = isLeft;
    info.parallelOffset = parallelOffset;
    info.position = position;
    info.baseGunInfo = base;
    // In a placed wall this handle means the wall, not its template. Clearing the copied one keeps
    // the template out of _goList, where DestroyPair would destroy it. If no wall can be made,
    // position and length still let the chain continue.
    info.baseGunInfo.gunTemplate.Reset();
    const GameObject* source = base.gunTemplate.Get();
    GameObject* map = mapParent.Get();
    if (!source || !map) return info;
    GameObject* wall =
        Engine::Instantiate(*source, Engine::ToVector3(position), Engine::Quaternion::identity, map->GetTransform());
    wall->SetName("Gun_" + std::to_string(index) + suffix);
    wall->SetActive(true);
    if (auto* gun = wall->GetComponent<BallEvasionGun>()) gun->number = wallNumber;
    info.baseGunInfo.gunTemplate = wall;
    return info;
}

void BallEvasionGameManager::CreateCoin(size_t pairIndex) {
    if (pairIndex >= _goList.size() || !coinTemplate.Alive()) return;
    const WallPair& pair = _goList[pairIndex];
    const bool onSecond = Engine::Random::RangeExclusive(0, 2) == 0;
    const GunInfo& wall = onSecond ? pair.second : pair.first;
    GameObject* wallObject = wall.baseGunInfo.gunTemplate.Get();
    if (!wallObject) return;
    const float halfLength = wall.baseGunInfo.length / 2.0f;
    // Keeps a margin of _safeDist at both walls and both ends: with a length of 40 and an offset
    // of 30, across runs from 5 to 25 and along from -15 to 15.
    const float across = Engine::Random::Range(_safeDist, wall.parallelOffset - _safeDist);
    const float along = Engine::Random::Range(_safeDist - halfLength, halfLength - _safeDist);
    // Beside the wall on the corridor's side: the second wall is the left one of the pair.
    const Vector2 at{wall.position.x + (onSecond ? across : -across), wall.position.y + along};
    // Taken only once the wall is known to exist, so a failed placement does not use up a pooled
    // coin.
    GameObject* coin = TakeCoin();
    if (!coin) return;
    Engine::Transform* t = coin->GetTransform();
    t->SetParent(wallObject->GetTransform(), false);
    t->SetLocalRotation(Engine::Quaternion::identity);
    // Set after the new parent, as a world position; set earlier, it would be read again relative
    // to the wall.
    t->SetPosition(Engine::ToVector3(at));
    coin->SetName("Coin_" + wallObject->Name());
    coin->SetActive(true);
}

// A collected coin stays a child of its old wall until reused, so it can vanish with that wall.
// Dead handles are dropped until a live coin turns up, and an empty pool leads to a new copy. The
// caller has to activate the result.
GameObject* BallEvasionGameManager::TakeCoin() {
    while (!_coinList.empty()) {
        GameObject* pooled = _coinList.back().Get();
        _coinList.pop_back();
        if (pooled) return pooled;
    }
    const GameObject* source = coinTemplate.Get();
    return source ? Engine::Instantiate(*source) : nullptr;
}

void BallEvasionGameManager::CollectCoin(BallEvasionCoin& coin) {
    PlayClip(kClipCoin);
    BallEvasionStore::SetDropsCollected(BallEvasionStore::DropsCollected() + 1.0f);
    GameObject* go = coin.GetGameObject();
    go->SetActive(false);
    _coinList.emplace_back(go);
}

void BallEvasionGameManager::RemoveGun(int gunNumber) {
    if (!_flow.IsPlaying()) return;
    if (gunNumber == -1) {
        if (_goList.empty()) return;
        DestroyPair(_goList.front());
        _goList.erase(_goList.begin());
        return;
    }
    // Runs backwards so that erasing an entry does not shift those still to be visited. The pair
    // is destroyed before the erase because the reference points into the list.
    for (size_t k = _goList.size(); k-- > 0;) {
        const WallPair& pair = _goList[k];
        if (WallNumber(pair.first) == gunNumber || WallNumber(pair.second) == gunNumber) {
            DestroyPair(pair);
            _goList.erase(_goList.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}

// Gives -1 for a wall that is gone or has no gun component. RemoveGun handles -1 earlier as
// "oldest", so such walls match no number there.
int BallEvasionGameManager::WallNumber(const GunInfo& wall) const {
    const GameObject* go = wall.baseGunInfo.gunTemplate.Get();
    const auto* gun = go ? go->GetComponent<BallEvasionGun>() : nullptr;
    return gun ? gun->number : -1;
}

// Leaves the list entry in place; callers erase or clear it themselves.
void BallEvasionGameManager::DestroyPair(const WallPair& pair) {
    for (const GunInfo* wall : {&pair.first, &pair.second}) {
        if (GameObject* go = wall->baseGunInfo.gunTemplate.Get()) Engine::Destroy(go);
    }
}

}  // namespace Corvath
