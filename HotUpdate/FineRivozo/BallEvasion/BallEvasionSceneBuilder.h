#pragma once

namespace Engine {
class Scene;
}

namespace Corvath {

// Builds a ball evasion scene (any of its mode names): camera, hidden templates of skins, walls and coin, the game
// manager with its sounds, and the "UICanvas" whose children the manager finds by position:
//   0 StartPanel, 1 GamePanel {0 BtnWaitToStart, 1 CurrentScoreText, 2 BtnSetting}, 2 PausePanel,
//   3 PlayerSelectPanel, 4 OverPanel.
// In the coloured modes the ball's parts are white silhouettes (painted at run time) on a dark background; in
// "TouchZoo" the camera carries the blinking frame and its animator.
class BallEvasionSceneBuilder {
public:
    BallEvasionSceneBuilder() = delete;

    static void Build(Engine::Scene& scene);
};

}  // namespace Corvath
