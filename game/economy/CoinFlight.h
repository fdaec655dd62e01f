#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

namespace wc {
class GameObject;
}

namespace game {

// Coin pictures flying from a point to the HUD's money icon, each carrying a share of a
// payment that is credited when it arrives. Whatever has not arrived when the flight
// ends on real time (a slowed game clock), or when its owner goes, is credited then:
// every share is credited exactly once.
class CoinFlight {
public:
    using Credit = std::function<void(int)>;

    struct Style {
        float durationMin = 0.8f, durationMax = 1.1f;  // seconds a picture flies
        float startJitter = 0;                         // each picture starts up to this far off
        wc::Ease scaleUpEase = wc::Ease::OutQuad;
        wc::Ease pathEase = wc::Ease::InOutQuad;
        bool sounds = true;  // "MoneyCollect" and a light tick as each picture nears the icon
    };

    // Shares of `amount` over `n` pictures: equal parts, the remainder on the last.
    static std::vector<int> split(int amount, int n);

    // `pictures[i]` carries `shares[i]` (pictures past the shares are hidden) and comes
    // back to `scales[i]` on arrival. With no pictures the whole amount is credited at
    // once and `onEnd` follows 0.3 s later. The tweens belong to `owner`.
    static std::shared_ptr<CoinFlight> fly(const std::vector<wc::GameObject*>& pictures, const std::vector<wc::Vec3>& scales,
                                           const std::vector<int>& shares, const wc::Vec3& from, const wc::Vec3& to,
                                           const Style& style, const wc::Object* owner, Credit credit,
                                           std::function<void()> onEnd);

    // Credits every share not yet credited.
    void settle();
    bool settled() const;

private:
    void arrive(size_t i);

    Credit credit_;
    std::vector<int> shares_;
    std::vector<bool> paid_;
};

}  // namespace game
