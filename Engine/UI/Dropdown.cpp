/*
 * Keeps an index into the options, mirrors it in the caption, and builds the popup from new
 * objects each time it opens. Show creates the blocker and the list, whose buttons call back to
 * Hide or SelectItem. The list handle being alive is what counts as open, so Hide has to reset the
 * handles as well as destroy the objects. Only SetValue raises OnValueChanged; replacing or
 * clearing the options can move the index silently.
 */
#include "Engine/UI/Dropdown.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr int kListSortingOrder = 30000;

void Close(const Handle<GameObject>& h) {
    if (GameObject* go = h.Get()) {
        // Hidden at once, so the same frame's raycasts no longer see it; gone at the end of the frame.
        go->SetActive(false);
        Destroy(go);
    }
}
}  // namespace

int Dropdown::Clamp(int value) const {
    // std::clamp needs its upper bound not to be below the lower one, so an empty list is answered
    // first. With three options, 7 becomes 2 and -1 becomes 0.
    if (_options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::Set(int value, bool notify) {
    const int next = Clamp(value);
    // Compared after clamping: with three options and value 2, asking for 9 gives 2 again and
    // raises no event.
    const bool changed = next != _value;
    _value = next;
    // The caption is updated before the event, so listeners find both the value and the caption
    // already changed.
    RefreshShownValue();
    if (notify && changed) OnValueChanged.Invoke(_value);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // The new list may be shorter: value 4 of five options becomes 1 when only two replace them.
    _value = Clamp(_value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) _options.push_back({t, nullptr});
    // Appending can't push the index out of range, but the caption must be redone because option 0
    // becomes the shown one if the list was empty.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Engine::Text* text) {
    _captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Engine::Image* image) {
    _captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* option =
        _options.empty() ? nullptr
                         : &_options[static_cast<size_t>(std::clamp(_value, 0, static_cast<int>(_options.size()) - 1))];
    if (Engine::Text* t = _captionText.Get()) t->SetText(option ? option->Text : std::string());
    if (Engine::Image* img = _captionImage.Get()) {
        img->SetSprite(option ? option->Image : nullptr);
        img->SetEnabled(option && option->Image);
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActive() || !IsInteractable()) return;
    RectTransform* self = GetRectTransform();
    Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    if (!self || !canvas) return;
    Engine::Canvas* root = canvas->RootCanvas();
    // The click callbacks hold this handle rather than the raw pointer, and do nothing if the
    // dropdown is gone by the time they run.
    const Handle<Dropdown> me(this);

    GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->GetTransform());
    static_cast<RectTransform*>(blocker->GetTransform())->Stretch();
    auto* blockerCanvas = blocker->AddComponent<Engine::Canvas>();
    blockerCanvas->OverrideSorting = true;
    // One below the list, so the blocker covers the rest of the UI while taps on the items still
    // reach them.
    blockerCanvas->SortingOrder = kListSortingOrder - 1;
    // The transparent image is there to be hit by raycasts, not to be seen.
    blocker->AddComponent<Engine::Image>()->SetColor(Color::clear);
    blocker->AddComponent<Button>()->OnClick.Add([me] {
        if (Dropdown* d = me.Get()) d->Hide();
    });
    _blocker = blocker;

    const float itemHeight = ItemHeight > 0.0f ? ItemHeight : self->Rect().height;
    const int fontSize = ItemFontSize > 0 ? ItemFontSize : (_captionText.Alive() ? _captionText.Get()->FontSize() : 14);
    const int n = static_cast<int>(_options.size());

    GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", self);
    auto* listRect = static_cast<RectTransform*>(list->GetTransform());
    // Anchored to the dropdown's bottom edge with the pivot at its own top, the list hangs
    // downwards. The zero width delta keeps it as wide as the dropdown, and four items of height
    // 30 make it 120 high.
    listRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    listRect->SetPivot({0.5f, 1.0f});
    listRect->SetSizeDelta({0.0f, itemHeight * static_cast<float>(n)});
    listRect->SetAnchoredPosition(Vector2::zero);
    auto* listCanvas = list->AddComponent<Engine::Canvas>();
    listCanvas->OverrideSorting = true;
    listCanvas->SortingOrder = kListSortingOrder;
    auto* listImage = list->AddComponent<Engine::Image>();
    listImage->SetSprite(ListSprite);
    listImage->SetColor(ListColor);
    _list = list;

    for (int i = 0; i < n; ++i) {
        GameObject* item = GameObject::CreateWith<RectTransform>("Item " + std::to_string(i), listRect);
        auto* itemRect = static_cast<RectTransform*>(item->GetTransform());
        itemRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemRect->SetPivot({0.5f, 1.0f});
        itemRect->SetSizeDelta({0.0f, itemHeight});
        // Items step down from the list's top edge: at height 30, item 2 sits at -60.
        itemRect->SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
        auto* background = item->AddComponent<Engine::Image>();
        background->SetSprite(ItemSprite);
        background->SetColor(ItemColor);
        auto* button = item->AddComponent<Button>();
        button->OnClick.Add([me, i] {
            if (Dropdown* d = me.Get()) d->SelectItem(i);
        });

        GameObject* label = GameObject::CreateWith<RectTransform>("Item Label", itemRect);
        auto* labelRect = static_cast<RectTransform*>(label->GetTransform());
        labelRect->Stretch();
        labelRect->SetOffsetMin({10.0f, 0.0f});
        labelRect->SetOffsetMax({-10.0f, 0.0f});
        auto* text = label->AddComponent<Engine::Text>();
        text->SetText(_options[static_cast<size_t>(i)].Text);
        text->SetFontSize(fontSize);
        text->SetColor(ItemTextColor);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // With the label and icon out of raycasts, a tap lands on the item's background image.
        text->RaycastTarget = false;

        if (_options[static_cast<size_t>(i)].Image) {
            GameObject* icon = GameObject::CreateWith<RectTransform>("Item Image", itemRect);
            auto* iconRect = static_cast<RectTransform*>(icon->GetTransform());
            iconRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
            iconRect->SetSizeDelta({itemHeight * 0.8f, itemHeight * 0.8f});
            iconRect->SetAnchoredPosition({-itemHeight * 0.5f, 0.0f});
            auto* img = icon->AddComponent<Engine::Image>();
            img->SetSprite(_options[static_cast<size_t>(i)].Image);
            img->RaycastTarget = false;
        }
        // The current choice stands out because its button uses the selected tint as its normal
        // colour.
        if (i == _value)
            button->SetColors([&] {
                ColorBlock c = button->Colors();
                c.NormalColor = c.SelectedColor;
                return c;
            }());
    }
}

// Can be called while closed, since Close skips a handle with no living object. The resets make
// IsExpanded false at once, although the objects last until the end of the frame.
void Dropdown::Hide() {
    Close(_list);
    Close(_blocker);
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::SelectItem(int index) {
    // Closed first, so OnValueChanged listeners run with the dropdown already collapsed.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    // The blocker lives under the root canvas, not under this object, so it would stay up and
    // swallow taps if the dropdown were disabled without this.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    _captionText = map.Remap(_captionText);
    _captionImage = map.Remap(_captionImage);
    // A copy starts closed; the list and blocker belong to the original.
    _list.Reset();
    _blocker.Reset();
}

}  // namespace Engine
