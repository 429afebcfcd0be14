#pragma once

#include <string>

namespace Engine {
class Scene;
}

// Builds a fingertip-escape scene (any of FingertipEscapeScenes' names). The scene holds an orthographic camera that
// looks at the origin and shows 19.2 world units of height, the backdrop, the hidden templates of the player, the
// enemy, the key and the bar, the panels (start, game, settings, game over) bound to the manager's handlers, the clips
// and the manager itself.
//
// Object paths the panels are reached by: UICanvas/StartUI/BtnStart, UICanvas/GameUI/{GameScoreText, BtnSeting},
// UICanvas/SetPanel/{ToggleAudio, BtnResume, BtnRestart, BtnHome}, UICanvas/EndUI/{OverUIScoreText,
// OverUIHighScoreText, BtnRestart, BtnHome}.
class FingertipEscapeSceneBuilder {
public:
    FingertipEscapeSceneBuilder() = delete;

    // Half the height the camera shows, in world units.
    static constexpr float kCameraHalfHeight = 9.6f;

    // The title the start panel shows for a mode name.
    static std::string Title(const std::string& sceneName);
    static void Build(Engine::Scene& scene);
};
