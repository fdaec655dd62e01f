#pragma once
#include <memory>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/BodyDescription.h"

namespace wc {

class Mesh;

// Turns a body description into one skinned mesh: sweeps (rings swept along a chain of
// bones, round caps), ellipsoids and boxes, vertex colours by part, weights blended
// across joints, one sub-mesh per material slot. Bone i of the mesh is the
// description's bone i; `rest` holds each bone's rest matrix in the figure's space.
class BodyBuilder {
public:
    // Detail 0 is the finest; 2 the lightest.
    static std::shared_ptr<Mesh> build(const BodyDescription& d, const std::vector<Mat4>& rest, int detail = 0);
    // The finest mesh with the lighter ones as its levels of detail.
    static std::shared_ptr<Mesh> buildWithLods(const BodyDescription& d, const std::vector<Mat4>& rest);
    // Rest matrices from the description's own bone positions.
    static std::vector<Mat4> restPose(const BodyDescription& d);
};

}  // namespace wc
