#pragma once

#include "Engine/Core/Component.h"

namespace Corvath {

// One row of the skin list. Its children, in order: 0 the skin's picture, 1 the unlock button (its text shows the
// price), 2 the mark of the selected skin, 3 the mark of an unselected one, 4 the select button. The row binds its
// own two buttons when it is created, so every copy of the row template answers for its own skin.
class BallEvasionPlayerSelectListItem : public Engine::Component {
public:
    static constexpr int kIconChild = 0;
    static constexpr int kUnlockChild = 1;
    static constexpr int kSelectedMarkChild = 2;
    static constexpr int kUnselectedMarkChild = 3;
    static constexpr int kSelectChild = 4;

    void Awake() override;

    // Shows skin `index`: its picture, its price, and the unlock or the select button.
    void Setup(int index);
    // Buys the skin when enough coins are owned; nothing otherwise.
    void UnlockClicked();
    // Makes the skin the ball and marks the unlocked rows.
    void SelectClicked();

    int Index() const { return _index; }

private:
    int _index = 0;
};

}  // namespace Corvath
