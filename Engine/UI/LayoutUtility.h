#pragma once

namespace Engine {

class ILayoutElement;
class RectTransform;

// Reads the combined layout sizes of an object (see ILayoutElement). Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    struct Sizes {
        float Min = 0.0f;
        float Preferred = 0.0f;  // never below Min
        float Flexible = 0.0f;
    };
    // All three in one pass over the object's elements.
    static Sizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    // The value of the highest-priority enabled element with an opinion (>= 0), ties taking the largest.
    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
    // An enabled layout element on the object asks to be left out of layout groups.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace Engine
