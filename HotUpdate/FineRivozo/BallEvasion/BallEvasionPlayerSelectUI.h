#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

#include <vector>

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Corvath {

class BallEvasionPlayerSelectListItem;

// The skin list: one row per skin, made from `itemTemplate` under `listContent` the first time the list shows and
// set up again every time it shows; the coins owned above it.
class BallEvasionPlayerSelectUI : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> itemTemplate;
    Engine::Handle<Engine::GameObject> listContent;
    Engine::Handle<Engine::Text> coinText;

    void OnEnable() override;
    void Update() override;

    const std::vector<Engine::Handle<BallEvasionPlayerSelectListItem>>& Rows() const { return _rows; }

private:
    std::vector<Engine::Handle<BallEvasionPlayerSelectListItem>> _rows;
    bool _rowsMade = false;
};

}  // namespace Corvath
