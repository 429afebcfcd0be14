#pragma once

#include "Engine/Core/Routine.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Scripts/Tools/UtilityTool.h"

#include <memory>
#include <string>
#include <vector>

class UtilityTool::UIUtility {
public:
    UIUtility() = delete;

    // Replaces the dropdown's options with one per string, in order.
    static void SetDropdown(Engine::Dropdown* dropdown, const std::vector<std::string>& strings);
    // The 60-second wait before another SMS code may be asked for: the button is unusable and its text counts
    // 60 down to 1, one per second of game time, then reads "获取验证码" and the button is usable again. Start it
    // on the screen's own component; if that component's object is hidden mid-count, the routine ends there and
    // the button is given back the same way (so a hidden panel never leaves it dead or showing a stale count).
    static Engine::Routine CodeCountdown(Engine::Button* bCode, Engine::Text* tCode);
    // A sprite over the whole texture, pivot at its centre, at the default pixels per unit.
    static std::shared_ptr<Engine::Sprite> TextureToSprite(std::shared_ptr<Engine::Texture2D> texture);
};
