/*
 * Starts a faded scene change by building a Fader, from the settings' template when there is one
 * and from scratch otherwise, and handing it the scene, colour and speed. The static flag is
 * raised here and lowered by the Fader through DoneFading at its end, so requests made in between
 * are refused with a warning.
 */
#include "game/cycle/FadeEffectSceneLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/cycle/Fader.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// Returns null when the template cannot be instantiated, which sends Fade to the plain cover.
Fader* faderFromTemplate(const wc::Template& t) {
    wc::GameObject* go = wc::instantiate(t);
    if (!go) return nullptr;
    go->setActive(true);
    Fader* f = go->addComponent<Fader>();
    if (!go->getComponent<wc::CanvasGroup>()) go->addComponent<wc::CanvasGroup>();
    return f;
}

// A plain full-screen image of the fade colour, with no bar.
Fader* plainFader() {
    wc::GameObject* go = wc::GameObject::create("Fader");
    // Above the HUD and the level's own interface, as the template's canvas is.
    go->addComponent<wc::Canvas>()->setSortingOrder(100);
    Fader* f = go->addComponent<Fader>();
    go->addComponent<wc::CanvasGroup>();
    go->addComponent<wc::Image>();
    return f;
}

}  // namespace

void FadeEffectSceneLoad::Fade(const std::string& scene, const wc::Color& col, float multiplier) {
    if (areWeFading_) {
        wc::Log::warn("Already Fading");
        return;
    }
    GameSettings* s = GameSettings::config();
    wc::Template* t = s ? s->levelsChangeFaderPrefab.get() : nullptr;
    Fader* f = t ? faderFromTemplate(*t) : nullptr;
    if (!f) f = plainFader();
    // The start flag goes last because Fader::fadeLoop idles until it is set and then relies on
    // the other values.
    f->fadeScene = scene;
    f->fadeDamp = multiplier;
    f->fadeColor = col;
    f->start = true;
    areWeFading_ = true;
}

}  // namespace game
