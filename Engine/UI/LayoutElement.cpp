/*
 * Stores layout sizes, a priority and an ignore flag for one object, and asks LayoutRebuilder for
 * a rebuild whenever one of them really changes. Enabling, disabling and reparenting ask too,
 * since each can alter what the surrounding layout has to count. Without a rect transform the
 * request is dropped.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

void LayoutElement::SetDirty() {
    if (RectTransform* rt = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Values are stored unclamped, because a negative size is meaningful: it tells the layout that
// this element has no opinion.
void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignore == _ignoreLayout) return;
    _ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::SetMinWidth(float v) {
    Set(_minWidth, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(_minHeight, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(_preferredWidth, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(_preferredHeight, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(_flexibleWidth, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(_flexibleHeight, v);
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (priority == _priority) return;
    _priority = priority;
    SetDirty();
}

void LayoutElement::OnEnable() {
    SetDirty();
}
void LayoutElement::OnDisable() {
    SetDirty();
}
void LayoutElement::OnTransformParentChanged() {
    SetDirty();
}

}  // namespace Engine
