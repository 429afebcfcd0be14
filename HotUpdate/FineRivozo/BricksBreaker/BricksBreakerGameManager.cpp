/*
 * Runs the brick game as a state machine whose states decide which panels show and whether Update
 * does any play work. ResetGame builds a level and clears its counters, ResetMainBallForLaunch
 * arms the launch tap, and Update turns that tap into Playing. Balls and laser hits raise
 * BreakBricks and Score, and Update compares the count with the quota and runs the clock. GameOver
 * has to be entered before ResetGame, since entering it records the score that ResetGame sets to
 * zero.
 */
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerGameManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeInput.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeMusic.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadePaint.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeRestart.h"
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerBall.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerPlayer.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerScenes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <array>
#include <cmath>

namespace {

using State = BricksBreakerGameState;
using Levels = std::optional<std::array<BricksBreakerGameManager::LevelRule, 2>>;

// Each row holds the rules of level 1 and level 2 as seconds and quota: in the plain scene 33
// bricks in 90 seconds, then 38 in 90. The default is no value, which LevelRuleOf passes on.
const ArcadeSceneChoice<Levels>& LevelTable() {
    static const ArcadeSceneChoice<Levels> table(
        {
            {ArcadeNameTest::Equals, BricksBreakerScenes::kPlain, Levels{{{{90.0f, 33}, {90.0f, 38}}}}},
            {ArcadeNameTest::Equals, BricksBreakerScenes::kRedGreen, Levels{{{{90.0f, 29}, {60.0f, 25}}}}},
            {ArcadeNameTest::Equals, BricksBreakerScenes::kRedBlue, Levels{{{{90.0f, 29}, {60.0f, 25}}}}},
        },
        std::nullopt);
    return table;
}

Engine::Vector2 PositionOf(const Engine::GameObject* go) {
    const Engine::Vector3 p = go->GetTransform()->Position();
    return {p.x, p.y};
}

// An object with a body is moved through the body, one without through its transform; Create and
// PutBack of the ball make the same choice.
void Place(Engine::GameObject* go, Engine::Vector2 at) {
    if (auto* body = go->GetComponent<Engine::Rigidbody2D>()) {
        body->SetPosition(at);
    } else {
        go->GetTransform()->SetPosition(Engine::ToVector3(at));
    }
}

}  // namespace

const ArcadeModeTable& BricksBreakerGameManager::Modes() {
    static const ArcadeModeTable modes = ArcadeModeTable::ColouredUnlessPlain(
        ArcadeNameTest::Equals, BricksBreakerScenes::kPlain, {{BricksBreakerScenes::kRedBlue, ArcadeColors::Blue}},
        ArcadeColors::Green);
    return modes;
}

std::optional<BricksBreakerGameManager::LevelRule> BricksBreakerGameManager::LevelRuleOf(std::string_view sceneName,
                                                                                         int level) {
    const Levels& levels = LevelTable().Pick(sceneName);
    if (!levels) return std::nullopt;
    // Level 1 and below read the first entry, 2 and above the second, so no level number leaves
    // the array. ResetGame picks its level template by the same test.
    return (*levels)[level >= 2 ? 1 : 0];
}

