#pragma once

// The keyboard of the 3D arcade games: P going down or Escape coming up toggles pause, R going down restarts.
class ArcadeKeys {
public:
    ArcadeKeys() = delete;

    static bool PauseToggled();
    static bool RestartPressed();
};
