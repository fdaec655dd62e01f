#pragma once
#include "engine/render/Renderer.h"

namespace wc {

// Draws the mesh of the MeshFilter on its object.
class MeshRenderer final : public Renderer {
public:
    const Mesh* drawMesh() const override;
};

}  // namespace wc
