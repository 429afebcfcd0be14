/*
 * Keeps a list of dirty layout roots and runs the layout passes over them. Marking climbs from the
 * changed rect to the topmost rect reached through enabled groups and stores that root once.
 * RebuildDirty first lets groups with changed children mark themselves, then takes the list and
 * rebuilds the live roots, outermost first. The passes share the rebuilding flag, which drops
 * marks caused by the layout's own edits.
 */
#include "Engine/UI/LayoutRebuilder.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/StaticReset.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/UiRegistry.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
// Roots are held by handle because a rect can be destroyed between the mark and the rebuild.
struct State {
    std::vector<Handle<RectTransform>> dirty;
    bool rebuilding = false;
};

State& S() {
    static State s;
    return s;
}

StaticResetEntry s_reset([] { S() = State{}; });

bool HasEnabledGroup(const RectTransform* rect) {
    bool found = false;
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        ILayoutController* lc = b.AsLayoutController();
        if (lc && lc->IsLayoutGroup() && b.IsActiveAndEnabled()) found = true;
    });
    return found;
}

bool HasEnabledController(const RectTransform* rect) {
    bool found = false;
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        if (b.AsLayoutController() && b.IsActiveAndEnabled()) found = true;
    });
    return found;
}

// Counts the transform itself: null gives 0, a root 1 and its child 2.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

// No per-node lists: a full rebuild visits every rect of the tree each time.
void Calculate(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) return;
    bool any = false;
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        if (b.AsLayoutElement() && b.IsActiveAndEnabled()) any = true;
    });
    if (!any) return;  // nothing here reports sizes; layouts deeper down are roots of their own
    // Children first: a parent's sizes are sums of its children's.
    for (Transform* child : rect->Children()) Calculate(RectTransform::FromTransform(child), horizontal);
    UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
        ILayoutElement* e = b.AsLayoutElement();
        if (!e || !b.IsActiveAndEnabled()) return;
        if (horizontal) {
            e->CalculateLayoutInputHorizontal();
        } else {
            e->CalculateLayoutInputVertical();
        }
    });
}

// Runs parent before child, so a child's controllers see the size their parent has just given it.
// A rect without an enabled controller ends the descent, and layouts below it need marks of their
// own.
void Control(RectTransform* rect, bool horizontal) {
    if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) return;
    bool any = false;
    // Self controllers size this rect before the groups place its children in it.
    for (const bool selfPass : {true, false}) {
        UIBehaviour::ForEach(rect->GetGameObject(), [&](UIBehaviour& b) {
            ILayoutController* lc = b.AsLayoutController();
            if (!lc || lc->IsSelfController() != selfPass || !b.IsActiveAndEnabled()) return;
            any = true;
            if (horizontal) {
                lc->SetLayoutHorizontal();
            } else {
                lc->SetLayoutVertical();
            }
        });
    }
    if (!any) return;
    for (Transform* child : rect->Children()) Control(RectTransform::FromTransform(child), horizontal);
}

void Rebuild(RectTransform* rect) {
    // The old value is put back at the end so that a ForceRebuild called from inside a rebuild
    // does not switch marking on again for the outer one.
    const bool was = S().rebuilding;
    S().rebuilding = true;
    Calculate(rect, true);
    Control(rect, true);
    // Heights are computed after the widths have been applied, so an element may derive its height
    // from its final width.
    Calculate(rect, false);
    Control(rect, false);
    S().rebuilding = was;
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || S().rebuilding || !rect->GetGameObject()) return;
    RectTransform* root = rect;
    // If C sits in group B, which sits in group A, a change in C marks A, because C's new size can
    // alter both. The first parent without an enabled group ends the climb.
    while (RectTransform* parent = root->ParentRectTransform()) {
        if (!HasEnabledGroup(parent)) break;
        root = parent;
    }
    // With no group above and no controller on the rect itself, there is nothing to lay out.
    if (root == rect && !HasEnabledController(rect)) return;
    auto& dirty = S().dirty;
    const Handle<RectTransform> h(root);
    if (std::find(dirty.begin(), dirty.end(), h) == dirty.end()) dirty.push_back(h);
}

void LayoutRebuilder::ForceRebuild(RectTransform* rect) {
    if (rect) Rebuild(rect);
}

void LayoutRebuilder::RebuildDirty() {
    // This must come before the list is taken, so that marks made here are handled in the same
    // call.
    for (LayoutGroup* g : UiRegistry::LayoutGroups()) {
        if (g->ChildrenChangedSinceLayout()) g->SetDirty();
    }
    std::vector<Handle<RectTransform>> roots = std::move(S().dirty);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    S().dirty.clear();
    std::vector<RectTransform*> live;
    for (const auto& h : roots) {
        RectTransform* rt = h.Get();
        if (rt && rt->GetGameObject()->ActiveInHierarchy()) live.push_back(rt);
    }
    // An outer root may resize rects that an inner root lays out, so shallow roots go first. The
    // stable sort keeps roots of equal depth in the order they were marked.
    std::stable_sort(live.begin(), live.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(a) < Depth(b); });
    for (RectTransform* rt : live) Rebuild(rt);
}

bool LayoutRebuilder::IsRebuilding() {
    return S().rebuilding;
}

bool LayoutRebuilder::HasPendingRebuilds() {
    return !S().dirty.empty();
}

}  // namespace Engine
