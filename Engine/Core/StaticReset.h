#pragma once

#include <functional>

namespace Engine {

// Process-wide statics (app state, singletons, game flags) register how to go back to their start values,
// so each test can begin from a fresh process state without a new process.
class StaticReset {
public:
    static void Register(std::function<void()> reset);
    static void RunAll();
    // Registers `Value.Reset()` the first time it runs for that static (a template's `Instance`, say).
    template <auto& Value>
    static void RegisterOnce() {
        [[maybe_unused]] static const bool registered = (Register([] { Value.Reset(); }), true);
    }
};

// Registers at static-initialisation time: `static StaticResetEntry s_reset([]{ ... });`
struct StaticResetEntry {
    explicit StaticResetEntry(std::function<void()> reset) { StaticReset::Register(std::move(reset)); }
};

}  // namespace Engine
