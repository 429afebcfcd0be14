#pragma once

// What one road segment may carry: the chances of each kind and its drawn coin count and vehicle speed.
struct H_S_RoadParametersConfiguration {
    float CoinItemFrequency = 0.0f;
    int CoinAmount = 0;
    float MagnetItemFrequency = 0.0f;
    float ShieldItemFrequency = 0.0f;
    float VehicleFrequency = 0.0f;
    int VehicleMovementSpeed = 0;
    float ObstacleFrequency = 0.0f;
};
