#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace wc {

class Mesh;
class SkinPose;

// Base of everything drawn with materials: one material per sub-mesh slot (materials past
// the mesh's slots draw its last slot again, as overlays do). Shared
// materials may be used by many renderers; material()/materials() give this renderer its
// own copies on first use. A property block overrides values for this renderer only.
class Renderer : public Component {
public:
    std::vector<AssetRef<Material>> sharedMaterialRefs;  // field "materials"
    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // among transparent draws of one queue

    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterials(const std::vector<std::shared_ptr<Material>>& m);
    void setSharedMaterial(const std::shared_ptr<Material>& m);
    int materialCount() const { return int(sharedMaterialRefs.size()); }

    // This renderer's own copy of the first / every material, made on first use.
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterial(const std::shared_ptr<Material>& m) { setSharedMaterial(m); }
    void setMaterials(const std::vector<std::shared_ptr<Material>>& m) { setSharedMaterials(m); }

    void setPropertyBlock(const MaterialPropertyBlock& b) { block_ = b; }
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool hasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // World-space box around what is drawn; empty at the object's position without a mesh.
    virtual Bounds bounds() const;
    // For a renderer that bends its mesh: a world box surely holding every vertex of
    // `drawn` (drawMesh() or one of its levels of detail) as posed; false when none is known.
    virtual bool poseBounds(const Mesh& /*drawn*/, Bounds& /*out*/) const { return false; }
    // What the scene pass draws: a mesh and its object-to-world matrix.
    virtual const Mesh* drawMesh() const = 0;
    virtual Mat4 drawMatrix() const;
    // The vertices of `drawn` (drawMesh() or one of its levels of detail) when this renderer
    // bends them itself, in world space (drawMatrix() is then the identity); null for rigid meshes.
    virtual const SkinPose* posed(const Mesh& /*drawn*/) const { return nullptr; }
    // Whether posed() bends the mesh anew as bones move.
    virtual bool bendsMesh() const { return false; }
    // Called once a frame before anything is drawn.
    virtual void prepareFrame() {}
    // Changes whenever what is drawn may have moved: the object, or the bones bending it.
    virtual uint64_t poseStamp() const;

    // Drawn as part of a merged static batch, not on its own (see StaticBatch).
    bool inStaticBatch() const { return inBatch_; }
    void setInStaticBatch(bool on) { inBatch_ = on; }

    // Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& active() { return active_; }
    // Bumped whenever a renderer joins or leaves that list.
    static unsigned activeStamp() { return activeStamp_; }
    // Bumped whenever a renderer joins it.
    static unsigned joinedStamp() { return joinedStamp_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
    bool inBatch_ = false;
    static inline std::vector<Renderer*> active_;
    static inline unsigned activeStamp_ = 0;
    static inline unsigned joinedStamp_ = 0;
};

}  // namespace wc
