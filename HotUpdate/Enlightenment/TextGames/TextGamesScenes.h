#pragma once

// The scenes of the two reading games, both in the "TextGames" package.
struct TextGamesScenes {
    static constexpr const char* kTextLine = "TextLine";
    static constexpr const char* kTextSelect = "TextSelect";
};

// Registers each scene with its own builder.
void RegisterTextGamesScenes();