// The order matters: the mode is known before anything is painted, the main ball exists before it
// is painted, and the panels are registered before Menu is entered, so that entering it can show
// the right one.
void BricksBreakerGameManager::OnCreated() {
    _sceneName = UtilityTool::ScenesUtility::GetActiveScene();
    _mode = Modes().Pick(_sceneName);
    color1 = _sceneName == BricksBreakerScenes::kRedBlue ? ArcadeColors::Blue : ArcadeColors::Green;
    // A paddle set in the scene is kept. It has to be known before EnsureMainBallExists, because
    // SetMainBall tells the paddle which ball is the main one.
    if (!player.Alive()) player = Engine::FindObjectOfType<BricksBreakerPlayer>();
    // Takes the y size of the right wall's collider; the distance stays 0 without a wall or a box.
    if (Engine::GameObject* wall = right.Get()) {
        if (const auto* box = wall->GetComponent<Engine::BoxCollider2D>()) _safeDisToBorder = box->Size().y;
    }
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        ScreenToWorldSizeDiv2 = camera->ScreenToWorldPoint(
            {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()), 0.0f});
    }
    IsClickToStart = false;
    Level = 1;

    _flow.AddPanel(StartUI.Get(), {State::Menu});
    // The game panel stays up under the settings and game over panels, and is the only one shown
    // in Interval.
    _flow.AddPanel(GameUI.Get(), {State::Playing, State::Setting, State::GameOver, State::Interval});
    _flow.AddPanel(SetPanel.Get(), {State::Setting});
    _flow.AddPanel(EndUI.Get(), {State::GameOver});

    EnsureMainBallExists();
    // The ball and paddle show behind the start panel, so they wear the mode's colours before the first level.
    PaintBallAndPaddle();
    ChangeState(State::Menu);
}

void BricksBreakerGameManager::PaintBallAndPaddle() {
    if (BricksBreakerBall* main = MainBall.Get()) ArcadePaint::PaintSprite(main->Renderer(), _mode);
    if (BricksBreakerPlayer* paddle = player.Get()) ArcadePaint::PaintSprite(paddle->Renderer(), _mode);
}

// In Playing the quota is tested first, then the clock, then the main ball and the missed
// pick-ups. Both endings return at once, so the rest of the frame does not work on a level that
// was just reset.
void BricksBreakerGameManager::Update() {
    // The launch tap: not a press on a button (the settings button sits over the field), and not while paused,
    // where a tap on the panel or its music toggle would start play behind the panel.
    if (IsClickToStart && !_flow.IsPaused() && ArcadeInput::TapBegan() && !ArcadeInput::IsButton()) {
        IsClickToStart = false;
        ChangeState(State::Playing);
        if (BricksBreakerBall* ball = MainBall.Get()) ball->Launch();
    }
    // Set before the Playing test, because the hint is needed while the game waits in Interval.
    if (Engine::GameObject* hint = TapHint.Get()) hint->SetActive(IsClickToStart);
    if (!IsPlaying()) return;

    // Several bricks can break between two frames, hence at least and not equal. Testing before
    // the clock lets a filled quota win even when the time has run out as well.
    if (BreakBricks >= NormalBricks) {
        CompleteLevel();
        if (BricksBreakerPlayer* paddle = player.Get()) paddle->LaserOff();
        return;
    }
    // The clock may end slightly below zero: 0.01 left less a frame of 0.02 gives -0.01, shown as
    // 0, and the next frame in Playing ends the game.
    if (_timeCount >= 0.0f) {
        _timeCount -= Engine::Time::DeltaTime();
        ShowTime(_timeCount);
    } else {
        // Entering GameOver records the score, so it comes before the reset that clears it.
        ChangeState(State::GameOver);
        ResetGame(1, false);
        return;
    }
    // A main ball lost this frame is still there until the frame ends, when it hands its role on.
    if (!MainBall.Alive()) {
        // Reached when the lost ball found no other ball to hand its role to.
        EnsureMainBallExists();
        if (BricksBreakerPlayer* paddle = player.Get()) paddle->RefreshMainBall();
    }
    // Pick-ups the paddle missed leave at the bottom.
    if (const Engine::GameObject* floor = bottom.Get()) {
        const float floorY = floor->GetTransform()->Position().y;
        // Drops returns a list of its own, so destroying entries does not disturb the loop.
        for (Engine::GameObject* drop : Drops()) {
            if (drop->GetTransform()->Position().y < floorY) Engine::Destroy(drop);
        }
    }
}

