#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/util/VFXManagerVFX.h"

namespace game {

// A library of particle effects made of this object's children, each known by the
// child's name, spawned at world points as throw-away or pooled copies.
class VFXManager : public wc::Component {
public:
    static VFXManager* current() { return current_.get(); }

    // None when there is no manager or no effect of that name.
    static wc::GameObject* SetAt(const std::string& id, const wc::Vec3& pos, bool usePool);
    static wc::GameObject* SetAt(const std::string& id, const wc::Vec3& pos) { return SetAt(id, pos, false); }
    static wc::GameObject* SetWithPoolAt(const std::string& id, const wc::Vec3& pos) { return SetAt(id, pos, true); }

    wc::GameObject* setAt(const std::string& id, const wc::Vec3& pos, bool usePool);
    const VFXManagerVFX* find(const std::string& id) const;

    void onCreate() override;

private:
    std::map<std::string, std::shared_ptr<VFXManagerVFX>> vfxsData;
    static inline wc::Ref<VFXManager> current_;
};

}  // namespace game
