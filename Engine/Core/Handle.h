#pragma once

#include "Engine/Core/Object.h"

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

// Debug and sanitizer builds stop at a dereference of a handle whose object has gone, naming the handle's type,
// where a release build would read through null.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define LUMORA_CHECKED_HANDLES 1
#endif

namespace Engine {

// Generation-checked weak reference to an Object. Keep these, never raw pointers, across frames:
// a destroyed object's handles resolve to nullptr (O(1) check), also after its slot is reused.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) {
        if (object) {
            _index = object->SlotIndex();
            _generation = object->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : _index(other.RawIndex()), _generation(other.RawGeneration()) {}

    T* Get() const {
        Object* o = ObjectRegistry::Resolve(_index, _generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    bool Alive() const { return ObjectRegistry::Resolve(_index, _generation) != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() {
        _index = 0;
        _generation = 0;
    }
    // True when this handle was ever set (even if its object has gone since).
    bool IsSet() const { return _generation != 0; }

    uint32_t RawIndex() const { return _index; }
    uint32_t RawGeneration() const { return _generation; }

    friend bool operator==(const Handle& a, const Handle& b) {
        return a._index == b._index && a._generation == b._generation;
    }
    friend bool operator!=(const Handle& a, const Handle& b) { return !(a == b); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* o = Get();
#ifdef LUMORA_CHECKED_HANDLES
        if (!o) ObjectRegistry::FailDeadHandle(typeid(T));
#endif
        return o;
    }

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// Checked down-cast of a handle; gone or wrong type gives an empty handle.
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& h) {
    U* o = h.Get();
    return Handle<T>(o ? dynamic_cast<T*>(o) : nullptr);
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
    size_t operator()(const Engine::Handle<T>& h) const noexcept {
        return (static_cast<size_t>(h.RawIndex()) << 32) ^ h.RawGeneration();
    }
};
