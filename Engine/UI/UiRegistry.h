#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class LayoutGroup;

// The UI components that are enabled right now (added in OnEnable, removed in OnDisable, which also runs on
// destroy), so the frame update and raycasts need not search the object table. Main loop only.
class UiRegistry {
public:
    static std::vector<Canvas*>& Canvases();
    static std::vector<Graphic*>& Graphics();
    static std::vector<LayoutGroup*>& LayoutGroups();

    // Bumped whenever a rect's parent or children change; draw-order caches compare against it.
    static uint64_t HierarchyVersion();
    static void BumpHierarchy();
    // Bumped whenever a UI component is made or destroyed; per-object component caches compare against it.
    static uint64_t ComponentEpoch();
    static void BumpComponents();

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
};

}  // namespace Engine
