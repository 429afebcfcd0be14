#pragma once

#include "HotUpdate/Enlightenment/Specialteam/SpecialteamView.h"
#include "Scripts/Control/ScreenCtr.h"

#include <string>

// The special-team page's controller: finds its view "Specialteam" when the scene starts. The system browser, the
// customer-service link, the panels and the stack's clearing when the scene closes come from ScreenCtr.
class SpecialteamCtr : public ScreenCtr<SpecialteamCtr, SpecialteamView> {
protected:
    std::string ScreenName() const override { return "Specialteam"; }
};
