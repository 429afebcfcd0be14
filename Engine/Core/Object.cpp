/*
 * Gives each Object a registry slot on construction and retires it on destruction. Freed slot
 * indices go on a stack for reuse, and a generation bumped at release makes lookups with the old
 * index and generation fail.
 */
#include "Engine/Core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {
namespace {
uint64_t g_nextInstanceId = 1;
size_t g_live = 0;
}  // namespace

size_t ObjectRegistry::LiveCount() {
    return g_live;
}

void ObjectRegistry::FailDeadHandle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the free deleter. If it fails, the raw type
    // name is printed.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    std::fprintf(stderr, "Handle<%s> dereferenced after its object was destroyed\n",
                 status == 0 && name ? name.get() : type.name());
    std::fflush(stderr);
    std::abort();
}

Object::Object() {
    Register();
}

Object::Object(const Object& other) : _name(other._name) {
    // A copy shares only the name; it gets its own slot and instance id.
    Register();
}

void Object::Register() {
    auto& slots = ObjectRegistry::s_slots;
    auto& free = ObjectRegistry::s_free;
    if (!free.empty()) {
        _slot = free.back();
        free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[_slot].object = this;
    // A reused slot already carries the generation raised by its last occupant's destructor.
    _generation = slots[_slot].generation;
    _instanceId = g_nextInstanceId++;
    ++g_live;
}

Object::~Object() {
    auto& s = ObjectRegistry::s_slots[_slot];
    s.object = nullptr;
    // Generation 0 is never handed out, so a default handle never resolves.
    if (++s.generation == 0) s.generation = 1;
    ObjectRegistry::s_free.push_back(_slot);
    ++ObjectRegistry::s_losses;
    --g_live;
}

}  // namespace Engine
