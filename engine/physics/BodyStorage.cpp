#include "engine/physics/BodyStorage.h"

#include <cstdint>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace wc {
namespace {

constexpr size_t kAlign = 64;
constexpr size_t kSlot = (sizeof(btRigidBody) + kAlign - 1) / kAlign * kAlign;
constexpr size_t kPerBlock = 64;

struct Blocks {
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    // Free places, the lowest address last: the next body goes right after the last one.
    std::vector<void*> free;
    int used = 0;
};
// Never freed: bodies torn down after main() returns still give their place back.
Blocks& gBlocks = *new Blocks();

void* take() {
    if (gBlocks.free.empty()) {
        auto* raw = new unsigned char[kSlot * kPerBlock + kAlign];
        gBlocks.blocks.emplace_back(raw);
        auto base = (reinterpret_cast<uintptr_t>(raw) + kAlign - 1) / kAlign * kAlign;
        for (size_t i = kPerBlock; i-- > 0;) gBlocks.free.push_back(reinterpret_cast<void*>(base + i * kSlot));
    }
    void* p = gBlocks.free.back();
    gBlocks.free.pop_back();
    ++gBlocks.used;
    return p;
}

}  // namespace

void BodyStorage::Release::operator()(btRigidBody* b) const {
    if (!b) return;
    b->~btRigidBody();
    gBlocks.free.push_back(b);
    --gBlocks.used;
}

BodyStorage::Body BodyStorage::make(btCollisionShape* shape) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape, btVector3(0, 0, 0));
    return Body(new (take()) btRigidBody(info));
}

int BodyStorage::inUse() { return gBlocks.used; }

}  // namespace wc
