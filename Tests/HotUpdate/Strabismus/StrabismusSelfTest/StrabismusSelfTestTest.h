#pragma once

#include "HotUpdate/Strabismus/StrabismusSelfTest/SSGameManagerBase.h"
#include "Tests/Support/SceneTest.h"

#include <string>

namespace Lumora::Testing {

// The self-test's real scenes on a landscape phone screen, answered through taps as a child would.
class StrabismusSelfTestTest : public SceneTest {
protected:
    StrabismusSelfTestTest();

    static SSGameManagerBase& Manager();
    bool Shows(const std::string& path) { return Ui().IsVisible(path); }

    // How long a run lasts: the get-ready voice, then one step per clock picture (the degree run waits one step
    // more before its first).
    static double DirectionRunSeconds();
    static double LevelRunSeconds();

    // From the eye choice or the direction choice: the eye's run, then its hour (20: no hard direction).
    void MarkDirection(int eye, int hour);
    // On the number choice panel, after the degree run of `eye`: its number.
    void MarkNumber(int number);
    // From the degree instructions: the degree run.
    void RunLevel();
};

}  // namespace Lumora::Testing
