#pragma once

#include "Bench/Support/TrainingScreenBench.h"
#include "Engine/UI/Text.h"
#include "HotUpdate/Myopia/MyopiaCommon/VRCountController.h"

#include <string>

namespace BenchSupport {

// What a myopia headset training's course controller shows: a change in it is an event of the training.
struct CountdownCensus {
    std::string Timer;
    std::string EndCount;
    int Count = 0;
    // The training begun and the eye applied: the canvas's mode changes over its first frames.
    bool Training = false;
    int Mode = 0;
    friend bool operator==(const CountdownCensus&, const CountdownCensus&) = default;

    // `timer` is the training's own time text, if it has one.
    static CountdownCensus Of(const Engine::Text* timer, const VRCountController& c) {
        return {timer ? timer->GetText() : std::string(), c.TimeTextLeft->GetText(), CountdownNumber(c.Nums),
                c.PracticeTips[2]->ActiveSelf(), static_cast<int>(c.Canvas->GetRenderMode())};
    }
};

}  // namespace BenchSupport
