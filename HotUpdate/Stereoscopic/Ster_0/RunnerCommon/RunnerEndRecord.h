#pragma once

#include <string>

namespace Engine {
class Text;
}

namespace Felmoor {

// The end of a run, when the end screen shows: the result goes to the score log and into the score text, the
// stored best under `historyKey` is raised to it when lower, and the best text shows "历史最佳：{0}".
class RunnerEndRecord {
public:
    RunnerEndRecord() = delete;
    static void Show(int result, const std::string& historyKey, Engine::Text* scoreText, Engine::Text* bestText);
};

}  // namespace Felmoor
