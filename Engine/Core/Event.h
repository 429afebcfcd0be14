#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace Engine {

// Multicast event. Listeners added while the event is being raised first hear the next raise; listeners
// removed while it is being raised are not called again, even later in the same raise.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener fn) {
        int id = _nextId++;
        _entries.push_back({id, std::move(fn), false});
        return id;
    }
    void Remove(int id) {
        for (auto& e : _entries) {
            if (e.id == id) e.removed = true;
        }
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.removed = true;
        Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e.removed; }));
    }
    void Invoke(Args... args) {
        ++_depth;
        const size_t n = _entries.size();
        for (size_t i = 0; i < n && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            Listener fn = _entries[i].fn;  // copy: the vector may grow during the call
            fn(args...);
        }
        --_depth;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void Compact() {
        if (_depth == 0) std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }
    std::vector<Entry> _entries;
    int _nextId = 1;
    int _depth = 0;
};

}  // namespace Engine
