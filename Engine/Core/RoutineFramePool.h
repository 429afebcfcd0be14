#pragma once

#include <cstddef>

namespace Engine::detail {

// Keeps the memory of ended coroutine frames, by size class, for the next frames of their class: a routine started
// again and again in steady play (a swell on every segment of a snake, a fade per effect) then takes no allocation.
// Per thread, since a task's frame is made wherever it is called; frames larger than the biggest class, and blocks
// beyond a class's keep, go straight to the global heap.
class RoutineFramePool {
public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 16;  // frames up to 1 KiB
    static constexpr std::size_t kKeptPerClass = 256;

    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
};

}  // namespace Engine::detail
