#pragma once

#include <memory>
#include <vector>

class SceneArt;

namespace Engine {
class AudioClip;
}

// The reading games' clips: the right-answer clips "Right0".."Right3", then the wrong clip "Wrong" last.
std::vector<std::shared_ptr<Engine::AudioClip>> TextGameClips(const SceneArt& art);
