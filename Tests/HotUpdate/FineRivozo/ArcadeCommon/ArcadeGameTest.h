#pragma once

#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeInPlaceGame.h"
#include "Tests/HotUpdate/FineRivozo/ArcadeCommon/ProbeStartFlagGame.h"
#include "Tests/Support/SceneTest.h"

namespace Lumora::Testing {

// A 1280x720 screen, the event system, a 2D world and the probe games' scenes registered.
class ArcadeGameTest : public SceneTest {
protected:
    ArcadeGameTest()
        : SceneTest({.Width = 1280, .Height = 720, .Physics2D = true, .Register = [] {
                         ProbeInPlaceGame::RegisterScenes();
                         ProbeStartFlagGame::RegisterScenes();
                     }}) {}
};

}  // namespace Lumora::Testing
