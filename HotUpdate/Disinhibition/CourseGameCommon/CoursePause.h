#pragma once

namespace Engine {
class GameObject;
}

// The settings panel of the games that stop their play when it opens (rather than testing the panel each frame):
// closing it resumes only what ran when it opened, and nothing once the game is over.
//
//   void SetBtnOnClick(bool open) {
//       if (open ? _pause.Open(SetPanel.Get(), isPlaying) : _pause.Close(SetPanel.Get(), _over)) ...stop or resume
//   }
class CoursePause {
public:
    // Shows the panel. True when play was running (the caller stops it). A second open while the panel is open
    // keeps what the first one found and returns false.
    bool Open(Engine::GameObject* panel, bool playing);
    // Hides the panel. True when play ran before the open and the game is not over (the caller resumes it).
    bool Close(Engine::GameObject* panel, bool over);
    bool IsOpen() const { return _open; }

private:
    bool _open = false;
    bool _resume = false;
};
