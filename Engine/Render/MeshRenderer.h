#pragma once

#include "Engine/Render/Renderer.h"

namespace Engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with its material.
class MeshRenderer : public Renderer {
public:
    // The mesh's bounds carried through the object's transform (the box around the eight moved corners); a
    // zero box at the object's position while there is no mesh.
    Bounds WorldBounds() const override;
    bool HasContent() const override;
    MeshFilter* Filter() const;
};

}  // namespace Engine