// Passing true makes ResetGame arm the launch tap at its end; the state stays Interval until that
// tap.
void BricksBreakerGameManager::OnClickPlaying() {
    ChangeState(State::Interval);
    ResetGame(Level, true);
}

void BricksBreakerGameManager::OnClickSetting() {
    // The bodies are gathered at the click, so the balls, pick-ups and shots present at that
    // moment are the ones handed to the pause.
    _flow.Pause(Movers());
}

void BricksBreakerGameManager::OnClickResume() {
    _flow.Resume();
}

void BricksBreakerGameManager::OnClickRestart() {
    _flow.RestartInPlace(State::Interval, [this] {
        // With false the reset does not arm the launch itself; that follows as the last step, once
        // the balls are at rest.
        ResetGame(1, false);
        StopBalls();
        ResetMainBallForLaunch();
    });
}

void BricksBreakerGameManager::OnClickGoHome() {
    ArcadeRestart::ReloadActiveScene();
}

void BricksBreakerGameManager::OnClickAudioToggle(Engine::Toggle* toggle) {
    ArcadeMusic::OnToggle(toggle);
}

// With a score of 300, SetScore(100, true) gives 400 and SetScore(0, false) gives 0. The text is
// refreshed in the same call, so display and value stay together.
void BricksBreakerGameManager::SetScore(int score, bool isAdd) {
    Score = isAdd ? Score + score : score;
    if (Engine::Text* text = GameScoreText.Get()) text->SetText(Engine::Format::Integer(Score));
}

// Rebuilds a level from the start: rule and counters, level copy, colours, balls, pick-ups and
// paddle. It does not change the state, which is up to the caller, and it arms the launch only
// when continuePlay is true.
void BricksBreakerGameManager::ResetGame(int level, bool continuePlay) {
    if (Engine::GameObject* old = currentLevelInstance.Get()) Engine::Destroy(old);
    // The old level stays until the frame ends, so the handle is emptied now; without a template
    // for the new level it would otherwise still point at the old one.
    currentLevelInstance.Reset();
    IsClickToStart = false;
    Level = level;
    // A scene without a rule keeps the time and quota it already has.
    if (auto rule = LevelRuleOf(_sceneName, level)) {
        _timeTotal = rule->Time;
        NormalBricks = rule->Quota;
    }
    BreakBricks = 0;
    // Matches the clean-up below, which leaves just the main ball in play.
    BallCount = 1;
    SetScore(0, false);
    ShowTime(_timeTotal);
    _timeCount = _timeTotal;
    if (Engine::Text* text = LevelText.Get()) text->SetText(Engine::Format::Compose("第{0}关", Level));

    Engine::GameObject* levelTemplate = (level >= 2 ? level2 : level1).Get();
    Engine::GameObject* current = nullptr;
    if (levelTemplate) {
        current = Engine::Instantiate(*levelTemplate);
        current->SetName("CurrentLevel");
        current->GetTransform()->SetPosition(Engine::Vector3::zero);
        current->SetActive(true);
        currentLevelInstance = current;
    }
    if (_mode.Coloured) {
        if (current) {
            // Only direct children of the level are painted; pieces nested deeper keep their own
            // colours.
            for (Engine::Transform* child : current->GetTransform()->Children()) {
                ArcadePaint::PaintSprite(child->GetGameObject()->GetComponent<Engine::SpriteRenderer>(), _mode);
            }
        }
        PaintBallAndPaddle();
    }

    if (Engine::GameObject* parent = ballParent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) {
            const auto* ball = child->GetGameObject()->GetComponent<BricksBreakerBall>();
            // Children of the ball parent that are not balls go as well. Destruction waits for the
            // end of the frame, so the child list can be walked while its entries are being
            // marked.
            if (!ball || !ball->isMainGame) Engine::Destroy(child->GetGameObject());
        }
    }
    ClearDrops();
    // Comes after the clean-up and before the paddle and balls are put back, so a newly created
    // main ball is included in both.
    EnsureMainBallExists();
    if (BricksBreakerPlayer* paddle = player.Get()) paddle->ResetPlayer();
    for (BricksBreakerBall* ball : Balls()) ball->PutBack();
    if (continuePlay) ResetMainBallForLaunch();
}

