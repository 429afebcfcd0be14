/*
 * Holds one fixed record per catalogue, built on first use and shared by reference from then on,
 * so callers may keep references and pointers to it.
 */
#include "HotUpdate/Main/Catalogue/CatalogueInfo.h"

// Built from the scene name, not the short view name: the strabismus record gives
// "HotUpdate/Enlightenment/Main/StrabismusSystem.scene".
std::string CatalogueInfo::ScenePath() const {
    return "HotUpdate/Enlightenment/Main/" + SceneName + ".scene";
}

const CatalogueInfo& CatalogueInfo::Amblyopiatrics() {
    static const CatalogueInfo info{"Amblyopiatrics", "Amblyopiatrics", 1, "弱视训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::Strabismus() {
    // The view child keeps the short name; returning from a training needs the scene name.
    static const CatalogueInfo info{"StrabismusSystem", "Strabismus", 2, "斜视训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::VisualFunction() {
    static const CatalogueInfo info{"VisualFunction", "VisualFunction", 3, "视功能训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::Astigmatism() {
    static const CatalogueInfo info{"Astigmatism", "Astigmatism", 4, "散光训练"};
    return info;
}

const CatalogueInfo& CatalogueInfo::PreventMyopia() {
    static const CatalogueInfo info{"PreventMyopia", "PreventMyopia", 5, "近视防控"};
    return info;
}

// Calling the accessors here builds any record not yet made, so the list does not depend on static
// initialisation order.
const std::vector<const CatalogueInfo*>& CatalogueInfo::All() {
    static const std::vector<const CatalogueInfo*> all = {&Amblyopiatrics(), &Strabismus(), &VisualFunction(),
                                                          &Astigmatism(), &PreventMyopia()};
    return all;
}
