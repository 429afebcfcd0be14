#pragma once

#include <string>

namespace Engine {
class Scene;
}

// The game's scenes: "BricksBreaker", "PickingPeach" and "CatExterminateRat", one builder for all three (the mode is
// the scene name), each at "HotUpdate/FineRivozo/BricksBreaker/<name>.scene" in the "BricksBreaker" package.
std::string BricksBreakerScenePath(const std::string& sceneName);
// Builds the world, the templates and the panels; pictures and sounds come from the scene's package by name, with
// plain stand-ins when the scene has none (headless runs).
void BuildBricksBreakerScene(Engine::Scene& scene);
void RegisterBricksBreakerScenes();
