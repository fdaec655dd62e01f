#pragma once
// Physics-internal: places of one size, side by side in blocks of 64, for what Bullet walks
// one after another each step (bodies, joints). Made and freed on the main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace wc {

class SlotBlocks {
public:
    explicit SlotBlocks(size_t size) : slot_((size + kAlign - 1) / kAlign * kAlign) {}

    void* take() {
        if (free_.empty()) {
            auto* raw = new unsigned char[slot_ * kPerBlock + kAlign];
            blocks_.emplace_back(raw);
            auto base = (reinterpret_cast<uintptr_t>(raw) + kAlign - 1) / kAlign * kAlign;
            for (size_t i = kPerBlock; i-- > 0;) free_.push_back(reinterpret_cast<void*>(base + i * slot_));
        }
        void* p = free_.back();
        free_.pop_back();
        ++used_;
        return p;
    }
    void give(void* p) {
        free_.push_back(p);
        --used_;
    }
    int used() const { return used_; }

private:
    static constexpr size_t kAlign = 64;
    static constexpr size_t kPerBlock = 64;
    size_t slot_;
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::vector<void*> free_;  // the lowest address last: the next one goes right after the last
    int used_ = 0;
};

}  // namespace wc
