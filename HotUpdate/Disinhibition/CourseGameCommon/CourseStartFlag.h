#pragma once

// A game's own start flag, a static of its manager that outlives every reload of its scene (tests get it back at
// its start value through the static reset). Each game names it and gives its start value:
//
//   static inline CourseStartFlag _isMain{true};        // TL_GameManager: false starts straight into play
//   static inline CourseStartFlag isRestart{false};     // a game whose flag says the opposite
//   void Start() override { if (!_isMain.IsSet()) StartInit(); }
//   void MainScene(bool isMain) { CourseGame::ReloadScene(_isMain, isMain, "TextLine"); }
class CourseStartFlag {
public:
    explicit CourseStartFlag(bool startValue);
    CourseStartFlag(const CourseStartFlag&) = delete;
    CourseStartFlag& operator=(const CourseStartFlag&) = delete;

    bool IsSet() const { return _set; }
    void Set(bool set) { _set = set; }

private:
    bool _set;
};
