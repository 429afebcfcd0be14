/*
 * Moves the child through the training one panel at a time: start, side, point, first chart,
 * second chart. The side and the point are kept in fields on the way, and PlayGame reads both, so
 * they have to be set before it runs. Nothing is reset at the end, because the scene is simply
 * loaded again.
 */
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleGameManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "HotUpdate/Strabismus/EyeMuscle/EyeMuscleScenes.h"
#include "Scripts/Tools/UtilityTool.h"

#include <algorithm>

namespace {

void SetActive(const Engine::Handle<Engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

void EyeMuscleGameManager::StartGame() {
    SetActive(LeftRightPanel, true);
    SetActive(MainPanel, false);
}

void EyeMuscleGameManager::LeftRightSelect(int side) {
    SetActive(LeftRightPanel, false);
    leftRight = side;
    SetActive(SelectPanel, true);
}

void EyeMuscleGameManager::SelectPoint(int point) {
    SetActive(SelectPanel, false);
    points = point;
    PlayGame(0);
}

void EyeMuscleGameManager::PlayGame(int chart) {
    SetActive(GamePanel, true);
    // Side 0 owns slots 0 and 1, any other side slots 2 and 3: side 1 with chart 1 hides slot 2
    // and shows slot 3.
    const size_t first = leftRight == 0 ? 0 : 2;
    if (chart == 1) SetActive(GamePanels[first], false);
    const size_t at = first + static_cast<size_t>(chart);
    if (at >= GamePanels.size() || !GamePanels[at]) return;
    GamePanels[at]->SetActive(true);
    SetColor(points, GamePanels[at].Get());
}

void EyeMuscleGameManager::SetColor(int point, Engine::GameObject* panel) {
    // The three points across the clock: point 0 gives 5, 6 and 7, and point 8 wraps round to 1, 2
    // and 3.
    for (int j = 0; j < 3; ++j) index[static_cast<size_t>(j)] = (point + 5 + j) % kPoints;
    Engine::Transform* t = panel->GetTransform();
    if (t->ChildCount() == 0) return;
    Engine::Transform* images = t->GetChild(0);
    for (int k = 0; k < kPoints && k < images->ChildCount(); ++k) {
        auto* image = images->GetChild(k)->GetGameObject()->GetComponent<Engine::Image>();
        if (!image) continue;
        const bool opposite = std::find(index.begin(), index.end(), k) != index.end();
        image->SetColor(k == point ? kChosen : opposite ? kOpposite : kOther);
    }
}

void EyeMuscleGameManager::FinishGame() {
    // Straight through the engine: no package check and no global reset, the training only starts over.
    UtilityTool::ScenesUtility::LoadScene(EyeMuscleScenes::kScene);
}
