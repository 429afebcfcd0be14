/*
 * Implements the non-template part of Component, mostly by forwarding to the current Runtime and
 * its scheduler with this component as the owner. Name, tag and transform come from the
 * GameObject, with fallbacks while there is none. Stopping and reserving coroutines tolerate a
 * missing runtime; the delayed calls use it unchecked and need one to exist.
 */
#include "Engine/Core/Component.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <cmath>

namespace Engine {
namespace {
// Rounds instead of truncating: 0.7f is slightly below 0.7, and would otherwise give 699999
// microseconds rather than 700000.
int64_t ToMicros(float seconds) {
    return static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}
}  // namespace

// The remaining members take their default initializers, so a copy starts unattached, not awoken
// and on no hook list.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    return _gameObject ? _gameObject->Name() : _name;
}

const std::string& Component::Tag() const {
    // Static because the function returns a reference that must outlive the call.
    static const std::string untagged = "Untagged";
    return _gameObject ? _gameObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return Tag() == tag;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The runtime hears only of real changes on an attached, live component; otherwise just the
    // flag is stored.
    if (_gameObject && !_destroyed) Runtime::Current()->SetComponentEnabled(this, enabled);
}

// Differs from Enabled(): an enabled component whose OnEnable has not run reports false.
bool Component::IsActiveAndEnabled() const {
    return _enableCalled;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyed) {
        Log::Error("a routine could not be started on '" + Name() + "' because its object is inactive");
        return {};
    }
    return Runtime::Current()->GetScheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Runtime* rt = Runtime::Current()) rt->GetScheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->GetScheduler().StopAll(this);
}

void Component::ReserveCoroutines(size_t count, const std::function<Routine()>& make) {
    ReserveRoutineFrames(count, make);
    if (Runtime* rt = Runtime::Current()) rt->GetScheduler().Reserve(count);
}

void Component::Invoke(const std::string& key, float delaySeconds, std::function<void()> fn) {
    // The 0 is the repeat interval and means a single call.
    Runtime::Current()->GetScheduler().Invoke(this, key, ToMicros(delaySeconds), 0, std::move(fn));
}

void Component::InvokeRepeating(const std::string& key, float delaySeconds, float repeatSeconds,
                                std::function<void()> fn) {
    // A bad repeat time is logged but not refused; the call is still scheduled.
    if (repeatSeconds <= 0.0f) {
        Log::Error("InvokeRepeating needs a positive repeat time; '" + Name() + "' gets a single call");
    }
    Runtime::Current()->GetScheduler().Invoke(this, key, ToMicros(delaySeconds), ToMicros(repeatSeconds),
                                              std::move(fn));
}

// Only this component's calls under the key are meant; the member-function overload gets its key
// from MethodKey.
void Component::CancelInvoke(const std::string& key) {
    Runtime::Current()->GetScheduler().CancelInvoke(this, key);
}

void Component::CancelInvoke() {
    Runtime::Current()->GetScheduler().CancelAllInvokes(this);
}

bool Component::IsInvoking(const std::string& key) const {
    return Runtime::Current()->GetScheduler().IsInvoking(this, key);
}

bool Component::IsInvoking() const {
    return Runtime::Current()->GetScheduler().IsInvokingAny(this);
}

}  // namespace Engine
