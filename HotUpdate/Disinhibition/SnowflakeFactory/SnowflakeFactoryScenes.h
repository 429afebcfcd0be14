#pragma once

// The snowflake factory's one scene, in the "SnowflakeFactory" package.
struct SnowflakeFactoryScenes {
    static constexpr const char* kMain = "SnowflakeFactory";
};

void RegisterSnowflakeFactoryScenes();
