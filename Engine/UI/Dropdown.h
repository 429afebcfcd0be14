#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class Text;

// A choice among options. Value is kept within the options (0 when there are none) and the caption shows the
// chosen option; OnValueChanged fires only on a real change. A tap opens the list: a "Dropdown List" child hung
// below the dropdown, drawn above everything (its own canvas sorting order 30000), one "Item i" button per option
// with an "Item Label" text; a full-screen "Blocker" under the root canvas closes it on a tap outside. Tapping an
// item chooses it and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string Text;
        std::shared_ptr<Engine::Sprite> Image;
    };

    Event<int> OnValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    Engine::Text* CaptionText() const { return _captionText.Get(); }
    void SetCaptionText(Engine::Text* text);
    Engine::Image* CaptionImage() const { return _captionImage.Get(); }
    void SetCaptionImage(Engine::Image* image);
    void RefreshShownValue();

    // The list's look. Item height 0 means the dropdown's own height; font size 0 the caption's.
    float ItemHeight = 0.0f;
    int ItemFontSize = 0;
    Color ItemTextColor = Color::black;
    Color ItemColor = Color::white;
    Color ListColor = Color::white;
    std::shared_ptr<Engine::Sprite> ItemSprite;
    std::shared_ptr<Engine::Sprite> ListSprite;

    void Show();
    void Hide();
    bool IsExpanded() const { return _list.Alive(); }
    GameObject* List() const { return _list.Get(); }

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(int value, bool notify);
    int Clamp(int value) const;
    void SelectItem(int index);

    std::vector<OptionData> _options;
    int _value = 0;
    Handle<Engine::Text> _captionText;
    Handle<Engine::Image> _captionImage;
    Handle<GameObject> _list;
    Handle<GameObject> _blocker;
};

}  // namespace Engine
