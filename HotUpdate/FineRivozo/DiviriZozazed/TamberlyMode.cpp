/*
 * Builds, from one word each, the scene names and storage keys of three modes and picks a mode by
 * the scene's name; two further substring tests classify the scene.
 */
#include "HotUpdate/FineRivozo/DiviriZozazed/TamberlyMode.h"

#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeSceneChoice.h"

namespace Tamberly {
namespace {

TamberlyMode Make(const std::string& word) {
    // The values follow the field order of the struct: "Tamberly" gives the menu "TamberlyMenu"
    // and the best-score key "TamberlyBestScore".
    return {word, word + "Menu", word + "Game", word + "Music", word + "BestScore", word + "LastScore"};
}

}  // namespace

const TamberlyMode& TamberlyMode::Of(std::string_view sceneName) {
    static const ArcadeSceneChoice<TamberlyMode> modes(
        {{ArcadeNameTest::Contains, "Tamberly", Make("Tamberly")},
         {ArcadeNameTest::Contains, "DiviriZozazed", Make("DiviriZozazed")}},
        Make("VorovaRedur"));
    return modes.Pick(sceneName);
}

bool TamberlyMode::IsSplitScreen(std::string_view sceneName) {
    return sceneName.find("VR") != std::string_view::npos;
}

bool TamberlyMode::PaintsPlayer(std::string_view sceneName) {
    return sceneName.find("VorovaRedur") != std::string_view::npos && !IsSplitScreen(sceneName);
}

}  // namespace Tamberly
