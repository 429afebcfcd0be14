/*
 * Keeps a line of text that obeys the content type and character limit. Assigned text, typed text
 * and changes of type or limit all go through Set, which filters, stores, refreshes the label and
 * may raise OnValueChanged. A left click focuses the field, OnUpdateSelected applies input while
 * it is focused, and DeactivateInputField ends the edit on submit, Escape, deselection or
 * disabling.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Utf8.h"

#include <string_view>

namespace Engine {
namespace {
bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";
}  // namespace

// Judges ch only against the text before it, so text must be checked character by character in
// order. Unfinished entries such as "-" or "a@" pass, so accepted text need not parse as a number
// or be a complete address.
bool InputField::IsValidChar(InputField::ContentType type, const std::string& text, char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return false;  // single line: no control characters
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (IsDigit(ch)) return true;
            return ch == U'-' && text.empty();
        case ContentType::DecimalNumber:
            if (IsDigit(ch)) return true;
            if (ch == U'-') return text.empty();
            return ch == U'.' && text.find('.') == std::string::npos;
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsAsciiLetter(ch);
        case ContentType::EmailAddress:
            if (IsDigit(ch) || IsAsciiLetter(ch)) return true;
            if (ch == U'@') return text.find('@') == std::string::npos;
            // A dot can't come first or follow another dot: "a..b" filters to "a.b".
            if (ch == U'.') return !text.empty() && text.back() != '.';
            return kEmailSpecials.find(ch) != std::u32string_view::npos;
    }
    return false;
}

std::string InputField::Filter(const std::string& text) const {
    std::string out;
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t ch = Utf8::Next(text, pos);
        if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit)) break;
        // Rejected characters don't use up the limit: "12-3.4" as an IntegerNumber with limit 3
        // becomes "123".
        if (!IsValidChar(_contentType, out, ch)) continue;
        Utf8::Append(out, ch);
        ++count;
    }
    return out;
}

void InputField::Set(std::string text, bool notify) {
    std::string next = Filter(text);
    if (next == _text) {
        // Refreshes even when the text is unchanged, since the input may have been altered by the
        // filter or the label may be stale.
        UpdateLabel();
        return;
    }
    _text = std::move(next);
    UpdateLabel();
    // Raised last, so listeners find the new text already stored and shown.
    if (notify) OnValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::SetContentType(InputField::ContentType type) {
    if (type == _contentType) return;
    // Must be stored before Set, because Filter reads it: switching from Standard to IntegerNumber
    // turns "a1b2" into "12".
    _contentType = type;
    // Switching between masked and plain display must not lose the text: only the filter re-applies.
    Set(_text, true);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0) limit = 0;
    if (limit == _characterLimit) return;
    _characterLimit = limit;
    Set(_text, true);
}

void InputField::SetTextComponent(Engine::Text* text) {
    _textComponent = text;
    if (text) text->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

std::string InputField::DisplayText() const {
    if (_contentType != ContentType::Password && _contentType != ContentType::Pin) return _text;
    // Counts code points, not bytes, so a two-byte letter shows as one mask character.
    return std::string(Utf8::Length(_text), AsteriskChar);
}

void InputField::UpdateLabel() {
    if (Engine::Text* t = _textComponent.Get()) t->SetText(DisplayText());
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsActive() || !IsInteractable() || ReadOnly) return;
    _focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // OnEndEdit isn't raised twice.
    _focused = false;
    OnEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    ActivateInputField();
}

// Applies the typed text to a copy and hands it to Set once, so several characters in one update
// raise at most one OnValueChanged.
void InputField::OnUpdateSelected(PointerEventData&) {
    if (!_focused) return;
    EventSystem* es = EventSystem::Current();
    std::string next = _text;
    if (es) {
        const std::string& typed = es->TextInput();
        size_t pos = 0;
        size_t count = Utf8::Length(next);
        bool submit = false;
        while (pos < typed.size()) {
            const char32_t ch = Utf8::Next(typed, pos);
            if (ch == U'\b') {
                // The count is unsigned and would wrap on empty text.
                if (!next.empty()) --count;
                Utf8::PopBack(next);
                continue;
            }
            if (ch == U'\n' || ch == U'\r') {
                submit = true;
                break;
            }
            // Skips rather than stops, so later backspaces and line ends still count. With limit 3
            // and "abc", typing d, backspace, e leaves "abe".
            if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit)) continue;
            if (!IsValidChar(_contentType, next, ch)) continue;
            Utf8::Append(next, ch);
            ++count;
        }
        if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(next);
        Set(std::move(next), true);
        if (submit) {
            DeactivateInputField();
            return;
        }
    }
    // Escape doesn't roll back: OnEndEdit receives the text as edited so far.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::OnDeselect(PointerEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // Points the clone at its own label and placeholder where they were cloned along; otherwise it
    // would keep writing to the source's.
    _textComponent = map.Remap(_textComponent);
    _placeholder = map.Remap(_placeholder);
}

}  // namespace Engine
