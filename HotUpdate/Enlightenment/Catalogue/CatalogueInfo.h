#pragma once

#include <string>
#include <vector>

// What tells the five course catalogues apart; everything else they share.
struct CatalogueInfo {
    // The scene (and package) the home page enters, and where a quit training returns to.
    std::string SceneName;
    // The child object of the controller's object that carries the view.
    std::string ViewName;
    // The catalogue number the backend's course list is asked for.
    int Type = 0;
    // The screen's title; also the scene table's display name, so it holds no ",".
    std::string Title;

    static const CatalogueInfo& Amblyopiatrics();
    static const CatalogueInfo& Strabismus();
    static const CatalogueInfo& VisualFunction();
    static const CatalogueInfo& Astigmatism();
    static const CatalogueInfo& PreventMyopia();
    // The five, in the order of their request type.
    static const std::vector<const CatalogueInfo*>& All();
};
