#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/AheadWork.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

class GameObject;
class Material;
class Mesh;
class MeshRenderer;

// Merges the still scenery below its object into few draws: at start, every active
// MeshRenderer below (with its MeshFilter) is grouped by material, layer, shadow flags
// and square chunk of `chunkSize` metres, and each group is drawn as a few meshes (each a
// "Batch" below a child "StaticBatch"): cells of at most about `cellVertices` vertices,
// split where the group's triangles lie, so that the cells out of view (behind the camera,
// beside it, outside the shadow's box) are culled and cost no vertex work. The sources
// keep their objects and colliders; they are only not drawn on their own.
// Left out: renderers with a property block, and those whose object, or an object between
// it and this one, carries a component not named in `still` (the kinds known to leave their
// object where it is): characters, pickups and breakables stay out by their own scripts.
// Levels of detail of the sources carry over: a batch has lighter levels made of theirs
// (such sources go to cells whole, so every level of a cell holds the same ones, unless
// bigger than a cell: then each level's triangles go to the cell where they lie).
// A source that later moves, changes material or mesh, gets a property block or is
// deactivated or disabled leaves its batch (rebuilt without it) and draws itself again.
class StaticBatch final : public Component {
public:
    float chunkSize = 24;
    int cellVertices = 1500;  // 0: a group in one draw
    std::vector<std::string> stillTypes{"MeshFilter",      "MeshRenderer",    "BoxCollider", "SphereCollider",
                                        "CapsuleCollider", "MeshCollider",    "StaticBatch"};  // field "still"

    // Merged draws made now, and the renderers they draw.
    int batchCount() const;
    int sourceCount() const;

    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Source {
        Ref<MeshRenderer> renderer;
        Mat4 local{1.f};  // source to this object's space, as merged
        unsigned transformVersion = 0;
        const Mesh* mesh = nullptr;
        unsigned meshVersion = 0;
        std::vector<const Material*> materials;
        bool live = true;
    };
    // One merged draw: a material's slots of sources in one chunk (several parts when
    // more vertices than one mesh holds).
    using GroupKey = std::tuple<int, int, int, const Material*, bool, bool>;
    struct Group {
        std::vector<std::pair<size_t, int>> slots;  // source index, sub-mesh slot
        std::vector<Ref<GameObject>> parts;
        bool dirty = true;
    };

    // What one part's merge reads, taken from the sources: plain data a worker may merge.
    struct PartInput {
        struct Item {
            const Mesh* mesh;
            int slot;
            Mat4 local;
            std::vector<std::shared_ptr<const Mesh>> owners;  // of its mesh at each level
        };
        size_t levels = 0;
        size_t cellVertices = 0;
        std::vector<Item> items;
    };
    // A group's merges started at start, made into draws at the frame's late update.
    struct Pending {
        GroupKey key;
        std::shared_ptr<Material> shared;
        std::vector<std::shared_ptr<AheadWork::Task>> tasks;
        std::vector<std::shared_ptr<std::vector<std::shared_ptr<Mesh>>>> meshes;  // a part's cells
    };

    bool wanted(const MeshRenderer& r) const;
    bool stillSame(Source& s) const;
    void release(size_t source);
    void rebuild(const GroupKey& key, Group& g);
    // The group's live slots split into parts a mesh can hold, and the material they share
    // (null when the group draws nothing).
    std::shared_ptr<Material> partsOf(const GroupKey& key, Group& g, std::vector<std::vector<std::pair<size_t, int>>>& parts);
    void attach(const GroupKey& key, Group& g, const std::shared_ptr<Material>& shared, const std::vector<std::shared_ptr<Mesh>>& meshes);
    PartInput inputOf(const std::vector<std::pair<size_t, int>>& part) const;
    // One part's sources merged into its cells, with lighter levels where the sources have them.
    static std::vector<std::shared_ptr<Mesh>> merged(const PartInput& in);
    // A cell's items by index, each whole (null) or only the triangles listed.
    using Picked = std::vector<std::pair<size_t, std::shared_ptr<std::vector<int>>>>;
    // One cell of a part, from its picks at each level (full detail first).
    static std::shared_ptr<Mesh> mergedCell(const PartInput& in, const std::vector<Picked>& levels);
    static bool mergeableAhead(const PartInput& in);
    // Makes the draws of the merges started at start (waiting for those still running).
    void finishAhead();
    void dropAhead();
    Mat4 toLocal(const MeshRenderer& r) const;

    std::vector<Pending> pending_;

    Ref<GameObject> holder_;
    std::vector<Source> sources_;
    std::map<GroupKey, Group> groups_;
    std::vector<std::vector<GroupKey>> sourceGroups_;
};

}  // namespace wc
