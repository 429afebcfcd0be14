#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

// The drummer's word list: each word with its spoken clip.
struct DrummerTextData {
    struct TextData {
        std::string Text;
        std::shared_ptr<Engine::AudioClip> Audio;
    };
    std::vector<TextData> TextDatas;
};
