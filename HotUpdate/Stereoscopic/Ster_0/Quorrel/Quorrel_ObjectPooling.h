#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "HotUpdate/Stereoscopic/Ster_0/Quorrel/Quorrel_ObjectPoolItem.h"

#include <string_view>
#include <vector>

// The colour balls, made when the scene starts so the track costs no creation during play. A ball is free while it is
// not active in the scene.
class Quorrel_ObjectPooling : public Engine::Component {
public:
    static inline Engine::Handle<Quorrel_ObjectPooling> SharedInstance;

    std::vector<Quorrel_ObjectPoolItem> itemsToPool;
    std::vector<Engine::Handle<Engine::GameObject>> pooledObjects;

    void Awake() override;
    // The first free object whose name contains `tag`; else a new copy of the first expandable row whose template
    // carries that tag; else none.
    Engine::GameObject* GetPooledObjectByTag(std::string_view tag);

private:
    Engine::GameObject* AddCopy(const Engine::GameObject& original);
};