void BricksBreakerGameManager::ChangeState(BricksBreakerGameState state) {
    _flow.Enter(state);
    // Each way into GameOver passes here, so the score is recorded and shown whichever event ended
    // the game.
    if (state == State::GameOver) UpdateOverUIScore();
}

// Play is left first, which stops the clock and makes further ball contacts count for nothing.
// After level 1 the next level is built and armed for launch.
void BricksBreakerGameManager::CompleteLevel() {
    ChangeState(State::Interval);
    StopBalls();
    _timeCount = _timeTotal;
    ShowTime(_timeCount);
    // The last level ends the game without a reset, so the score still stands when GameOver
    // records it.
    if (Level >= 2) {
        ChangeState(State::GameOver);
        return;
    }
    ResetGame(Level + 1, false);
    ResetMainBallForLaunch();
}

void BricksBreakerGameManager::UpdateOverUIScore() {
    _best.RecordAndShow(Score, OverUIScoreText.Get(), OverUIHighScoreText.Get());
}

// Looks for a living ball already marked as main before creating one, so a second main ball is not
// made while one exists. Without a ball parent nothing happens and MainBall stays empty, which is
// why its users test the handle.
void BricksBreakerGameManager::EnsureMainBallExists() {
    if (MainBall.Alive()) return;
    Engine::GameObject* parent = ballParent.Get();
    if (!parent) return;
    for (Engine::Transform* child : parent->GetTransform()->Children()) {
        Engine::GameObject* go = child->GetGameObject();
        auto* ball = go->GetComponent<BricksBreakerBall>();
        if (ball && ball->isMainGame && !go->IsDestroyPending()) {
            SetMainBall(ball);
            return;
        }
    }
    if (Engine::GameObject* ballTemplate = mainBallTemplate.Get()) {
        SetMainBall(BricksBreakerBall::Create(*ballTemplate, parent->GetTransform(), true));
    }
}

void BricksBreakerGameManager::SetBallCount() {
    SetScore(kBrickScore, true);
    ++BreakBricks;
    // Score and count are already booked here; only the pick-up depends on the game being in play.
    if (!IsPlaying()) return;
    const int r = Engine::Random::RangeInclusive(0, 99);
    // One draw settles both whether and what: 0 to 23 passes over the eight items three times, so
    // 17 gives item 1, the laser, and 24 or more gives nothing.
    if (r <= kDropLimit) DropItem(r % 8);
}

// Expects an item from 0 to 7, the position in the array below. Reordering the array changes which
// pick-up a draw gives, and item 0 must stay the balls pick-up because the height test relies on
// it.
void BricksBreakerGameManager::DropItem(int item) {
    const std::array<Engine::GameObject*, 8> templates = {balls.Get(),  laser.Get(),  slow.Get(),  fast.Get(),
                                                          expand.Get(), shrink.Get(), death.Get(), bigball.Get()};
    Engine::GameObject* itemTemplate = templates[static_cast<size_t>(item)];
    const Engine::GameObject* leftWall = left.Get();
    const Engine::GameObject* rightWall = right.Get();
    Engine::GameObject* parent = dropParent.Get();
    if (!itemTemplate || !leftWall || !rightWall || !parent) return;
    // Keeps one unit clear of each wall's centre: with walls at -3 and 3, x lies between -2 and 2.
    const float x = Engine::Random::Range(PositionOf(leftWall).x + 1.0f, PositionOf(rightWall).x - 1.0f);
    // Only the balls pick-up in level 2 starts at height 10; the others start at 0 in both levels.
    const float y = item == 0 && Level >= 2 ? kBallsDropHeightLevel2 : kBallsDropHeightLevel1;
    Engine::GameObject* drop = Engine::Instantiate(*itemTemplate, parent->GetTransform());
    drop->SetActive(true);
    Place(drop, {x, y});
    ArcadePaint::PaintSprite(drop->GetComponent<Engine::SpriteRenderer>(), _mode);
}

