#pragma once

namespace Engine {
class Scene;
}

// Builds adventure land: the ground, the character with its body and looks, the two spawn points, the item
// template, the tones with their pictures and clips, the guidance and the panels.
class AdventureLandSceneBuilder {
public:
    static void Build(Engine::Scene& scene);
};
