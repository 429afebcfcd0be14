/*
 * Gives the line-up tests their fixture: access to the running scene's managers, and gestures that
 * step frames. The managers are looked up through their Instance at each call, since entering a
 * scene again replaces them. A run starts with the start button and a wait for the first moving
 * block; after that a test places the newest block and taps the field to have it judged.
 */
#include "Tests/HotUpdate/FineRivozo/LineUp/LineUpTest.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Transform.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScenes.h"

namespace Lumora::Testing {

namespace {
// The middle of the screen, below the top bar: no button there while playing.
constexpr Engine::Vector2 kField{540.0f, 1200.0f};
}  // namespace

LineUpTest::LineUpTest() : SceneTest({.Register = RegisterLineUpScenes}) {}

LineUpGameManager& LineUpTest::Game() {
    LineUpGameManager* game = LineUpGameManager::Instance.Get();
    EXPECT_NE(game, nullptr);
    return *game;
}

LineUpUIManager& LineUpTest::Panels() {
    LineUpUIManager* ui = LineUpUIManager::Instance.Get();
    EXPECT_NE(ui, nullptr);
    return *ui;
}

LineUpScoreManager& LineUpTest::Score() {
    LineUpScoreManager* score = LineUpScoreManager::Instance.Get();
    EXPECT_NE(score, nullptr);
    return *score;
}

void LineUpTest::StartPlaying() {
    ASSERT_TRUE(Ui().Click("UICanvas/MainMenu/Box/BtnStart"));
    ASSERT_EQ(State(), LineUpGameState::PLAYING);
    ASSERT_TRUE(WaitForMovingBlock());
}

bool LineUpTest::WaitForMovingBlock() {
    // Gives up after 400 frames and returns false, so a bridge show that never ends fails the test
    // instead of hanging it.
    return Rt().RunUntil(
        [] {
            const LineUpObstacle* newest = Game().Newest();
            return Game().playing && newest && newest->moving;
        },
        400);
}

void LineUpTest::StopNewestAt(float offset) {
    PlaceNewestAt(offset);
    TapField();
}

void LineUpTest::PlaceNewestAt(float offset) {
    LineUpObstacle* newest = Game().Newest();
    ASSERT_NE(newest, nullptr);
    // The newest block has index obstacleIndex, so its neighbour is one below: the first moving
    // block is Block(2) and is measured against the start block, Block(1).
    const float p = YOf(Block(Game().obstacleIndex - 1));
    // Cleared first, so that the frames stepped by the press do not carry the block off the height
    // set here.
    newest->moving = false;
    Engine::Vector3 at = newest->GetTransform()->Position();
    at.y = p + offset * Game().obstacleHeight;
    newest->GetTransform()->SetPosition(at);
}

void LineUpTest::PressField() {
    Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Began, kField);
    Step();
}

void LineUpTest::ReleaseField() {
    Rt().GetInput().InjectTouch(UiDriver::kFinger, Engine::TouchPhase::Ended, kField);
    Step();
}

void LineUpTest::TapField() {
    PressField();
    ReleaseField();
}

Engine::GameObject* LineUpTest::Block(int index) {
    const auto& list = Game().obstacleList;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

float LineUpTest::CameraX() {
    return Game().camObject.Get()->GetTransform()->Position().x;
}

}  // namespace Lumora::Testing
