#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named sorting layers for 2D renderers: each has a fixed id and a place in the draw order (lower places draw
// first). "Default" has id 0 and is there from the start. Scene builders add the layers they use; the registry
// goes back to just "Default" on a static reset.
class SortingLayer {
public:
    static constexpr int kDefaultId = 0;

    // Adds a layer on top of the others and returns its id; a known name keeps its id and place.
    static int Add(std::string name);
    // Adds a layer at `index` in the draw order (clamped to the ends); a known name keeps its id and place.
    static int Insert(std::string name, int index);

    // -1 for an unknown name.
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The layer's place in the draw order (0 = drawn first); -1 for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    // Names in draw order.
    static std::vector<std::string> LayerNames();
    static int Count();

    static void Reset();
};

}  // namespace Engine
