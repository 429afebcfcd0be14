#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Routine.h"

class CourserMgr;

// A catalogue's screen: the grid of its modules, filled when the course list arrives.
class CatalogueView : public Engine::Component {
public:
    // The cell template (a CatalogueModuleItem) and the grid that holds the cells.
    Engine::Handle<Engine::GameObject> ModuleItem;
    Engine::Handle<Engine::GameObject> ModuleContent;

    // Fills the grid from the course list held now, reusing its cells; the grid lays itself out again a frame
    // later.
    void InitPostData();

    // The list holder, once data has arrived.
    const CourserMgr* Mgr() const { return _mgr; }

private:
    Engine::Routine InitPostDataRoutine();

    CourserMgr* _mgr = nullptr;
};
