#pragma once

namespace Engine {
class Scene;
}

// Builds the snowflake factory: sixteen snowflakes in four rows, eight above and eight below the centre piece with its
// two halves, the snowflake pictures, the clips and the panels.
class SnowflakeFactorySceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
