#pragma once

// The skater's parameters of one run, drawn from the level's row.
struct H_S_PlayerParamsConfiguration {
    float MovementSpeed = 0.0f;
    float SteeringSpeed = 0.0f;
    int PlayerLifeAmount = 0;
};
