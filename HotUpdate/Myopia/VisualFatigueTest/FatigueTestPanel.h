#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

class FatigueResultPanel;
class FatigueUIManager;

// One eye's test: a tumbling E from the smallest size of the table up, one step after each wrong answer; the first
// size read right (confirmed as Validate says) gives the result 57 - step.
class FatigueTestPanel : public Engine::Component {
public:
    Engine::Handle<FatigueUIManager> UIManager;
    Engine::Handle<FatigueResultPanel> ResultPanel;
    Engine::Handle<Engine::Text> TextCurrentNum;
    Engine::Handle<Engine::Image> EImage;
    Engine::Handle<Engine::GameObject> CorrectImage, WrongImage;
    int currentDir = 0;
    int currentIndex = 0;
    // The next right answer needs a second one at the same size.
    bool isValidate = false;
    // 1: one right answer ends the test; 2: the first right answer and the first after every wrong one are
    // confirmed; any other value: only the first right answer of the test.
    int Validate = 0;

    // Showing the panel starts the test over.
    void OnEnable() override;
    void ShowE(int index);
    // 0 right, 1 up, 2 left, 3 down: the way the E opens.
    void ButtonSelectDir(int dir);
    // The side of the E at a step, in canvas units: the card width / (54 / t) / q.
    float SideOf(int index) const;

private:
    void Finish();
};
