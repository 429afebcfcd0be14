#pragma once

#include "Scripts/View/UiKit.h"

// The colours every screen and game draws its panels in, so a child meets the same ink, buttons and cards in every
// scene. World art keeps its own colours (the coloured modes paint over them); these are for the UI.
struct ScenePalette {
    ScenePalette() = delete;

    static constexpr Engine::Color Ink = UiKit::Rgb(0x3F5A7E);
    static constexpr Engine::Color MutedInk = UiKit::Rgb(0x8A97B3);
    // Light text over the dark grounds of the coloured modes.
    static constexpr Engine::Color LightInk = UiKit::Rgb(0xE6EEF8);
    // The screens' call to action, and its light form for secondary choices and highlights.
    static constexpr Engine::Color Accent = UiKit::Rgb(0x3D7BD9);
    static constexpr Engine::Color AccentSoft = UiKit::Rgb(0xE3EEFC);
    // The one step that cannot be undone.
    static constexpr Engine::Color Danger = UiKit::Rgb(0xE5674F);
    static constexpr Engine::Color Page = UiKit::Rgb(0xF3F8FF);
    static constexpr Engine::Color Field = UiKit::Rgb(0xF2F5FA);
    static constexpr Engine::Color Blue = UiKit::Rgb(0x4FA3F7);
    static constexpr Engine::Color Green = UiKit::Rgb(0x4CC27A);
    static constexpr Engine::Color Orange = UiKit::Rgb(0xFFA94D);
    // The score on a game-over panel.
    static constexpr Engine::Color Score = UiKit::Rgb(0xFF7043);
    static constexpr Engine::Color Card = UiKit::Rgb(0xFFFFFF);
    static constexpr Engine::Color ToggleBox = UiKit::Rgb(0xDCE6F0);
    // Behind a dialog: dims the scene and takes every tap meant for it.
    static constexpr Engine::Color Shade = UiKit::Rgb(0x1F2D3D, 0.55f);
    static constexpr Engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
};
