#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Text.h"

#include <string>

// The result panel: this test's value and, when there is one, the eye's value from the test before.
class VisualTestResult : public Engine::Component {
public:
    static inline const std::string LastIndexKey = "VisualTestLastIndex";

    Engine::Handle<Engine::Text> TextCurrentIndex;
    Engine::Handle<Engine::Text> TextLastIndex;

    // Shows `index` (the result value) for `eye` (0 left, else right) and stores it as that eye's last result.
    void ShowResult(int eye, float index);
    static std::string KeyOf(int eye) { return std::to_string(eye != 0 ? 1 : 0) + LastIndexKey; }
};
