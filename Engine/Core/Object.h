#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

// Base of everything a scene owns (game objects and components). Each live object holds one slot of the
// process-wide registry; the slot's generation changes when the object goes, which is what makes handles
// to a destroyed object read as gone even after the slot is reused.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    uint32_t SlotIndex() const { return _slot; }
    uint32_t SlotGeneration() const { return _generation; }
    // Unique for the life of the process, never reused.
    uint64_t InstanceId() const { return _instanceId; }

protected:
    std::string _name;

private:
    void Register();

    uint32_t _slot = 0;
    uint32_t _generation = 0;
    uint64_t _instanceId = 0;
};

// The slot table behind Handle<T>. Main loop only.
class ObjectRegistry {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index >= s_slots.size()) return nullptr;
        const Slot& s = s_slots[index];
        return s.generation == generation ? s.object : nullptr;
    }

    static size_t LiveCount();
    // Moves on whenever an object goes or a game object is marked for destruction: a check that found its objects
    // there at one count need not look again while the count stays (tweens check their target every frame).
    static uint64_t LossCount() { return s_losses; }
    static void NoteLoss() { ++s_losses; }
    // Says which handle type was dereferenced after its object went, then aborts.
    [[noreturn]] static void FailDeadHandle(const std::type_info& type);

private:
    friend class Object;
    // Constant-initialised (no start-up order issue) and reached without a function-local guard on every
    // handle access.
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_free;
    static inline uint64_t s_losses = 0;
};

}  // namespace Engine
