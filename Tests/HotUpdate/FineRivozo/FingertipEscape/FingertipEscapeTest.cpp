/*
 * Drives the game from outside, the way a player would: it taps buttons by path, moves the pointer
 * over world points and steps frames until a condition holds. RunUntil is the loop underneath, and
 * CollectAKey and RunIntoAnEnemy hand it a callback that renews the aim before each frame. The
 * helpers look up the live manager through its static Instance on each call instead of keeping a
 * reference, so they follow a test from one scene to the next. A scene must have been entered
 * before the game is used.
 */
#include "Tests/HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeTest.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeCharactor.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeObstacle.h"
#include "HotUpdate/FineRivozo/FingertipEscape/FingertipEscapeScenes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumora::Testing {

FingertipEscapeTest::FingertipEscapeTest()
    : SceneTest({.Physics2D = true, .Register = RegisterFingertipEscapeScenes}) {}

// Throws because an ASSERT cannot be used in a function that returns a value. GoogleTest reports
// the exception as a failure of the running test.
FingertipEscapeGameManager& FingertipEscapeTest::Game() {
    FingertipEscapeGameManager* game = FingertipEscapeGameManager::Instance.Get();
    if (!game) throw std::runtime_error("no fingertip-escape manager in the scene");
    return *game;
}

void FingertipEscapeTest::StartPlaying() {
    PointAt(Engine::Vector3::zero);
    Tap("UICanvas/StartUI/BtnStart");
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_EQ(Game().CurrentState(), FingertipEscapeGameState::Playing);
}

void FingertipEscapeTest::Tap(const std::string& path) {
    ASSERT_TRUE(Ui().Click(path)) << path;
}

