#include "engine/physics/BodyStorage.h"

#include <new>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/SlotBlocks.h"

namespace wc {
namespace {
// Never freed: bodies torn down after main() returns still give their place back.
SlotBlocks& gBlocks = *new SlotBlocks(sizeof(btRigidBody));
}  // namespace

void BodyStorage::Release::operator()(btRigidBody* b) const {
    if (!b) return;
    b->~btRigidBody();
    gBlocks.give(b);
}

BodyStorage::Body BodyStorage::make(btCollisionShape* shape) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape, btVector3(0, 0, 0));
    return Body(new (gBlocks.take()) btRigidBody(info));
}

int BodyStorage::inUse() { return gBlocks.used(); }

}  // namespace wc
