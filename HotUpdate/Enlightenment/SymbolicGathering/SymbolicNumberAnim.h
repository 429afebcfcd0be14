#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

// The number pictures of the reveal: the smaller value shown still in its grey picture, the larger one blinking
// between its two frames.
class SymbolicNumberAnim : public Engine::Component {
public:
    static constexpr int kValues = 11;  // 0 to 10
    static constexpr float kBlinkSeconds = 0.5f;

    // One sprite per value.
    std::vector<std::shared_ptr<Engine::Sprite>> SymbolicFailNumbers;
    // Two per value: entries 2v and 2v + 1 are the blink frames of value v.
    std::vector<std::shared_ptr<Engine::Sprite>> SymbolicWinNumbers;

    void ShowFailNum(int number, Engine::Image* image) const;
    // Shows the image and blinks it until the routine is stopped.
    Engine::Routine ShowWinNum(int number, Engine::Handle<Engine::Image> image);

private:
    std::shared_ptr<Engine::Sprite> Frame(int number, int frame) const;
};