// The last ball is not destroyed but put back at its start by ResetGame, after GameOver has
// recorded the score. If a ball lost earlier was the main one, its OnDestroy passes the role on.
void BricksBreakerGameManager::BallReachedBottom(BricksBreakerBall& ball) {
    if (BallCount <= 1) {
        ChangeState(State::GameOver);
        ResetGame(1, false);
        return;
    }
    --BallCount;
    Engine::Destroy(ball.GetGameObject());
}

void BricksBreakerGameManager::ResetMainBallForLaunch() {
    if (BricksBreakerBall* main = MainBall.Get()) {
        // Undoes any speed change from the last run, since Launch uses the ball's own speed. The
        // position is not touched; PutBack in ResetGame has taken care of it.
        main->SetSpeed(BricksBreakerBall::kSpeed);
        main->SetVelocity(Engine::Vector2::zero);
        main->StopSound();
    }
    IsClickToStart = true;
}

// Change the main ball through here and not by assigning MainBall, or the paddle keeps working
// with the old one.
void BricksBreakerGameManager::SetMainBall(BricksBreakerBall* ball) {
    MainBall = ball;
    if (BricksBreakerPlayer* paddle = player.Get()) paddle->RefreshMainBall();
}

// Balls marked for destruction are still included until the frame ends, unlike in Drops.
std::vector<BricksBreakerBall*> BricksBreakerGameManager::Balls() const {
    std::vector<BricksBreakerBall*> found;
    if (const Engine::GameObject* parent = ballParent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) {
            if (auto* ball = child->GetGameObject()->GetComponent<BricksBreakerBall>()) found.push_back(ball);
        }
    }
    return found;
}

std::vector<Engine::GameObject*> BricksBreakerGameManager::Drops() const {
    std::vector<Engine::GameObject*> found;
    if (const Engine::GameObject* parent = dropParent.Get()) {
        for (Engine::Transform* child : parent->GetTransform()->Children()) {
            // A pick-up already marked is left out, so it is not handled a second time in the same
            // frame.
            if (!child->GetGameObject()->IsDestroyPending()) found.push_back(child->GetGameObject());
        }
    }
    return found;
}

// Starts from three roots, so a moving body placed under another parent would keep moving through
// a pause. A missing root or paddle just adds nothing.
std::vector<Engine::Rigidbody2D*> BricksBreakerGameManager::Movers() const {
    std::vector<Engine::Rigidbody2D*> bodies;
    const BricksBreakerPlayer* paddle = player.Get();
    for (const Engine::GameObject* root :
         {ballParent.Get(), dropParent.Get(), paddle ? paddle->ShotParent() : nullptr}) {
        if (!root) continue;
        for (Engine::Rigidbody2D* body : root->GetComponentsInChildren<Engine::Rigidbody2D>(true)) {
            bodies.push_back(body);
        }
    }
    return bodies;
}

void BricksBreakerGameManager::ShowTime(float seconds) {
    if (Engine::Text* text = TimeText.Get()) {
        // Rounding up shows 89.2 as 90 and keeps 1 on display until the time is really used up.
        text->SetText(Engine::Format::Integer(static_cast<long long>(std::ceil(seconds))));
    }
}

void BricksBreakerGameManager::ClearDrops() {
    for (Engine::GameObject* drop : Drops()) Engine::Destroy(drop);
}

// Only the velocity is cleared; position and speed setting remain for a later launch.
void BricksBreakerGameManager::StopBalls() {
    for (BricksBreakerBall* ball : Balls()) ball->SetVelocity(Engine::Vector2::zero);
}
