#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Math/Color.h"
#include "Engine/UI/Toggle.h"

#include <string>

// The vision questionnaire: one answer toggle (with a child "Label") is chosen, its detail object under
// DropdownMgr (named like the toggle, with a child "Label" showing the detail chosen) shows, and the submit
// button sends "answer,detail" to the backend.
class HomeCondition : public Engine::Component {
public:
    static inline const std::string SuccessTip = "感谢一路有你！\n视力情况提交成功!";
    static inline const Engine::Color ChosenLabelColor = Engine::Color::white;

    // The chosen answer; none until one is chosen.
    Engine::Handle<Engine::Toggle> Toggle;
    // Parent of the answers' detail objects.
    Engine::Handle<Engine::GameObject> DropdownMgr;

    // Bound to every answer toggle's change: a toggle that went on becomes the answer and shows its detail.
    void ToggleSet(Engine::Toggle* toggle);
    // Sends the answer; on success thanks the user and closes the panel. Without an answer it does nothing.
    void ButtonSubmit();

    // The answer as it would be sent ("" without an answer): the answer's label, then "," and the label of
    // every shown detail object, in child order.
    std::string Answer() const;
};
