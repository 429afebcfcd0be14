#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/Button.h"
#include "HotUpdate/Enlightenment/ScreenCommon/LoginRegistConfig.h"

// Asks the backend for an SMS code for the screen whose `owner` component runs the countdown. While the request
// runs the button is unusable and further taps send nothing; once the code is sent the button's 60-second countdown
// runs on `owner`; any other end of the request makes it usable again.
void SendCodeRequest(const LoginRegistConfig::GetCodePlugin& plugin, Engine::Button* button, Engine::Component* owner);
