#pragma once

#include <memory>
#include <vector>

namespace Engine {
class Scene;
class Sprite;
}  // namespace Engine

// The head pictures a child chooses from, shown on the home page and in the personal centre: "Head0" to "Head3" of
// the screen's package, each standing in as a plain colour of its own when missing, so a head looks the same on
// every screen. The stored choice is an index into this list.
class HeadPictures {
public:
    HeadPictures() = delete;

    static constexpr int kCount = 4;

    static std::vector<std::shared_ptr<Engine::Sprite>> Load(const Engine::Scene& scene);
};
