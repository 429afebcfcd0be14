#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace Engine {

class Graphic;
class Text;

// A single-line text entry. A tap focuses it; while focused, text injected through EventSystem::InjectText is
// appended (filtered by the content type, cut at the character limit, counted in code points), Backspace removes
// the last character, and Return (or losing the selection by a tap elsewhere) ends the edit. Editing happens at
// the end of the text (no caret movement). Password and Pin display one AsteriskChar per character while Text()
// keeps the real text; the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, EmailAddress, Password, Pin };

    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;

    const std::string& Text() const { return _text; }
    // Filtered and limited like typed text; OnValueChanged when the result differs.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    InputField::ContentType GetContentType() const { return _contentType; }
    void SetContentType(InputField::ContentType type);
    // 0: no limit. Shortens the current text when needed.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    char AsteriskChar = '*';
    bool ReadOnly = false;

    Engine::Text* TextComponent() const { return _textComponent.Get(); }
    // The text that shows what was typed; rich text is turned off on it (typed '<' stays literal).
    void SetTextComponent(Engine::Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit (OnEndEdit) when focused.
    void DeactivateInputField();
    // What the text component shows.
    std::string DisplayText() const;
    // Whether `ch` may be appended to `text` under the content type.
    static bool IsValidChar(InputField::ContentType type, const std::string& text, char32_t ch);

    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(std::string text, bool notify);
    std::string Filter(const std::string& text) const;
    void UpdateLabel();

    std::string _text;
    InputField::ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Handle<Engine::Text> _textComponent;
    Handle<Graphic> _placeholder;
    bool _focused = false;
};

}  // namespace Engine
