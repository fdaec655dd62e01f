/*
 * Shifts chosen interface parts down once if the canvas is narrow enough. onStart() checks the
 * proportions, gathers the named children and the extra objects into one list and moves each entry
 * by the same world distance.
 */
#include "game/hud/MobileTopOffsetUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
std::vector<std::string> splitNames(const std::string& list) {
    std::vector<std::string> names;
    size_t from = 0;
    // "A, B,,C" gives A, B and C, as blank pieces are dropped. After the last piece `from` is size
    // + 1, which ends the loop.
    while (from <= list.size()) {
        size_t comma = std::min(list.find(',', from), list.size());
        std::string n = list.substr(from, comma - from);
        size_t b = n.find_first_not_of(" \t\r\n");
        size_t e = n.find_last_not_of(" \t\r\n");
        if (b != std::string::npos) names.push_back(n.substr(b, e - b + 1));
        from = comma + 1;
    }
    return names;
}

void moveDown(wc::GameObject* go, float d) {
    wc::Transform* t = go->transform();
    t->setPosition(t->position() - wc::Vec3(0, d, 0));
}
}  // namespace

void MobileTopOffsetUI::onStart() {
    wc::Canvas* canvas = getComponentInParent<wc::Canvas>();
    if (!canvas) return;
    const wc::Vec2 size = wc::RectTransform::of(canvas->gameObject())->size();
    const std::vector<std::string> names = splitNames(offsetObjectChildsNames);
    // The height is tested first to avoid dividing by zero. At the default limit 1080 x 2340
    // (0.46) is moved and 1080 x 1920 (0.56) is not.
    if (size.y <= 0 || size.x / size.y >= minScreenAspectRatio) return;
    // The scale turns canvas units into the world units moveDown() works in: a height of 2000 at
    // scale 0.5 gives 35.
    const float d = size.y * 0.035f * canvas->transform()->lossyScale().y;
    auto named = [&](const wc::GameObject* g) {
        return g->parent() == gameObject() && std::find(names.begin(), names.end(), g->name()) != names.end();
    };
    std::vector<wc::GameObject*> moved;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        wc::GameObject* c = gameObject()->child(i);
        if (named(c)) moved.push_back(c);
    }
    for (auto& ref : addonOffsetObjects) {
        wc::GameObject* g = ref.get();
        // An object both named and listed, or listed twice, is still moved once.
        if (g && !named(g) && std::find(moved.begin(), moved.end(), g) == moved.end()) moved.push_back(g);
    }
    for (wc::GameObject* g : moved) moveDown(g, d);
}

}  // namespace game
