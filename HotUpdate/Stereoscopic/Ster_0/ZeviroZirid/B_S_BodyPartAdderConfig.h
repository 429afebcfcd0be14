#pragma once

// An adder row: from minScoreToCreate on, adders may add up to maxBodyPartNumber - 1 segments.
struct B_S_BodyPartAdderConfig {
    int minScoreToCreate = 0;
    int minBodyPartNumber = 1;
    int maxBodyPartNumber = 3;

    int MinScoreToCreate() const { return minScoreToCreate; }
    int MinBodyPartNumber() const { return minBodyPartNumber; }
    int MaxBodyPartNumber() const { return maxBodyPartNumber; }
};
