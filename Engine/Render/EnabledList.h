#pragma once

#include "Engine/Core/Handle.h"
#include "Engine/Core/StaticReset.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

// The components of one kind that are enabled on active objects, in the order they were enabled: the kind adds
// itself from OnEnable and takes itself out from OnDisable, so a backend walks these instead of every object.
// Entries can be gone (check Alive()); Version() moves on whenever the list may have changed. One list per kind,
// emptied by a static reset.
template <class T>
class EnabledList {
public:
    static EnabledList& Of() {
        StaticReset::RegisterOnce<s_list>();
        return s_list;
    }

    void Add(T* component) {
        std::erase_if(_items, [](const Handle<T>& h) { return !h.Alive(); });
        if (std::find(_items.begin(), _items.end(), Handle<T>(component)) == _items.end())
            _items.emplace_back(component);
        ++_version;
    }
    void Remove(T* component) {
        std::erase(_items, Handle<T>(component));
        ++_version;
    }
    void Reset() {
        _items.clear();
        ++_version;
    }
    const std::vector<Handle<T>>& Items() const { return _items; }
    uint64_t Version() const { return _version; }

private:
    static inline EnabledList s_list;
    std::vector<Handle<T>> _items;
    uint64_t _version = 0;
};

}  // namespace Engine
