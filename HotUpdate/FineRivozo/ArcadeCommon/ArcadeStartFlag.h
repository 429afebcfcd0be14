#pragma once

// The static start flag of the games that restart by reloading their scene (`isStart`). It outlives every reload
// of the scene until the process ends (tests get it back at false through the static reset). Declare it as a static
// of the game manager and read it when the scene starts:
//
//   static inline ArcadeStartFlag isStart;
//   void Start() override { if (isStart.IsSet()) ButtonStartGame(); else ShowStartPanel(); }   // flag left set
//   void Start() override { if (isStart.Take()) StartTheGame(); }   // games that clear it when they use it
//   void ButtonHome(bool isRestart) { ArcadeRestart::ReloadWithStartFlag(isStart, isRestart); }
class ArcadeStartFlag {
public:
    ArcadeStartFlag();
    ArcadeStartFlag(const ArcadeStartFlag&) = delete;
    ArcadeStartFlag& operator=(const ArcadeStartFlag&) = delete;

    bool IsSet() const { return _set; }
    void Set(bool set) { _set = set; }
    // Reads the flag and clears it.
    bool Take() {
        const bool was = _set;
        _set = false;
        return was;
    }

private:
    bool _set = false;
};
