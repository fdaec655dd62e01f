#pragma once
// Physics-internal: room for Bullet's rigid bodies, side by side in blocks. Bullet walks
// its bodies in the order they were added, several times a step; bodies made one by one
// among the rest of a scene's objects lie far apart and each of those walks waits on
// memory, where bodies in one block are fetched ahead like an array.
#include <memory>

class btRigidBody;
class btCollisionShape;

namespace wc {

class BodyStorage {
public:
    struct Release {
        void operator()(btRigidBody* b) const;
    };
    using Body = std::unique_ptr<btRigidBody, Release>;

    // A massless body of `shape`, built in a free place of a block.
    static Body make(btCollisionShape* shape);
    // Places taken now.
    static int inUse();
};

}  // namespace wc
