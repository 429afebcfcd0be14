#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"

#include <array>

namespace Engine {
class GameObject;
}

// The eye-muscle chart: the child picks a side and one of 12 clock points; the side's first chart, then its second,
// colours that point green, the three points opposite it red and the rest blue. Finishing starts again from the start
// panel.
class EyeMuscleGameManager : public Engine::Component {
public:
    static constexpr int kPoints = 12;
    static constexpr Engine::Color kChosen{141.0f / 255.0f, 194.0f / 255.0f, 31.0f / 255.0f, 1.0f};
    static constexpr Engine::Color kOpposite{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color kOther{80.0f / 255.0f, 180.0f / 255.0f, 1.0f, 1.0f};

    Engine::Handle<Engine::GameObject> SelectPanel, LeftRightPanel, MainPanel, GamePanel;
    // Side 0's first and second chart, then those of the other side; each holds its 12 point images, in point order,
    // under its first child.
    std::array<Engine::Handle<Engine::GameObject>, 4> GamePanels;
    int points = 0;
    int leftRight = 0;
    std::array<int, 3> index{};

    void StartGame();
    void LeftRightSelect(int side);
    void SelectPoint(int point);
    void PlayGame(int chart);
    void FinishGame();

private:
    void SetColor(int point, Engine::GameObject* panel);
};
