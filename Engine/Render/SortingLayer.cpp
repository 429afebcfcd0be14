/*
 * Keeps the layers in one vector whose order is the draw order: a layer's place is its index and
 * can shift, while its id stays the same. Add goes through Insert, which returns the existing id
 * for a known name and otherwise takes the next one from a counter.
 */
#include "Engine/Render/SortingLayer.h"

#include "Engine/Core/StaticReset.h"

#include <algorithm>

namespace Engine {
namespace {
struct Layer {
    std::string name;
    int id;
};

// In draw order.
std::vector<Layer>& Layers() {
    static std::vector<Layer> layers{{"Default", SortingLayer::kDefaultId}};
    return layers;
}

int& NextId() {
    static int next = 1;
    return next;
}

StaticResetEntry s_reset([] { SortingLayer::Reset(); });

// The result points into the vector, so use it before the next insert or reset.
const Layer* FindByName(std::string_view name) {
    for (const Layer& l : Layers()) {
        if (l.name == name) return &l;
    }
    return nullptr;
}
}  // namespace

int SortingLayer::Add(std::string name) {
    return Insert(std::move(name), Count());
}

int SortingLayer::Insert(std::string name, int index) {
    if (const Layer* known = FindByName(name)) return known->id;
    auto& layers = Layers();
    // With two layers, -3 becomes 0 and 9 becomes 2, the end. Inserting at 0 moves "Default" to
    // place 1, but its id remains 0.
    index = std::clamp(index, 0, static_cast<int>(layers.size()));
    int id = NextId()++;
    layers.insert(layers.begin() + index, Layer{std::move(name), id});
    return id;
}

int SortingLayer::NameToID(std::string_view name) {
    const Layer* l = FindByName(name);
    return l ? l->id : -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const Layer& l : Layers()) {
        if (l.id == id) return l.name;
    }
    return {};
}

bool SortingLayer::IsValid(int id) {
    return GetLayerValueFromID(id) >= 0;
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    int id = NameToID(name);
    return id < 0 ? -1 : GetLayerValueFromID(id);
}

std::vector<std::string> SortingLayer::LayerNames() {
    std::vector<std::string> out;
    for (const Layer& l : Layers()) out.push_back(l.name);
    return out;
}

int SortingLayer::Count() {
    return static_cast<int>(Layers().size());
}

void SortingLayer::Reset() {
    Layers() = {{"Default", kDefaultId}};
    // Numbering starts over, so an id kept from before a reset may later belong to another name.
    NextId() = 1;
}

}  // namespace Engine
