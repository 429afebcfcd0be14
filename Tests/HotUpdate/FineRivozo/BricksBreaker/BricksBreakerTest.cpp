/*
 * Drives the real scenes for the tests through taps and pointer moves, and reaches into the
 * physics body or the random draws where a test needs one exact result. A scene must be loaded
 * before the accessors are used, since they go through the manager's static instance. StartPlaying
 * brings the game from the start screen to a moving ball; after that, Aim and BreakFromBelow
 * direct the ball, and ScriptDrop fixes what the next broken brick yields.
 */
#include "Tests/HotUpdate/FineRivozo/BricksBreaker/BricksBreakerTest.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Physics2D/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/FineRivozo/BricksBreaker/BricksBreakerScenes.h"

namespace Lumora::Testing {

BricksBreakerTest::BricksBreakerTest() : SceneTest({.Physics2D = true, .Register = RegisterBricksBreakerScenes}) {}

// Uses EXPECT because a gtest ASSERT can only return from a void function. The reference holds
// only as long as the loaded scene, so fetch it again after a reload.
BricksBreakerGameManager& BricksBreakerTest::Game() {
    BricksBreakerGameManager* game = BricksBreakerGameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

BricksBreakerPlayer& BricksBreakerTest::Paddle() {
    BricksBreakerPlayer* paddle = Game().player.Get();
    EXPECT_NE(paddle, nullptr);
    return *paddle;
}

BricksBreakerBall& BricksBreakerTest::MainBall() {
    BricksBreakerBall* ball = Game().MainBall.Get();
    EXPECT_NE(ball, nullptr);
    return *ball;
}

// The button leads only to Interval; the tap on the field starts play. A failed ASSERT leaves this
// helper but not the calling test.
void BricksBreakerTest::StartPlaying() {
    ASSERT_TRUE(Ui().Click("UICanvas/StartUI/Box/BtnStart"));
    ASSERT_EQ(Game().State(), BricksBreakerGameState::Interval);
    TapField();
    ASSERT_EQ(Game().State(), BricksBreakerGameState::Playing);
}

void BricksBreakerTest::TapField() {
    // The middle of the screen, between the top bar and the paddle: no button there.
    Ui().Tap({540.0f, 900.0f});
}

void BricksBreakerTest::PointAt(float worldX) {
    // The mouse keeps its place across scene loads: come from beside the point, so the paddle sees a move.
    const Engine::Vector2 target = ScreenOf({worldX, -2.95f});
    Rt().GetInput().InjectMouseMove({target.x + 3.0f, target.y});
    Step();
    Rt().GetInput().InjectMouseMove(target);
    Step();
}

// Writes to the body itself, so the ball flies from the given point whatever it was doing before.
void BricksBreakerTest::Aim(BricksBreakerBall& ball, Engine::Vector2 position, Engine::Vector2 velocity) {
    Engine::Rigidbody2D* body = ball.Body();
    ASSERT_NE(body, nullptr);
    body->SetPosition(position);
    body->SetVelocity(velocity);
}

bool BricksBreakerTest::BreakFromBelow(BricksBreakerBall& ball, const std::string& pieceName) {
    Engine::GameObject* piece = PieceNamed(pieceName);
    if (!piece) return false;
    const Engine::Vector3 at = piece->GetTransform()->Position();
    Aim(ball, {at.x, at.y - 0.5f}, {0.0f, 5.0f});
    // The piece is destroyed when it breaks, so a handle is watched instead of the raw pointer.
    // The result is false if the piece outlives the limit, as it is when no piece has that name.
    const Engine::Handle<Engine::GameObject> target(piece);
    return Rt().RunUntil([&] { return !target.Alive(); }, 100);
}

std::vector<Engine::GameObject*> BricksBreakerTest::Pieces() {
    std::vector<Engine::GameObject*> pieces;
    Engine::GameObject* level = Game().currentLevelInstance.Get();
    if (!level) return pieces;
    for (Engine::Transform* child : level->GetTransform()->Children()) {
        // A broken piece can still be among the children until its destruction is carried out, so
        // those pending are left out. Without a level the list is empty.
        if (!child->GetGameObject()->IsDestroyPending()) pieces.push_back(child->GetGameObject());
    }
    return pieces;
}

Engine::GameObject* BricksBreakerTest::PieceNamed(const std::string& name) {
    for (Engine::GameObject* piece : Pieces()) {
        if (piece->Name() == name) return piece;
    }
    return nullptr;
}

void BricksBreakerTest::ScriptDrop(int item, float x) {
    // The draws are used up in the order pushed, item first and then x, so this order must match
    // the game's own. Call it before the brick breaks.
    Engine::Random::PushScripted({static_cast<double>(item), static_cast<double>(x)});
    // The coloured modes paint the pick-up with one more draw: 0 gives the mode's second colour.
    if (Game().Mode().Coloured) Engine::Random::PushScripted(0.0);
}

Engine::Vector2 BricksBreakerTest::ScreenOf(Engine::Vector2 world) {
    const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    return {p.x, p.y};
}

std::string BricksBreakerTest::TextOf(const Engine::Text* text) {
    // A missing text gives a visible marker, so a comparison fails with a readable message instead
    // of a crash.
    return text ? text->GetText() : "<no text>";
}

}  // namespace Lumora::Testing
