#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Text;
}

// The game-over panel: the run's coins counted into the total, the score and the best under "ZeviroZiridHistory".
class B_S_GameOverViewController : public Engine::Component {
public:
    static constexpr const char* kHistoryKey = "ZeviroZiridHistory";

    Engine::Handle<Engine::Text> currentScoreTxt, bestScoreTxt;

    void OnShow();
    void RestartBtn(float delay);
    void HomeBtn();
};
