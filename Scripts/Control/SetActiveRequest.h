#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Scripts/Tools/ComponentSingleton.h"

#include <cstddef>
#include <vector>

// The back-key panel stack on the shell object. Screens open their panels through it so that the back key
// closes the panel opened last; with nothing open the back key toggles the shell's quit box.
class SetActiveRequest : public ComponentSingleton<SetActiveRequest> {
public:
    // Shows `go` and puts it on the stack unless it is already there (a panel opened twice keeps its first place).
    void OpenObject(Engine::GameObject* go);
    // Hides `go` and takes it off the stack when it is there.
    void CloseObject(Engine::GameObject* go);
    // Empties the stack; shows and hides nothing. Screens call it when their scene closes.
    void ClearObject();

    // Panels on the stack whose objects still exist.
    size_t Count() const;

    void Update() override;

private:
    // Weak: a panel of a scene that closed without ClearObject must not be touched through a dead pointer.
    std::vector<Engine::Handle<Engine::GameObject>> _objects;
};
