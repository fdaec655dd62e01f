/*
 * Animates a payment as a staggered stream of pictures and pays it out share by share. The fly
 * call fits the shares to the pictures, starts the tweens and schedules one closing call; landings
 * pay through arrive, and the closing call settles the rest before it reports the end. The paid
 * flags are shared by both routes, which is what stops a share from being paid twice.
 */
#include "game/economy/CoinFlight.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/hud/UIManager.h"
#include "game/services/VibrationController.h"

namespace game {

// 10 over 3 pictures gives 10 / 3 = 3, so the shares are 3, 3 and 10 - 2 * 3 = 4. With fewer coins
// than pictures, such as 2 over 5, the last one carries everything: 0, 0, 0, 0, 2.
std::vector<int> CoinFlight::split(int amount, int n) {
    if (n <= 0) return {};
    std::vector<int> shares(size_t(n), amount / n);
    shares.back() = amount - (n - 1) * (amount / n);
    return shares;
}

void CoinFlight::arrive(size_t i) {
    if (i >= paid_.size() || paid_[i]) return;
    // Marked before the callback runs, so a callback that settles the flight cannot pay this share
    // again.
    paid_[i] = true;
    if (credit_) credit_(shares_[i]);
}

void CoinFlight::settle() {
    for (size_t i = 0; i < paid_.size(); ++i) arrive(i);
}

bool CoinFlight::settled() const { return std::all_of(paid_.begin(), paid_.end(), [](bool p) { return p; }); }

std::shared_ptr<CoinFlight> CoinFlight::fly(const std::vector<wc::GameObject*>& pictures, const std::vector<wc::Vec3>& scales,
                                            const std::vector<int>& shares, const wc::Vec3& from, const wc::Vec3& to,
                                            const Style& style, const wc::Object* owner, Credit credit,
                                            std::function<void()> onEnd) {
    auto flight = std::make_shared<CoinFlight>();
    flight->credit_ = std::move(credit);
    const size_t k = std::min(shares.size(), pictures.size());
    if (k == 0) {
        // Nothing to fly: the payment goes in at once.
        int sum = 0;
        for (int s : shares) sum += s;
        flight->shares_ = {sum};
        flight->paid_ = {false};
        flight->settle();
        wc::Tweens::delayedCall(0.3f, [onEnd] {
            if (onEnd) onEnd();
        }).setTarget(owner);
        return flight;
    }
    // Shares beyond the pictures ride on the last one.
    flight->shares_.assign(shares.begin(), shares.begin() + long(k));
    // Shares 5, 5, 5, 5 on two pictures become 5 and 15, which keeps the total unchanged.
    for (size_t i = k; i < shares.size(); ++i) flight->shares_.back() += shares[i];
    flight->paid_.assign(k, false);
    const wc::Vec3 middle = (from + to) * 0.5f;
    float t = 0, end = 0;
    // The landing callbacks hold the flight weakly; the closing call below holds it strongly and
    // keeps it alive until the end, even if the caller drops its pointer.
    std::weak_ptr<CoinFlight> weak = flight;
    for (size_t i = 0; i < pictures.size(); ++i) {
        wc::GameObject* go = pictures[i];
        // A null picture gets no tween, so its share waits for the settle in the closing call.
        if (!go) continue;
        if (i >= k) {
            go->setActive(false);
            continue;
        }
        const wc::Vec3 scale = i < scales.size() ? scales[i] : go->transform()->localScale();
        wc::Transform* tr = go->transform();
        go->setActive(true);
        wc::Vec3 start = from;
        if (style.startJitter > 0) {
            start.x += wc::Random::range(-style.startJitter, style.startJitter);
            start.y += wc::Random::range(-style.startJitter, style.startJitter);
        }
        tr->setPosition(start);
        tr->setLocalScale(scale * 0.01f);
        const float d = wc::Random::range(style.durationMin, style.durationMax);
        wc::TransformTweens::scale(tr, scale, d / 2).setEase(style.scaleUpEase).setDelay(t);
        // Growing takes the first half of the flight and shrinking the second, so the picture
        // lands at 1% size; its real scale is put back on landing for the next use.
        wc::TransformTweens::scale(tr, wc::Vec3(0.01f), d / 2).setEase(wc::Ease::InQuad).setDelay(t + d / 2);
        // One draw a statement: the order of arguments differs between compilers.
        const float bendX = wc::Random::range(-30.f, 30.f);
        const float bendY = wc::Random::range(-30.f, 30.f);
        const wc::Vec3 bend = middle + wc::Vec3(bendX, bendY, 0);
        wc::Ref<wc::GameObject> ref(go);
        wc::TransformTweens::path(tr, {bend, to}, d, wc::PathOptions{wc::PathType::Linear, false, 10, wc::Space::World})
            .setEase(style.pathEase)
            .setDelay(t)
            .onComplete([weak, ref, scale, i] {
                if (ref) {
                    ref->setActive(false);
                    ref->transform()->setLocalScale(scale);
                }
                if (auto f = weak.lock()) f->arrive(i);
                UIManager::AnimateAddMoney();
            });
        if (style.sounds)
            wc::Tweens::delayedCall(std::max(0.03f, t + d - 0.15f), [] {
                wc::Audio::play("MoneyCollect");
                VibrationController::Light();
            }).setTarget(owner);
        end = std::max(end, t + d);
        // The gap before the next start: the tenth picture leaves 0.45 to 0.63 s after the first.
        t += wc::Random::range(0.05f, 0.07f);
    }
    // The end comes on real time; shares still on their way are credited first.
    wc::Tweens::delayedCall(end + 0.3f, [flight, onEnd] {
        flight->settle();
        if (onEnd) onEnd();
    }).setTarget(owner);
    return flight;
}

}  // namespace game
