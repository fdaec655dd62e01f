#pragma once
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/BodyDescription.h"

namespace wc {

class Mesh;
class Scene;
class SkinnedMeshRenderer;
class Transform;

// A figure built from a body description when created: the rig's bones as child objects
// named by bone (existing ones below this object are used where their names match, so
// a template's rig and its animations keep working), one skinned mesh drawn in one draw
// by a SkinnedMeshRenderer on this object, and the description's attachments as child
// objects of their bones. Figures sharing a description and rest pose share one mesh.
class Body final : public Component {
public:
    AssetRef<BodyDescription> body;  // field "body": "Bodies/Human"
    bool castShadows = true;

    void onCreate() override;
    void onDestroy() override;
    // Builds (again) from the description; a second call replaces the renderer's mesh.
    void build();
    SkinnedMeshRenderer* renderer() const;
    // The bone object of that name below this object; null when none.
    Transform* bone(const std::string& name) const;

    static void registerType();
    // Starts building, on a worker, the mesh of a figure of this description standing in
    // its own rest pose (called as the description loads); the first such figure takes it.
    static void buildAhead(const std::shared_ptr<const BodyDescription>& d);
    // Drops what was built ahead and not taken (a new run).
    static void forgetAhead();
    // Lets go of the meshes of figures destroyed this frame (at its end).
    static void releaseKept();
    // Waits for (or makes here) the meshes being built ahead, and builds those of the
    // scene's figures that stand otherwise than their description: a scene built ahead of
    // its load's frame has them made in its own waiting frame.
    static void finishAhead(Scene* scene);

private:
    void buildPosedAhead();
    std::shared_ptr<Mesh> mesh_;  // what it built with, kept through its destruction's frame
};

}  // namespace wc
