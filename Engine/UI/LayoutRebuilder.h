#pragma once

namespace Engine {

class RectTransform;

// Runs layout: controllers size and place rects from the sizes their elements report, horizontal axis first
// (elements computed bottom-up, then controllers top-down), then the vertical axis. Changes mark the layout
// root (the top of an unbroken chain of layout groups above the changed rect) dirty; the UI frame update
// rebuilds each dirty root once, before the pointer events. Marks made while a rebuild runs are ignored: the
// rebuild is what changed those rects.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays `rect` (as a root) and everything below it out now.
    static void ForceRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* rect) { ForceRebuild(rect); }
    // Rebuilds every dirty root, including groups whose children were activated or deactivated.
    static void RebuildDirty();
    static bool IsRebuilding();
    static bool HasPendingRebuilds();
};

}  // namespace Engine
