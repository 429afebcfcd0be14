#pragma once

#include "Engine/Core/GameObject.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyGameController.h"
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyPlayerController.h"
#include "Tests/Support/SceneTest.h"

#include <string>
#include <vector>

namespace Lumora::Testing {

// The maze runner's real scenes on a portrait phone screen with the event system and the 3D world. Spawning can be
// switched off, so a test meets only what it puts in the ball's way.
class DiviriZozazedTest : public SceneTest {
protected:
    DiviriZozazedTest();

    static Tamberly::TamberlyGameController& Game();
    static Tamberly::TamberlyPlayerController& Ball();
    static std::string Active();
    // Neither maze pieces nor enemy balls come by themselves; those already on their way are gone.
    static void Quiet();
    // An object with a solid box, named so, where the ball is: met at the next physics step.
    static Engine::GameObject* PutOnBall(const std::string& name);
    // Maze pieces and enemy balls in play.
    static std::vector<Engine::GameObject*> Mazes();
    static std::vector<Engine::GameObject*> EnemyBalls();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }
};

}  // namespace Lumora::Testing
