/*
 * Merges the sizes reported by the enabled layout elements on one object into a single min,
 * preferred and flexible value. Each element's value is offered to a Pick together with the
 * element's priority, and the Pick keeps the winner. Min, preferred and flexible are decided
 * separately, so they may come from different elements.
 */
#include "Engine/UI/LayoutUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"

#include <algorithm>
#include <climits>

namespace Engine {
namespace {
// Highest priority with an opinion wins; ties take the largest value.
struct Pick {
    float value;
    int priority = INT_MIN;
    // Negative values mean no opinion and are skipped, even at a high priority. Offers of 50 and
    // 80 at priority 0 leave 80; a later 30 at priority 1 replaces it, while -1 at priority 1
    // would not.
    void Offer(float v, int p) {
        if (v < 0.0f) return;
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
};
}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
    // A null rect yields 0; defaultValue is for an object on which no element has an opinion.
    if (!rect) return 0.0f;
    Pick pick{defaultValue};
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        ILayoutElement* e = b.AsLayoutElement();
        if (e && b.IsActiveAndEnabled()) pick.Offer(property(*e), e->LayoutPriority());
    });
    return pick.value;
}

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    Sizes out;
    if (!rect) return out;
    Pick min{0.0f};
    Pick preferred{0.0f};
    Pick flexible{0.0f};
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        ILayoutElement* e = b.AsLayoutElement();
        if (!e || !b.IsActiveAndEnabled()) return;
        const int p = e->LayoutPriority();
        if (axis == 0) {
            min.Offer(e->MinWidth(), p);
            preferred.Offer(e->PreferredWidth(), p);
            flexible.Offer(e->FlexibleWidth(), p);
        } else {
            min.Offer(e->MinHeight(), p);
            preferred.Offer(e->PreferredHeight(), p);
            flexible.Offer(e->FlexibleHeight(), p);
        }
    });
    out.Min = min.value;
    // The two winners are independent, so preferred may come out lower: min 120 with preferred 100
    // is reported as 120.
    out.Preferred = std::max(min.value, preferred.value);
    out.Flexible = flexible.value;
    return out;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).Min;
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).Preferred;
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).Flexible;
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // Null counts as ignored, so callers can skip it like any other excluded child.
    if (!rect) return true;
    bool ignore = false;
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        // The role test has to precede the static_cast, since the cast itself does not check the
        // type.
        if (b.HasRole(UIBehaviour::kLayoutElement) && b.IsActiveAndEnabled() &&
            static_cast<LayoutElement&>(b).IgnoreLayout()) {
            ignore = true;
        }
    });
    return ignore;
}

}  // namespace Engine