Engine::Vector2 FingertipEscapeTest::ScreenPointOf(Engine::Vector3 world) const {
    const Engine::Camera* camera = FingertipEscapeGameManager::Instance->SceneCamera.Get();
    const Engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void FingertipEscapeTest::PointAt(Engine::Vector3 world) {
    Rt().GetInput().InjectMouseMove(ScreenPointOf(world));
}

bool FingertipEscapeTest::RunUntil(const std::function<bool()>& done, double seconds,
                                   const std::function<void()>& each) {
    // The cast drops a part frame. With frames of 0.02 s, a limit of 5 s gives about 250 steps,
    // and a limit shorter than one frame gives none, leaving just the final check.
    const int frames = static_cast<int>(seconds / Rt().DefaultFrameSeconds());
    for (int i = 0; i < frames; ++i) {
        // Checked before the callback and the step, so a condition that already holds costs no
        // frame. It runs again on every frame, so it must bear being called many times.
        if (done()) return true;
        if (each) each();
        Step();
    }
    // Without this last check, a condition met by the final step would be reported as a timeout.
    return done();
}

// Switches only the collider. The figure still follows the finger and the game runs on as usual.
void FingertipEscapeTest::MakePlayerUntouchable(bool untouchable) {
    Game().Player()->GetComponent<Engine::Collider2D>()->SetEnabled(!untouchable);
}

bool FingertipEscapeTest::BarsCross(Engine::Vector3 point, float seconds) {
    const float half = Game().ObstacleLen / 2.0f;
    // Half a bar's width and half the figure's box, with a margin.
    const float reach = 1.0f;
    for (const auto& pair : Game().ObstacleExistsList()) {
        const FingertipEscapeObstacle* first = pair.First.Get();
        const FingertipEscapeObstacle* second = pair.Second.Get();
        if (!first || !second) continue;
        const Engine::Vector3 a = PositionOf(first->GetGameObject()), b = PositionOf(second->GetGameObject());
        // A pair travels along one axis, so a nonzero x speed means it moves sideways and its gap
        // lies along y.
        const bool sideways = first->Speed.x != 0.0f;
        const float v = sideways ? first->Speed.x : first->Speed.y;
        // Distance from the bar to the point, counted positive in the direction of travel. A bar
        // at x = 3 with speed -2 and a point at x = 0 gives (0 - 3) * -1 = 3 still to go.
        const float ahead = (sideways ? point.x - a.x : point.y - a.y) * (v > 0.0f ? 1.0f : -1.0f);
        // Skips pairs that have already passed and those that cannot arrive in time. At speed 2
        // and 0.3 s the limit is 0.6 + 1 = 1.6 units.
        if (ahead < -reach || ahead > std::abs(v) * seconds + reach) continue;
        const float across = sideways ? point.y : point.x;
        // The inner ends of the two bars bound the gap. Sideways, the first bar is the upper one;
        // otherwise the first is the left one. With a length of 20, a.y = 13 and b.y = -11, the
        // gap runs from -1 to 3, and only points from 0 to 2 clear the margin.
        const float lo = sideways ? b.y + half : a.x + half, hi = sideways ? a.y - half : b.x - half;
        if (across < lo + reach || across > hi - reach) return true;
    }
    return false;
}

bool FingertipEscapeTest::CollectAKey(double seconds) {
    Engine::Collider2D* box = Game().Player()->GetComponent<Engine::Collider2D>();
    // Remembered so that the caller's choice of touchable or not is restored on success and on
    // timeout alike.
    const bool wasTouchable = box->Enabled();
    const int before = Game().Score();
    const bool collected =
        RunUntil([&] { return Game().Score() > before; }, seconds,
                 [&] {
                     const Engine::Vector3 me = Game().GetPosition();
                     FingertipEscapeCharactor* key = nullptr;
                     for (FingertipEscapeCharactor* k : KeysInPlay()) {
                         // Of several keys past their fade, the last in the list is taken. With
                         // none, the box stays off and the pointer is left alone.
                         if (!k->IsFading()) key = k;
                     }
                     bool safe = key != nullptr && !BarsCross(me, 0.3f);
                     for (FingertipEscapeCharactor* enemy : EnemiesInPlay()) {
                         // Enemies that cannot move yet are ignored; the others must be more than
                         // 1.5 units away.
                         safe = safe && (!enemy->IsCanMove() ||
                                         Engine::Vector3::Distance(PositionOf(enemy->GetGameObject()), me) > 1.5f);
                     }
                     if (key) {
                         const Engine::Vector3 at = PositionOf(key->GetGameObject());
                         PointAt(at);
                         safe = safe && Engine::Vector3::Distance(at, me) < 0.5f;
                     }
                     // Set before the step, so the decision applies to the very next frame and is
                     // made anew for each one.
                     box->SetEnabled(safe);
                 });
    box->SetEnabled(wasTouchable);
    return collected;
}

bool FingertipEscapeTest::RunIntoAnEnemy(double seconds) {
    // Counts any game over, whatever caused it. The figure's collider has to be on before the
    // call.
    return RunUntil([&] { return Game().CurrentState() == FingertipEscapeGameState::GameOver; }, seconds,
                    [&] { SteerToNearestEnemy(); });
}

void FingertipEscapeTest::SteerToNearestEnemy() {
    const Engine::Vector3 me = Game().GetPosition();
    float best = std::numeric_limits<float>::max();
    for (FingertipEscapeCharactor* enemy : EnemiesInPlay()) {
        if (!enemy->IsCanMove()) continue;
        const Engine::Vector3 at = PositionOf(enemy->GetGameObject());
        // Comparing squared distances gives the same order without a square root.
        const float d = (at - me).SqrMagnitude();
        if (d < best) {
            best = d;
            // Moves the pointer at each improvement, so the last move is to the nearest enemy. If
            // no enemy can move, the pointer stays where it was.
            PointAt(at);
        }
    }
}

std::vector<FingertipEscapeCharactor*> FingertipEscapeTest::EnemiesInPlay() const {
    std::vector<FingertipEscapeCharactor*> out;
    const FingertipEscapeGameManager* game = FingertipEscapeGameManager::Instance.Get();
    if (!game) return out;
    for (const auto& h : game->EnemyExistsList()) {
        if (FingertipEscapeCharactor* c = Mover(h)) out.push_back(c);
    }
    // The chaser is held outside the list of existing enemies and is only hidden when out of play,
    // hence the test for active. It is added last, so the listed enemies come before it.
    if (Engine::GameObject* follow = game->EnemyFollow(); follow && follow->ActiveSelf()) {
        out.push_back(follow->GetComponent<FingertipEscapeCharactor>());
    }
    return out;
}

std::vector<FingertipEscapeCharactor*> FingertipEscapeTest::KeysInPlay() const {
    std::vector<FingertipEscapeCharactor*> out;
    const FingertipEscapeGameManager* game = FingertipEscapeGameManager::Instance.Get();
    if (!game) return out;
    for (const auto& h : game->KeyExistsList()) {
        if (FingertipEscapeCharactor* c = Mover(h)) out.push_back(c);
    }
    return out;
}

FingertipEscapeCharactor* FingertipEscapeTest::Mover(const Engine::Handle<Engine::GameObject>& h) {
    Engine::GameObject* go = h.Get();
    return go ? go->GetComponent<FingertipEscapeCharactor>() : nullptr;
}

Engine::Vector3 FingertipEscapeTest::PositionOf(const Engine::GameObject* go) {
    return go->GetTransform()->Position();
}

bool FingertipEscapeTest::IsShown(const std::string& path) {
    const Engine::GameObject* go = UiDriver::Find(path);
    return go && go->ActiveInHierarchy();
}

std::string FingertipEscapeTest::TextOf(const std::string& path) {
    const Engine::GameObject* go = UiDriver::Find(path);
    const Engine::Text* text = go ? go->GetComponent<Engine::Text>() : nullptr;
    // A missing object or text yields a marker with the path, so a failed comparison shows where
    // it looked.
    return text ? text->GetText() : "<no text at " + path + ">";
}

}  // namespace Lumora::Testing
