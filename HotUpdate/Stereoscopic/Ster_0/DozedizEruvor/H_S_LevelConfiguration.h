#pragma once

#include "HotUpdate/Stereoscopic/Ster_0/DozedizEruvor/H_S_EnvironmentType.h"

#include <memory>

namespace Engine {
class AudioClip;
}

// One row of the level table: it covers minLevel <= level < maxLevel. Integer ranges exclude their upper end, the
// steering range includes both ends.
struct H_S_LevelConfiguration {
    int minLevel = 1;
    int maxLevel = 1;
    std::shared_ptr<Engine::AudioClip> backgroundMusicClip;
    int minPlayerMovementSpeed = 20;
    int maxPlayerMovementSpeed = 35;
    float minPlayerSteeringSpeed = 0.1f;
    float maxPlayerSteeringSpeed = 1.1f;
    int playerLifeAmount = 3;
    float coinItemFrequency = 0.25f;
    int minCoinItemAmount = 1;
    int maxCoinItemAmount = 5;
    float magnetItemFrequency = 0.1f;
    int magnetModeActiveTime = 15;
    float shieldItemFrequency = 0.1f;
    int shieldModeActiveTime = 10;
    H_S_EnvironmentType environmentType = H_S_EnvironmentType::FOREST;
    int minRoadAmount = 20;
    int maxRoadAmount = 30;
    float vehicleFrequency = 0.1f;
    int minVehicleMovingSpeed = 10;
    int maxVehicleMovingSpeed = 30;
    float obstacleFrequency = 0.1f;
};
