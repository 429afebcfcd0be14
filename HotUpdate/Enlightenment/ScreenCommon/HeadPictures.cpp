/*
 * Builds the list of head sprites for one scene: each slot takes the package's picture or, when
 * there is none, a small square of one colour, so the list has kCount entries and a stored index
 * keeps its meaning whatever the package holds.
 */
#include "HotUpdate/Enlightenment/ScreenCommon/HeadPictures.h"

#include "Engine/Core/Math/Color.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Scripts/Tools/UIUtility.h"
#include "Scripts/View/SceneKit/SceneArt.h"
#include "Scripts/View/UiKit.h"

#include <array>
#include <string>

namespace {

using UiKit::Rgb;

// Indexed by head number, so reordering these changes which colour stands in for a stored choice.
constexpr std::array<Engine::Color, HeadPictures::kCount> kStandInColors = {Rgb(0xFFC9A8), Rgb(0xA8D8FF), Rgb(0xC9E8B5),
                                                                            Rgb(0xE3C9FF)};

}  // namespace

std::vector<std::shared_ptr<Engine::Sprite>> HeadPictures::Load(const Engine::Scene& scene) {
    const SceneArt art(scene);
    std::vector<std::shared_ptr<Engine::Sprite>> heads;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "Head" + std::to_string(i);
        auto sprite = art.Ui(name);
        if (!sprite) {
            sprite = UtilityTool::UIUtility::TextureToSprite(
                Engine::Texture2D::Solid(8, 8, kStandInColors[static_cast<size_t>(i)], name));
        }
        heads.push_back(std::move(sprite));
    }
    return heads;
}
