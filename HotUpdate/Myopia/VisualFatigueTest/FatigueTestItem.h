#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Myopia/VisualFatigueTest/FatigueTestConfig.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

// One line of the record list, and the card it opens.
class FatigueTestItem : public Engine::Component {
public:
    FatigueTestConfig::SaveRivozoCasePlugin _config;
    Engine::Handle<Engine::Text> CreateTimeStrText, IsRGlassesText, IsLGlassesText, RightEyeText, LeftEyeText;
    // The line's details button and the card it opens (outside the line, shared by all lines).
    Engine::Handle<Engine::Button> ButDetails;
    Engine::Handle<Engine::GameObject> Details;

    void OnCloned(const Engine::CloneMap& map) override;
    // The details button opens this line's record: a copied line's button would still call its template.
    void BindDetails();
    void InitItem(const FatigueTestConfig::SaveRivozoCasePlugin& config);
    // Shows the card `go` (or the overlay holding it) with the record's texts; its good and bad marks stay as they
    // are.
    void ButtonShowDetails(Engine::GameObject* go) const;
};
