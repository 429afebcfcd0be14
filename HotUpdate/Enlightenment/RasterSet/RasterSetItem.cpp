/*
 * Fills one name slot and handles its pick. The pick stores the text the slot shows at that
 * moment, not its index, so the label must already hold the raster's name.
 */
#include "HotUpdate/Enlightenment/RasterSet/RasterSetItem.h"

#include "Engine/Platform/Prefs.h"
#include "Scripts/Tools/OtherTool.h"

void RasterSetItem::InitItem(int index, const std::string& name) {
    _index = index;
    if (Engine::Toggle* select = ToggleSelect.Get()) select->SetIsOn(false);
    if (Engine::Text* text = TextName.Get()) text->SetText(name);
}

void RasterSetItem::ButOnClick() {
    if (Engine::Toggle* select = ToggleSelect.Get()) select->SetIsOn(true);
    OtherTool::TipWarning(ChosenTip);
    if (Engine::Text* text = TextName.Get()) Engine::Prefs::SetString(RasterKey, text->GetText());
}
