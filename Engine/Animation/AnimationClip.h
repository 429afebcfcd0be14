#pragma once

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Core/Math/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Sprite;

// What a float track drives on its object. Transform values are local; the colour is the object's colour
// target (a sprite renderer or a UI graphic, see AnimationBindings); Active steps (on above 0.5); Float is a
// named property with a registered setter.
enum class AnimatedProperty : uint8_t {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Float,
};

// What happens past the clip's end: Once and ClampForever hold the last frame, Loop starts over, PingPong runs
// back and forth.
enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };

struct VectorKey {
    float time = 0.0f;
    Vector3 value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};
struct ColorKey {
    float time = 0.0f;
    Engine::Color value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};
struct ActiveKey {
    float time = 0.0f;
    bool active = true;
};
struct SpriteKey {
    float time = 0.0f;
    std::shared_ptr<Sprite> sprite;
};

// A keyframed animation. Tracks address an object by its path below the animator's object ("" is the object
// itself, "Body/Arm" a grandchild) plus a property. Build a clip before it plays; an animator binds tracks to
// objects when it first plays the clip (Animator::Rebind binds again).
class AnimationClip {
public:
    struct FloatTrack {
        std::string path;
        AnimatedProperty property;
        std::string propertyName;  // for AnimatedProperty::Float
        AnimationCurve curve;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;
    };

    // length 0: the time of the last key or event.
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0.0f,
                                                 AnimationWrapMode wrap = AnimationWrapMode::Once);

    const std::string& Name() const { return _name; }
    float Length() const;
    void SetLength(float seconds) { _length = seconds; }
    AnimationWrapMode Wrap() const { return _wrap; }
    void SetWrap(AnimationWrapMode wrap) { _wrap = wrap; }
    bool IsLooping() const { return _wrap == AnimationWrapMode::Loop || _wrap == AnimationWrapMode::PingPong; }

    // Each replaces an earlier track of the same path and property.
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    AnimationClip& SetFloatCurve(std::string path, std::string propertyName, AnimationCurve curve);
    AnimationClip& SetLocalPosition(std::string path, const std::vector<VectorKey>& keys);
    AnimationClip& SetLocalEuler(std::string path, const std::vector<VectorKey>& keys);
    AnimationClip& SetLocalScale(std::string path, const std::vector<VectorKey>& keys);
    AnimationClip& SetColor(std::string path, const std::vector<ColorKey>& keys);
    AnimationClip& SetActive(std::string path, const std::vector<ActiveKey>& keys);
    AnimationClip& SetSprites(std::string path, std::vector<SpriteKey> keys);
    AnimationClip& AddEvent(AnimationEvent event);

    const std::vector<FloatTrack>& FloatTracks() const { return _floats; }
    const std::vector<SpriteTrack>& SpriteTracks() const { return _sprites; }
    // In time order.
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Where in the clip a state that has played `seconds` stands, after wrapping.
    float SampleTime(double seconds) const;

    AnimationClip(std::string name, float length, AnimationWrapMode wrap);

private:
    AnimationClip& SetVector(std::string path, AnimatedProperty first, const std::vector<VectorKey>& keys);

    std::string _name;
    float _length = 0.0f;
    AnimationWrapMode _wrap = AnimationWrapMode::Once;
    std::vector<FloatTrack> _floats;
    std::vector<SpriteTrack> _sprites;
    std::vector<AnimationEvent> _events;
};

}  // namespace Engine
