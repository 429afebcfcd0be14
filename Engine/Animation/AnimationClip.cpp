/*
 * Builds a keyframed clip from float tracks, sprite tracks and events, and maps playing time to
 * clip time. The transform, colour and active setters split their keys into one curve per number
 * and pass them to SetCurve, which replaces the track of that path and property or appends one.
 * Sprite keys and events are kept in time order, which Length and the animator rely on. SampleTime
 * wraps by Length, so without a set length a later key or event also moves the wrap point.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, AnimationWrapMode wrap)
    : _name(std::move(name)), _length(length), _wrap(wrap) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, AnimationWrapMode wrap) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrap);
}

float AnimationClip::Length() const {
    // A set length wins even when keys lie beyond it; zero or less means the time of the latest
    // key or event. A curve ending at 0.5 and an event at 0.8 give 0.8.
    if (_length > 0.0f) return _length;
    float end = 0.0f;
    for (auto& t : _floats) end = std::max(end, t.curve.Duration());
    for (auto& t : _sprites) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    if (!_events.empty()) end = std::max(end, _events.back().time);
    return end;
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    if (property == AnimatedProperty::Active) {
        // The active flag steps whatever the keys say.
        std::vector<Keyframe> keys = curve.Keys();
        for (auto& k : keys) k.interpolation = KeyInterpolation::Constant;
        curve = AnimationCurve(std::move(keys));
    }
    for (auto& t : _floats) {
        // Float tracks are told apart by propertyName, which this method does not get, so they are
        // not matched here; SetFloatCurve does that.
        if (t.path == path && t.property == property && property != AnimatedProperty::Float) {
            t.curve = std::move(curve);
            return *this;
        }
    }
    _floats.push_back(FloatTrack{std::move(path), property, {}, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetFloatCurve(std::string path, std::string propertyName, AnimationCurve curve) {
    for (auto& t : _floats) {
        if (t.path == path && t.property == AnimatedProperty::Float && t.propertyName == propertyName) {
            t.curve = std::move(curve);
            return *this;
        }
    }
    _floats.push_back(FloatTrack{std::move(path), AnimatedProperty::Float, std::move(propertyName), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetVector(std::string path, AnimatedProperty first, const std::vector<VectorKey>& keys) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Keyframe> k;
        k.reserve(keys.size());
        for (auto& key : keys) k.push_back({key.time, key.value[axis], key.interpolation});
        // Relies on X, Y and Z standing side by side in AnimatedProperty: LocalScaleX + 2 is
        // LocalScaleZ. The path is copied because all three axes need it.
        SetCurve(path, static_cast<AnimatedProperty>(static_cast<int>(first) + axis), AnimationCurve(std::move(k)));
    }
    return *this;
}

AnimationClip& AnimationClip::SetLocalPosition(std::string path, const std::vector<VectorKey>& keys) {
    return SetVector(std::move(path), AnimatedProperty::LocalPositionX, keys);
}

AnimationClip& AnimationClip::SetLocalEuler(std::string path, const std::vector<VectorKey>& keys) {
    return SetVector(std::move(path), AnimatedProperty::LocalEulerX, keys);
}

AnimationClip& AnimationClip::SetLocalScale(std::string path, const std::vector<VectorKey>& keys) {
    return SetVector(std::move(path), AnimatedProperty::LocalScaleX, keys);
}

AnimationClip& AnimationClip::SetColor(std::string path, const std::vector<ColorKey>& keys) {
    for (int channel = 0; channel < 4; ++channel) {
        std::vector<Keyframe> k;
        k.reserve(keys.size());
        for (auto& key : keys) k.push_back({key.time, key.value[channel], key.interpolation});
        SetCurve(path, static_cast<AnimatedProperty>(static_cast<int>(AnimatedProperty::ColorR) + channel),
                 AnimationCurve(std::move(k)));
    }
    return *this;
}

AnimationClip& AnimationClip::SetActive(std::string path, const std::vector<ActiveKey>& keys) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    // 1 and 0 lie on either side of the 0.5 at which Animator::ApplyPose switches.
    for (auto& key : keys) k.push_back({key.time, key.active ? 1.0f : 0.0f, KeyInterpolation::Constant});
    return SetCurve(std::move(path), AnimatedProperty::Active, AnimationCurve(std::move(k)));
}

AnimationClip& AnimationClip::SetSprites(std::string path, std::vector<SpriteKey> keys) {
    // Stable, so of two keys at the same time the one later in the list is shown.
    std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    for (auto& t : _sprites) {
        if (t.path == path) {
            t.keys = std::move(keys);
            return *this;
        }
    }
    _sprites.push_back(SpriteTrack{std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // Goes after events of the same time, so on a forward pass these fire in the order they were
    // added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
    return *this;
}

float AnimationClip::SampleTime(double seconds) const {
    const double len = Length();
    if (len <= 0.0) return 0.0f;
    seconds = std::max(0.0, seconds);
    switch (_wrap) {
        case AnimationWrapMode::Loop:
            // The end itself reads as the start: with length 2, 2 s gives 0 and 5 s gives 1.
            return static_cast<float>(std::fmod(seconds, len));
        case AnimationWrapMode::PingPong: {
            // One round is there and back: with length 2, 3 s stays 3 after the fmod, lies past
            // the end and reads 4 - 3 = 1.
            const double t = std::fmod(seconds, 2.0 * len);
            return static_cast<float>(t > len ? 2.0 * len - t : t);
        }
        default:
            return static_cast<float>(std::min(seconds, len));
    }
}

}  // namespace Engine
