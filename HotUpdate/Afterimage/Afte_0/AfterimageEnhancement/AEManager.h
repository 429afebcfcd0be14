#pragma once

#include "Engine/Core/Handle.h"
#include "HotUpdate/Afterimage/Afte_0/AfterimageCommon/FlashTraining.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

// The afterimage enhancement training: one picture per light phase, slot after slot of a built-in picture group,
// group after group; the group to show next is carried over to the next run, also after the app is closed.
class AEManager : public FlashTraining {
public:
    static constexpr const char* kRoundKey = "AERound";

    struct SkinGroup {
        // One per slot of Imgs.
        std::vector<std::shared_ptr<Engine::Sprite>> Sprites;
    };

    // The picture slots; one shows at a time.
    std::vector<Engine::Handle<Engine::Image>> Imgs;
    std::vector<SkinGroup> Skins;
    int Round = 0;
    int Number = 0;

    void Start() override;
    // The start button.
    void StartGame();

protected:
    void ShowLight() override;
};
