/*
 * Holds the fixed data of the five catalogues as function-local statics. Each entry is built on
 * the first call, thread-safely, and then stays at one address, so the cards and controllers can
 * keep a plain pointer to it.
 */
#include "HotUpdate/Enlightenment/Catalogue/CatalogueInfo.h"

#include "HotUpdate/Enlightenment/Catalogue/CatalogueScenes.h"

const CatalogueInfo& CatalogueInfo::Amblyopiatrics() {
    static const CatalogueInfo info{CatalogueScenes::kAmblyopiatrics, "Amblyopiatrics", 1, "弱视训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::Strabismus() {
    // The view child keeps the short name; returning from a training needs the scene name.
    static const CatalogueInfo info{CatalogueScenes::kStrabismusSystem, "Strabismus", 2, "斜视训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::VisualFunction() {
    static const CatalogueInfo info{CatalogueScenes::kVisualFunction, "VisualFunction", 3, "视功能训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::Astigmatism() {
    static const CatalogueInfo info{CatalogueScenes::kAstigmatism, "Astigmatism", 4, "散光训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::PreventMyopia() {
    static const CatalogueInfo info{CatalogueScenes::kPreventMyopia, "PreventMyopia", 5, "近视防控"};
    return info;
}

const std::vector<const CatalogueInfo*>& CatalogueInfo::All() {
    // Calling the accessors builds any entry that does not exist yet. An entry's index is its Type
    // minus one, so index 2 is VisualFunction with Type 3.
    static const std::vector<const CatalogueInfo*> all = {&Amblyopiatrics(), &Strabismus(), &VisualFunction(),
                                                          &Astigmatism(), &PreventMyopia()};
    return all;
}
