#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpGameManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpObstacle.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpScoreManager.h"
#include "HotUpdate/FineRivozo/LineUp/LineUpUIManager.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The game's real scenes on a portrait phone screen with the event system, played through taps and frames. Where a
// test needs a block stopped at one exact height, the block is put there and held still before the press, as a
// player's perfect timing would have it.
class LineUpTest : public SceneTest {
protected:
    LineUpTest();

    static LineUpGameManager& Game();
    static LineUpUIManager& Panels();
    static LineUpScoreManager& Score();
    static LineUpGameState State() { return Panels().gameState(); }

    // The start button, then the bridge is shown until the first moving block is there.
    void StartPlaying();
    // Frames until the bridge has been shown and a block moves (at most a few seconds).
    bool WaitForMovingBlock();
    // The newest block held still `offset` block heights above the block before it.
    static void PlaceNewestAt(float offset);
    // Placed so, then a press and release on the field.
    void StopNewestAt(float offset);
    // A press on the field, away from every button: down for one frame, then up.
    void TapField();
    void PressField();
    void ReleaseField();

    static Engine::GameObject* Newest() { return Game().lastObstacle.Get(); }
    static float YOf(const Engine::GameObject* go) { return go->GetTransform()->Position().y; }
    static float XOf(const Engine::GameObject* go) { return go->GetTransform()->Position().x; }
    static Engine::GameObject* Block(int index);
    static float CameraX();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
