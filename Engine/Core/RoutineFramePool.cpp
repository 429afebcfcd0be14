/*
 * Recycles coroutine frame memory through free lists kept per thread and per size class. Release
 * pushes a block onto the list of its class and Allocate pops the one released last. Both work the
 * class out from the size, so a frame has to be released with the size it was allocated with.
 */
#include "Engine/Core/RoutineFramePool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LUMORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LUMORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LUMORA_POISON(p, n) ((void)(p), (void)(n))
#define LUMORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::detail {
namespace {

struct Block {
    Block* next;
};

// Needs a size above zero, or the subtraction wraps. With a grain of 64, size 64 falls in class 0
// and size 65 in class 1, whose blocks are 128 bytes.
constexpr std::size_t ClassOf(std::size_t size) {
    return (size - 1) / RoutineFramePool::kGrain;
}
constexpr std::size_t BlockSize(std::size_t cls) {
    return (cls + 1) * RoutineFramePool::kGrain;
}

// Set once the thread's lists are gone: frames destroyed later (by statics torn down after them) go to the heap.
thread_local bool t_listsGone = false;

struct Lists {
    Block* head[RoutineFramePool::kClasses] = {};
    uint32_t count[RoutineFramePool::kClasses] = {};

    ~Lists() {
        t_listsGone = true;
        for (std::size_t c = 0; c < RoutineFramePool::kClasses; ++c) {
            while (Block* b = head[c]) {
                LUMORA_UNPOISON(b, BlockSize(c));
                head[c] = b->next;
                ::operator delete(b, BlockSize(c));
            }
        }
    }
};

thread_local Lists t_lists;

bool Pooled(std::size_t size) {
    return size > 0 && size <= RoutineFramePool::kGrain * RoutineFramePool::kClasses;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (!t_listsGone) {
        Lists& lists = t_lists;
        if (Block* b = lists.head[c]) {
            // The link lies inside the poisoned block, so access is restored before it is read.
            LUMORA_UNPOISON(b, BlockSize(c));
            lists.head[c] = b->next;
            --lists.count[c];
            return b;
        }
    }
    return ::operator new(BlockSize(c));
}

void RoutineFramePool::Release(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!Pooled(size)) {
        ::operator delete(frame, size);
        return;
    }
    const std::size_t c = ClassOf(size);
    // The flag is tested first, so the lists are not touched once their destructor has run.
    if (t_listsGone || t_lists.count[c] >= kKeptPerClass) {
        ::operator delete(frame, BlockSize(c));
        return;
    }
    Lists& lists = t_lists;
    auto* b = static_cast<Block*>(frame);
    b->next = lists.head[c];
    lists.head[c] = b;
    ++lists.count[c];
    // A frame used after its routine ended then stops the sanitizer build, as a freed one would.
    LUMORA_POISON(b, BlockSize(c));
}

}  // namespace Engine::detail
