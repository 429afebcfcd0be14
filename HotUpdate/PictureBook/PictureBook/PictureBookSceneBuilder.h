#pragma once

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

// Builds the picture book's scene on a landscape screen.
class PictureBookSceneBuilder {
public:
    // The stories the chooser offers, each with a page of that name.
    static std::vector<std::string> Stories();
    static void Build(Engine::Scene& scene);
};
