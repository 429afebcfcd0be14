#pragma once

#include "HotUpdate/Enlightenment/RelaxationTrain/RelaxationTrainView.h"
#include "Scripts/Control/ScreenCtr.h"

#include <string>

// The relaxation player's controller: finds its view "TrainingPanel" when the scene starts.
class RelaxationTrainController : public ScreenCtr<RelaxationTrainController, RelaxationTrainView> {
public:
    void ButtonBlackHome() { ButBackHome(); }

protected:
    std::string ScreenName() const override { return "TrainingPanel"; }
};
