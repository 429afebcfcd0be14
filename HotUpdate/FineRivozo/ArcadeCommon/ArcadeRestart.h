#pragma once

class ArcadeStartFlag;

// The reloads of the two restart patterns.
//
// Reload with a start flag (one handler with the argument `isRestart`): restart sets the flag, home clears it, both
// reload the active scene; the scene start then skips the start panel when the flag is set (ArcadeStartFlag).
//
//   void ButtonHome(bool isRestart) { ArcadeRestart::ReloadWithStartFlag(isStart, isRestart); }
//
// Restart in place: the restart button clears the run without a reload (ArcadeFlow::RestartInPlace) and the home
// button reloads the scene, which opens on its start panel:
//
//   void OnClickToHome() { ArcadeRestart::ReloadActiveScene(); }
//
// Both reloads go straight through the engine (no package check, no reset of volume, time scale or gravity) and take
// effect at the end of the frame.
class ArcadeRestart {
public:
    ArcadeRestart() = delete;

    static void ReloadWithStartFlag(ArcadeStartFlag& isStart, bool isRestart);
    static void ReloadActiveScene();
};
