#pragma once
#include <memory>
#include <string>

namespace wc {

class Mesh;

// Shared primitive meshes, centred on the origin, front faces outward:
// box 1x1x1; sphere of diameter 1; capsule 2 high, 1 wide along y; cylinder 2 high,
// 1 wide along y; plane 10x10 facing +y (10x10 cells); quad 1x1 facing -z. Sphere,
// capsule and cylinder carry two lighter levels of detail for when they look small.
// Do not change the shared ones: clone() first.
class Primitives {
public:
    static std::shared_ptr<Mesh> box();
    static std::shared_ptr<Mesh> sphere();
    static std::shared_ptr<Mesh> capsule();
    static std::shared_ptr<Mesh> cylinder();
    static std::shared_ptr<Mesh> plane();
    static std::shared_ptr<Mesh> quad();
    // "Box" (or "Cube"), "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; null and a log
    // line for other names.
    static std::shared_ptr<Mesh> byName(const std::string& name);
};

}  // namespace wc
