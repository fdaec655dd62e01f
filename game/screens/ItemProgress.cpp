/*
 * Plays the fill of one picture chosen by name among the WinFSItem children. onCreate collects and
 * hides them all; preInit then shows a still state, while init runs two tweens side by side, one
 * for the percentage and one for the ticks. The first of these ends in the finished look, if 100
 * was reached, and then in the caller's callback. After that, onUpdate turns the rays for as long
 * as they are active.
 */
#include "game/screens/ItemProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/screens/WinFSItem.h"
#include "game/services/VibrationController.h"
#include "game/util/TextTools.h"

namespace game {

void ItemProgress::onCreate() {
    wc::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        wc::GameObject* c = go->child(i);
        if (TextTools::startsWith(c->name(), "Rays1")) raysObj1_ = c;
        else if (TextTools::startsWith(c->name(), "Rays2")) raysObj2_ = c;
        else if (TextTools::startsWith(c->name(), "PercTF")) percTF_ = c->getComponent<wc::Text>();
    }
    for (WinFSItem* item : go->getComponentsInChildren<WinFSItem>(true)) {
        item->init();
        item->deactivate();
        allItems_.emplace_back(item);
    }
    if (wc::GameObject* r = raysObj1_.get()) r->setActive(false);
    if (wc::GameObject* r = raysObj2_.get()) r->setActive(false);
}

// The tween callbacks capture a plain this, so they must stop before the component goes.
void ItemProgress::onDestroy() { wc::Tweens::kill(this); }

// Every picture except the first match is deactivated, so at most one shows. An unknown name
// leaves them all hidden and activeItem_ empty.
bool ItemProgress::choose(const std::string& itemName) {
    activeItem_.reset();
    for (auto& item : allItems_) {
        if (!item) continue;
        if (!activeItem_ && item->gameObject()->name() == itemName) {
            activeItem_ = item;
            item->activate();
        } else {
            item->deactivate();
        }
    }
    return bool(activeItem_);
}

void ItemProgress::setPerc(float perc) {
    // The text rounds down while the fill keeps the fraction: 99.6 reads 99%, and 100% appears
    // only at a full picture.
    if (wc::Text* tf = percTF_.get()) tf->setText(std::to_string(int(std::floor(perc))) + "%");
    if (WinFSItem* item = activeItem_.get()) item->setFillPerc(perc);
}

void ItemProgress::preInit(const std::string& itemName, float perc) {
    if (!choose(itemName)) return;
    setPerc(perc);
}

void ItemProgress::init(const std::string& itemName, float wasPerc, float curPerc, std::function<void()> onAnimEnd) {
    if (!choose(itemName)) {
        // The caller's next step hangs on this callback, so it must run even when there is nothing
        // to animate.
        if (onAnimEnd) onAnimEnd();
        return;
    }
    curPerc = std::clamp(curPerc, 0.f, 100.f);
    wasPerc = std::clamp(wasPerc, 0.f, 100.f);
    setPerc(wasPerc);
    // Each point takes 0.05 s within limits: 20 points last 1 s, 10 points are raised to 0.7 s,
    // and 30 or more take 1.5 s.
    const float T = std::clamp((curPerc - wasPerc) * 0.05f, 0.7f, 1.5f);
    wc::Tweens::value(wasPerc, curPerc, T, [this](const float& v) { setPerc(v); }, this)
        .setEase(wc::Ease::InOutQuad)
        .setDelay(0.2f)
        .onComplete([this, curPerc, onAnimEnd] {
            if (curPerc >= 100.f) setCompletedLook();
            if (onAnimEnd) onAnimEnd();
        });
    auto lastTick = std::make_shared<int>(0);
    wc::Tweens::value(0.f, T, T,
                      [lastTick, T](const float& v) {
                          // One tick falls on each 0.1 of v; the small offset keeps a value just
                          // under a step, through float error, from landing late. Tick 0 is silent
                          // because lastTick starts there, and the pitch climbs from 1 to 1.5.
                          const int tick = int(std::floor(v / 0.1f + 1e-4f));
                          if (tick <= *lastTick) return;
                          *lastTick = tick;
                          VibrationController::Light();
                          wc::Audio::play("FSProgressFill", 1, 1.f + 0.5f * v / T);
                      },
                      this)
        .setEase(wc::Ease::InOutQuad)
        .setDelay(0.2f);
}

void ItemProgress::setCompletedLook() {
    completed_ = true;
    if (wc::GameObject* r = raysObj1_.get()) r->setActive(true);
    if (wc::GameObject* r = raysObj2_.get()) r->setActive(true);
    if (wc::Text* tf = percTF_.get()) tf->gameObject()->setActive(false);
    WinFSItem* item = activeItem_.get();
    if (!item) return;
    item->setCompleted();
    wc::Transform* t = item->transform();
    const wc::Vec3 s = t->localScale();
    wc::TransformTweens::scale(t, s * 1.1f, 1.2f).setLoops(-1, wc::LoopType::Yoyo).setEase(wc::Ease::InOutQuad);
    const float rest = t->localEulerAngles().z;
    wc::Ref<wc::Transform> ref(t);
    wc::Tween sway = wc::Tweens::value(-10.f, 10.f, 0.7f,
                                       [ref, rest](const float& a) {
                                           if (ref) ref->setLocalEulerAngles(wc::Vec3(0, 0, rest + a));
                                       },
                                       this)
                         .setLoops(-1, wc::LoopType::Yoyo)
                         .setEase(wc::Ease::InOutQuad);
    // Halfway through the 0.7 s swing the eased angle is 0, so the sway starts from the resting
    // pose instead of jumping to -10 degrees.
    sway.gotoTime(0.35f, true);
}

void ItemProgress::onUpdate() {
    // Per frame, not per second.
    if (wc::GameObject* r = raysObj1_.get(); r && r->activeInHierarchy()) r->transform()->rotate(wc::Vec3(0, 0, -0.1f));
    if (wc::GameObject* r = raysObj2_.get(); r && r->activeInHierarchy()) r->transform()->rotate(wc::Vec3(0, 0, 0.07f));
}

}  // namespace game
