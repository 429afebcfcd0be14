#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Sprite;

// How clips reach properties that are not the transform's: which component on an object carries "the colour",
// "the sprite" or a named float, and how to read and write it. The animator asks each binder in turn when it
// binds a track (first binder whose find returns a component wins) and keeps the component, so nothing is
// looked up per frame. Built in: colour of a SpriteRenderer, else of a UI Graphic (Image, Text); sprite of a
// SpriteRenderer, else of a UI Image; floats "CanvasGroup.Alpha", "Image.FillAmount", "SpriteRenderer.Alpha",
// "Graphic.Alpha". Register more at start-up (main thread).
class AnimationBindings {
public:
    struct ColorBinder {
        std::function<Component*(GameObject&)> find;
        std::function<Color(Component&)> get;
        std::function<void(Component&, const Color&)> set;
    };
    struct SpriteBinder {
        std::function<Component*(GameObject&)> find;
        std::function<void(Component&, const std::shared_ptr<Sprite>&)> set;
    };
    struct FloatBinder {
        std::function<Component*(GameObject&)> find;
        std::function<float(Component&)> get;
        std::function<void(Component&, float)> set;
    };

    static void AddColor(ColorBinder binder);
    static void AddSprite(SpriteBinder binder);
    // Replaces a binder of the same property name.
    static void AddFloat(std::string property, FloatBinder binder);

    // Typed helpers: the binder finds the first T on the object.
    template <class T>
    static void AddColor(std::function<Color(T&)> get, std::function<void(T&, const Color&)> set) {
        AddColor(ColorBinder{[](GameObject& go) -> Component* { return go.GetComponent<T>(); },
                             [get](Component& c) { return get(static_cast<T&>(c)); },
                             [set](Component& c, const Color& v) { set(static_cast<T&>(c), v); }});
    }
    template <class T>
    static void AddFloat(std::string property, std::function<float(T&)> get, std::function<void(T&, float)> set) {
        AddFloat(std::move(property), FloatBinder{[](GameObject& go) -> Component* { return go.GetComponent<T>(); },
                                                  [get](Component& c) { return get(static_cast<T&>(c)); },
                                                  [set](Component& c, float v) { set(static_cast<T&>(c), v); }});
    }

    // The binder and the component it found; -1 and nullptr when none fits.
    static int FindColor(GameObject& go, Component*& component);
    static int FindSprite(GameObject& go, Component*& component);
    static int FindFloat(std::string_view property, GameObject& go, Component*& component);

    static const ColorBinder& ColorAt(int index);
    static const SpriteBinder& SpriteAt(int index);
    static const FloatBinder& FloatAt(int index);
};

}  // namespace Engine
