#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Corvath {

// One skin of the ball, in display order; scene data. Skin 0 is always unlocked.
struct PlayerInfo {
    // The ball to create; its name holds "Player", which is how the walls and coins know the ball.
    Engine::Handle<Engine::GameObject> playerTemplate;
    bool locked = false;
    // Coins needed to buy it.
    float unlockAmount = 0.0f;
    std::shared_ptr<Engine::Sprite> icon;
    // What the skin list shows.
    std::shared_ptr<Engine::Sprite> buyIcon;
    Engine::Color iconColor = Engine::Color::white;
};

}  // namespace Corvath
