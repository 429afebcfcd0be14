#pragma once

namespace Engine {
class Scene;
}

// Builds the curved-path game: the track, its templates and pool, the ball characters and their carousel, the follow
// camera, the managers and the start, game, game-over and gift panels.
class QuorrelSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
