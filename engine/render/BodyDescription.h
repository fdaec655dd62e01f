#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

// A figure's look as content describes it (content/Resources/Bodies/*.json, format in
// content/README.md): the rig's bones at rest, the shapes wrapped around them with their
// colours and material slots, the attachments hung on bones and the detail levels.
struct BodyDescription {
    struct Bone {
        std::string name, parent;  // parent empty: hangs from the figure's root
        Vec3 position{0};          // rest position in the parent bone's space
    };
    enum class Shape { Sweep, Ellipsoid, Box };
    struct Point {
        std::string bone;
        Vec3 offset{0};  // in the bone's space
        Vec2 radius{0.05f, 0.05f};  // across (x) and front to back (z)
        Color color = Color::white();
    };
    struct Part {
        Shape shape = Shape::Sweep;
        int slot = 0;
        std::vector<Point> points;  // sweep: two or more
        bool caps = true;           // sweep: round ends
        float blend = 0.35f;        // sweep: share of a segment blended with the next bone at a joint
        bool blendParent = true;    // sweep: its first bone also blends into that bone's parent
        std::string bone;           // ellipsoid, box
        Vec3 center{0}, size{0.1f};  // ellipsoid: size = radii; box: full size
        Vec3 rotation{0};           // Euler degrees, in the bone's space
        Color color = Color::white();
    };
    struct Attachment {
        std::string name, bone;
        std::string templ;  // a template to instantiate, or:
        std::string mesh;
        std::vector<std::string> materials;
        Vec3 position{0}, rotation{0}, scale{1};
        bool castShadows = true;
    };

    std::string key;
    std::vector<Bone> bones;
    std::vector<Part> parts;
    std::vector<Attachment> attachments;
    std::vector<std::string> materials;  // by slot; none: one plain material showing vertex colours
    // Screen height fractions below which lighter levels are drawn.
    std::vector<float> lods{0.3f, 0.1f};

    int boneIndex(const std::string& name) const;
    // Parses a description; errors are logged with `key` and the part left out.
    static std::shared_ptr<BodyDescription> parse(const std::string& key, const std::string& text);
    // Assets::load<BodyDescription>("Bodies/Human") reads content/Resources/Bodies/Human.json.
    static void registerAssetLoader();
};

}  // namespace wc
