#pragma once

namespace BrimsettGame {

// A level of the arena: it ends at scoreToNextLevel and lets enemyLimit enemies in.
struct BQZLevel {
    int scoreToNextLevel = 200;
    int enemyLimit = 1;
};

}  // namespace BrimsettGame
