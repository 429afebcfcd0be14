#pragma once

#include "Engine/Core/Component.h"

#include <string>

// The home page's routes: each handler enters its scene through the scene switcher (when there is one).
class HomeButManager : public Engine::Component {
public:
    void ButSetSystem();
    void ButSpecialteam();
    void ButRasterSet();
    void ButStrabismusTest();
    void ButAstigmatismTest();
    void ButRivozoTest();
    void ButAmblyopiatrics();
    void ButStrabismusSystem();
    void ButAstigmatism();
    void ButVisualFunction();
    void ButMyopia();
    // The customer-service chat in the system browser.
    void ButTouchTeacher();

private:
    static void Enter(const std::string& scene);
};
