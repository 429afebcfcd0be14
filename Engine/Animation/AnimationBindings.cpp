/*
 * Keeps the process-wide lists of binders that connect animation values to component colours,
 * sprites and named floats. A Find call searches one list and hands back an index plus the
 * component it found, and the matching At call turns that index into the binder whose functions
 * then act on that component. Entries are appended or replaced in place but not removed, so an
 * index keeps pointing at the same slot. The lists have no lock of their own.
 */
#include "Engine/Animation/AnimationBindings.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

namespace Engine {

namespace {

// Position matters here: it is the index handed to callers and, for colours and sprites, also the
// priority.
struct Registry {
    std::vector<AnimationBindings::ColorBinder> colors;
    std::vector<AnimationBindings::SpriteBinder> sprites;
    std::vector<std::pair<std::string, AnimationBindings::FloatBinder>> floats;
};

// Returns the base pointer so it fits every binder's find. The get and set lambdas cast back down
// unchecked, so they must receive a component that their own binder found.
template <class T>
Component* First(GameObject& go) {
    return go.GetComponent<T>();
}

// The built-in binders go in on first use, so a static library without a reference to this file still has them.
Registry& Get() {
    static Registry r = [] {
        Registry reg;
        reg.colors.push_back({First<SpriteRenderer>,
                              [](Component& c) { return static_cast<SpriteRenderer&>(c).Color(); },
                              [](Component& c, const Color& v) { static_cast<SpriteRenderer&>(c).SetColor(v); }});
        reg.colors.push_back({First<Graphic>, [](Component& c) { return static_cast<Graphic&>(c).Color(); },
                              [](Component& c, const Color& v) { static_cast<Graphic&>(c).SetColor(v); }});
        reg.sprites.push_back({First<SpriteRenderer>, [](Component& c, const std::shared_ptr<Sprite>& s) {
                                   static_cast<SpriteRenderer&>(c).SetSprite(s);
                               }});
        reg.sprites.push_back({First<Image>, [](Component& c, const std::shared_ptr<Sprite>& s) {
                                   static_cast<Image&>(c).SetSprite(s);
                               }});
        reg.floats.push_back({"CanvasGroup.Alpha",
                              {First<CanvasGroup>, [](Component& c) { return static_cast<CanvasGroup&>(c).Alpha(); },
                               [](Component& c, float v) { static_cast<CanvasGroup&>(c).SetAlpha(v); }}});
        reg.floats.push_back({"Image.FillAmount",
                              {First<Image>, [](Component& c) { return static_cast<Image&>(c).FillAmount(); },
                               [](Component& c, float v) { static_cast<Image&>(c).SetFillAmount(v); }}});
        // Alpha is written by reading the current colour and storing it back through WithAlpha. A
        // colour binder on the same component writes the whole colour, so the later of the two
        // writes decides the alpha.
        reg.floats.push_back(
            {"SpriteRenderer.Alpha",
             {First<SpriteRenderer>, [](Component& c) { return static_cast<SpriteRenderer&>(c).Color().a; },
              [](Component& c, float v) {
                  auto& sprite = static_cast<SpriteRenderer&>(c);
                  sprite.SetColor(sprite.Color().WithAlpha(v));
              }}});
        reg.floats.push_back({"Graphic.Alpha",
                              {First<Graphic>, [](Component& c) { return static_cast<Graphic&>(c).Color().a; },
                               [](Component& c, float v) {
                                   auto& g = static_cast<Graphic&>(c);
                                   g.SetColor(g.Color().WithAlpha(v));
                               }}});
        return reg;
    }();
    return r;
}

}  // namespace

// Get() has already put the built-ins in, so a binder added here is reached only on objects where
// no earlier one finds a component.
void AnimationBindings::AddColor(ColorBinder binder) {
    Get().colors.push_back(std::move(binder));
}

void AnimationBindings::AddSprite(SpriteBinder binder) {
    Get().sprites.push_back(std::move(binder));
}

void AnimationBindings::AddFloat(std::string property, FloatBinder binder) {
    for (auto& [name, b] : Get().floats) {
        if (name == property) {
            // Overwriting in place keeps the slot, so an index found earlier now leads to the new
            // binder.
            b = std::move(binder);
            return;
        }
    }
    Get().floats.emplace_back(std::move(property), std::move(binder));
}

int AnimationBindings::FindColor(GameObject& go, Component*& component) {
    auto& list = Get().colors;
    for (size_t i = 0; i < list.size(); ++i) {
        // The assignment inside the condition also leaves component null when the last binder
        // fails.
        if ((component = list[i].find(go))) return static_cast<int>(i);
    }
    return -1;
}

int AnimationBindings::FindSprite(GameObject& go, Component*& component) {
    auto& list = Get().sprites;
    for (size_t i = 0; i < list.size(); ++i) {
        if ((component = list[i].find(go))) return static_cast<int>(i);
    }
    return -1;
}

int AnimationBindings::FindFloat(std::string_view property, GameObject& go, Component*& component) {
    // An unknown name calls no find at all, so null has to be set up front.
    component = nullptr;
    auto& list = Get().floats;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].first != property) continue;
        component = list[i].second.find(go);
        // AddFloat keeps names unique, so a later entry cannot match and the search ends here even
        // without a component.
        return component ? static_cast<int>(i) : -1;
    }
    return -1;
}

// The index must come from FindColor and not be -1, as nothing checks it. A later AddColor can
// reallocate the list and invalidate the reference.
const AnimationBindings::ColorBinder& AnimationBindings::ColorAt(int index) {
    return Get().colors[static_cast<size_t>(index)];
}

const AnimationBindings::SpriteBinder& AnimationBindings::SpriteAt(int index) {
    return Get().sprites[static_cast<size_t>(index)];
}

const AnimationBindings::FloatBinder& AnimationBindings::FloatAt(int index) {
    return Get().floats[static_cast<size_t>(index)].second;
}

}  // namespace Engine
