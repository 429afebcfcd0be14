#pragma once

#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector2.h"

#include <functional>
#include <string>

class SceneArt;

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

// The UI pieces the course-launched games add to the arcade panels (ArcadePanels): the level tags and the
// difficulty chooser.
namespace CourseGameUi {

// "LeftTopLevelGroup" at the top left, under the top bar, with the tags "Level0", "Level1", "Level2" ("简单",
// "中等", "困难") in that order, all hidden (CourseGame::ShowLevelTag shows one).
Engine::Transform* LevelTags(Engine::Transform* canvas);

// A hidden dialog `name` with "BtnEasy", "BtnMedium", "BtnHard" (calling `onDifficulty` with 0, 1, 2) and, when
// `onBack` is given, "BtnBack".
Engine::GameObject* Chooser(const SceneArt& art, Engine::Transform* canvas, const std::string& name,
                            const std::function<void(int)>& onDifficulty, const std::function<void()>& onBack);

// "Main Camera" (tag "MainCamera", with the listener the games' clips are heard by), cleared to `background`.
Engine::GameObject* MainCamera(Engine::Color background);

// The canvas the arcade panels were built on (the parent of their game panel).
Engine::Transform* CanvasOf(Engine::GameObject* gamePanel);

}  // namespace CourseGameUi
