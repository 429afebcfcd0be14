/*
 * Remembers, from Open to Close, whether play was running, so that closing the panel resumes only
 * what opening it stopped.
 */
#include "HotUpdate/Disinhibition/CourseGameCommon/CoursePause.h"

#include "Engine/Core/GameObject.h"

bool CoursePause::Open(Engine::GameObject* panel, bool playing) {
    if (panel) panel->SetActive(true);
    // By a second open play is already stopped, and storing that would lose the resume.
    if (_open) return false;
    _open = true;
    _resume = playing;
    return playing;
}

bool CoursePause::Close(Engine::GameObject* panel, bool over) {
    if (panel) panel->SetActive(false);
    const bool resume = _open && _resume && !over;
    _open = false;
    _resume = false;
    return resume;
}
