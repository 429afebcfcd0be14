#pragma once

#include <string>
#include <string_view>

namespace Tamberly {

// What the scene's name makes of the maze runner: the mode's scenes and stored keys, tested in order on the name
// ("Tamberly", "DiviriZozazed", anything else being VorovaRedur), and whether it is a split-screen scene ("VR").
struct TamberlyMode {
    std::string Word;
    std::string Menu;
    std::string Game;
    std::string MusicKey;
    std::string BestKey;
    std::string LastKey;

    static const TamberlyMode& Of(std::string_view sceneName);
    static bool IsSplitScreen(std::string_view sceneName);
    // The one player paint: VorovaRedur scenes outside the split screen.
    static bool PaintsPlayer(std::string_view sceneName);
};

}  // namespace Tamberly
