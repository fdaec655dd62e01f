/*
 * Looks the mesh up on each call; null without a filter.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace wc {

const Mesh* MeshRenderer::drawMesh() const {
    auto* f = getComponent<MeshFilter>();
    return f ? f->sharedMesh() : nullptr;
}

}  // namespace wc
