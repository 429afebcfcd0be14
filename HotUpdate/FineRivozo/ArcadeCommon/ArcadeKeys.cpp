/*
 * Reports key edges, not held keys, so callers have to poll every frame to miss none.
 */
#include "HotUpdate/FineRivozo/ArcadeCommon/ArcadeKeys.h"

#include "Engine/Core/Input.h"

bool ArcadeKeys::PauseToggled() {
    return Engine::Input::GetKeyDown(Engine::KeyCode::P) || Engine::Input::GetKeyUp(Engine::KeyCode::Escape);
}

bool ArcadeKeys::RestartPressed() {
    return Engine::Input::GetKeyDown(Engine::KeyCode::R);
}
