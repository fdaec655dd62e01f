#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace wc {

// Holds the mesh a MeshRenderer on the same object draws. Field "mesh": an asset key,
// e.g. "Primitives/Box".
class MeshFilter final : public Component {
public:
    AssetRef<Mesh> mesh;
    Mesh* sharedMesh() const { return mesh.get(); }
    void setMesh(std::shared_ptr<Mesh> m) { mesh.set(std::move(m)); }
};

}  // namespace wc
