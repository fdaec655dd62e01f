/*
 * Plays the real game through simulated touches, from the start screen to a won or lost level.
 * bootTo loads the first scene and waits for the start screen, startLevel taps past it, and
 * playLevel then repeats nextMove and playMove until the level ends or the time is up. Moves are
 * chosen from game state, but they are carried out by pointer events at screen positions, so
 * buttons, camera and raycasts take part. Pictures are drawn only when a folder is set in the
 * environment or startDrawing is called.
 */
#include "tests/support/game/PlayDriver.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/services/ServicesModule.h"
#include "engine/spline/SplineModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/ZoneGoal.h"
#include "game/player/AnimalButton.h"
#include "game/player/Player.h"
#include "game/screens/StartScreen.h"
#include "game/settings/GameSettings.h"

namespace game::test {

void PlayDriver::SetUp() {
    CycleTest::SetUp();
    wc::installSpline();
    wc::installInput();
    installLevelModules();
    wc::installServices({false, true});
    // An empty variable counts as unset: no drawing starts and shot() writes nothing.
    if (const char* dir = std::getenv("WILDCALL_PLAY_SHOTS"); dir && *dir) {
        shotsDir_ = dir;
        drawing_ = wc::startOffscreenRendering(wc::Application::screenWidth(), wc::Application::screenHeight());
    }
}

void PlayDriver::TearDown() {
    if (drawing_) wc::stopOffscreenRendering();
    wc::Screenshot::clear();
    CycleTest::TearDown();
}

void PlayDriver::bootTo(int level) {
    // Saved before the scene loads, so that the game starts up with this level. Level 1 leaves the
    // saved value as it is.
    if (level > 1) GameSettings::setCurLevel(level);
    wc::SceneManager::loadScene(0);
    // Waits 10 s at most. It goes on without failing when the time runs out, so a start screen
    // that never came shows up in later steps.
    stepUntil([] { return StartScreen::current() && StartScreen::current()->gameObject()->activeInHierarchy() &&
                          !GameStartLoadingOverlay::IsActive(); },
              10);
    step(10);  // the start screen's guards count frames
}

void PlayDriver::startLevel() {
    // A notice over the start screen (the forced bee level's) is closed with its OK first.
    if (tapButton("OkBtn")) step(30);
    const float w = float(wc::Application::screenWidth()), h = float(wc::Application::screenHeight());
    // Open sky above the level, away from the start screen's buttons.
    tap({w * 0.5f, h * 0.62f});
    stepUntil([] { return GameController::GameStarted; }, 2);
    step(30);
}

// --- touches ---

void PlayDriver::press(const wc::Vec2& screen) {
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, screen);
    step();
}

void PlayDriver::release(const wc::Vec2& screen) {
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, screen);
    step();
}

void PlayDriver::tap(const wc::Vec2& screen) {
    press(screen);
    // Down and up fall in separate frames, so the game sees a press before the release and a tap
    // takes two frames.
    release(screen);
}

namespace {
wc::GameObject* findActive(wc::GameObject* go, const std::string& name) {
    // An inactive object ends the search of its branch, since nothing below it can be on screen.
    if (!go || !go->activeInHierarchy()) return nullptr;
    if (go->name() == name) return go;
    for (int i = 0; i < go->childCount(); ++i)
        if (wc::GameObject* hit = findActive(go->child(i), name)) return hit;
    return nullptr;
}
}  // namespace

wc::GameObject* PlayDriver::shown(const std::string& name, wc::GameObject* root) {
    if (root) return findActive(root, name);
    // Without a root only interface objects are searched, so a world object of the same name is
    // not found.
    for (wc::RectTransform* rt : wc::GameObject::findObjectsOfType<wc::RectTransform>())
        if (rt->gameObject()->name() == name && rt->gameObject()->activeInHierarchy()) return rt->gameObject();
    return nullptr;
}

bool PlayDriver::tapButton(const std::string& name, wc::GameObject* root) {
    wc::GameObject* target = shown(name, root);
    if (!target) return false;
    tap(centreOf(target));
    // True means the tap was made at the button's centre, not that the button reacted to it.
    return true;
}

void PlayDriver::hold(const wc::Vec2& screen, float seconds) {
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, screen);
    // At least one frame, even for a hold of zero seconds. The move event is repeated each frame
    // to keep the finger reported at its place until the release.
    for (int i = 0, n = std::max(1, int(seconds * 60)); i < n; ++i) {
        wc::Input::feedPointer(wc::PointerEventType::Move, 0, screen);
        step();
    }
    release(screen);
}

// --- reading the screen ---

std::optional<wc::Vec2> PlayDriver::screenOf(const wc::Vec3& world) {
    Player* p = Player::current();
    // The player's own camera comes first, because the point has to match the view the player taps
    // in. The main camera serves when there is no player or it has none.
    wc::Camera* cam = p && p->camera ? p->camera.get() : wc::Camera::main();
    if (!cam) return std::nullopt;
    const wc::Vec3 s = cam->worldToScreenPoint(world);
    // A depth of zero or less lies behind the camera, where x and y could still look valid. The
    // left and bottom edges count as on screen, the right and top edges do not.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(wc::Application::screenWidth()) ||
        s.y >= float(wc::Application::screenHeight()))
        return std::nullopt;
    // Under a button (the restart button over a body flung high) a finger would press the
    // button, not call an animal: not a place to tap.
    static std::vector<wc::UIHit> hits;
    // The list is kept between calls, so hits from the last call must be dropped first.
    hits.clear();
    wc::EventSystem::raycastAll(wc::Vec2(s.x, s.y), hits);
    if (!hits.empty()) return std::nullopt;
    return wc::Vec2(s.x, s.y);
}

wc::Vec2 PlayDriver::centreOf(wc::GameObject* uiObject) {
    auto* rt = uiObject ? uiObject->getComponent<wc::RectTransform>() : nullptr;
    // An object without a rectangle gives the corner (0, 0), so callers pass interface objects.
    if (!rt) return {0, 0};
    const wc::Rect r = rt->worldRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

AnimalButton* PlayDriver::button(AnimalType type) {
    for (AnimalButton* b : AnimalButton::allAnimalButtons())
        if (b->animalType == type && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
}

ActionZone* PlayDriver::currentZone() {
    // While the player moves between zones there is no current zone, so no targets or moves are
    // offered.
    if (Player::IsZoneSwitching()) return nullptr;
    ActionZone* z = ActionsZonesManager::curZone();
    return z && z->isActive && !z->completed ? z : nullptr;
}

wc::Vec3 PlayDriver::aimOf(Character* c) {
    // Without a head body the head is taken as 1.5 above the character's position. For a character
    // at y = 0 the chest is then at 1.0.
    const wc::Vec3 head = c->headBody ? c->headBody->transform()->position() : c->transform()->position() + wc::Vec3(0, 1.5f, 0);
    const wc::Vec3 chest = head - wc::Vec3(0, 0.5f, 0);
    // Close up the chest may sit below the screen's edge: a finger taps the head then.
    if (screenOf(chest)) return chest;
    if (screenOf(head)) return head;
    // Neither point can be tapped. targets() tests the returned point again and leaves such a
    // character out.
    return chest;
}

std::vector<Character*> PlayDriver::targets() {
    std::vector<Character*> out;
    ActionZone* z = currentZone();
    if (!z) return out;
    for (auto& ref : z->zoneCharacters) {
        Character* c = ref.get();
        // Ragdolls and characters getting up are passed over until they stand again, so no animal
        // is spent on them.
        if (!c || c->isDead || c->isGood || c->usesRagdoll() || c->isGettingUp) continue;
        if (!c->gameObject()->activeInHierarchy() || !screenOf(aimOf(c))) continue;
        out.push_back(c);
    }
    const wc::Vec3 from = Player::current() ? Player::current()->transform()->position() : wc::Vec3(0);
    // Nearest first, so that front() is the enemy closest to reaching the player.
    std::sort(out.begin(), out.end(), [&](Character* a, Character* b) {
        return glm::distance(a->transform()->position(), from) < glm::distance(b->transform()->position(), from);
    });
    return out;
}

// --- playing ---

bool PlayDriver::select(AnimalType type) {
    AnimalButton* b = button(type);
    if (!b) return false;
    // A button that is already selected is not tapped again; the call just reports it as selected.
    if (!b->selected()) {
        tap(centreOf(b->gameObject()));
        step();
    }
    // Read back from the button after the frames have run, so a tap the game refused gives false.
    return b->selected();
}

std::optional<PlayDriver::Move> PlayDriver::nextMove() {
    ActionZone* z = currentZone();
    if (!z) return std::nullopt;
    auto charged = [](AnimalType t) {
        AnimalButton* b = button(t);
        return b && b->canUse();
    };
    // Position of the first goal in the list that is not yet met, or nothing when all are met or
    // the list is empty.
    auto goalPos = [](const std::vector<ActionZone::Goal>& goals) -> std::optional<wc::Vec3> {
        for (const auto& g : goals)
            if (g.get() && !g.get()->zoneGoalMet()) return g.owner->transform()->position();
        return std::nullopt;
    };
    auto allowed = [this](AnimalType t) { return std::find(animals.begin(), animals.end(), t) != animals.end(); };
    auto usable = [&](AnimalType t) { return allowed(t) && charged(t); };
    // In bee mode the bees gun takes the bar's place: bees press buttons and sting enemies.
    const bool bees = GameController::IsBeeMode && usable(AnimalType::Special);
    // The zone takes its goals in order: its enemies first, then walls, buttons, breakables.
    std::vector<Character*> enemies = targets();
    if (!enemies.empty()) {
        if (bees) return Move{AnimalType::Special, aimOf(enemies.front())};
        // The order of `animals` is the order of preference: the first charged one is sent.
        // Special is left out because it is played by holding, and only in bee mode.
        for (AnimalType t : animals)
            if (charged(t) && t != AnimalType::Special) return Move{t, aimOf(enemies.front())};
        // With enemies in view and nothing charged the driver waits and does not turn to the
        // zone's other goals.
        return std::nullopt;
    }
    auto inView = [](const std::optional<wc::Vec3>& p) { return p && screenOf(*p); };
    // A wall in view holds back the later goals until an elephant can be used. A wall out of view
    // is passed over, so the buttons and breakables get their turn.
    if (auto p = goalPos(z->elephantBreakWalls); inView(p)) {
        if (usable(AnimalType::Elephant)) return Move{AnimalType::Elephant, *p};
        return std::nullopt;
    }
    if (auto p = goalPos(z->eagleTriggerBtns); inView(p)) {
        if (usable(AnimalType::Eagle)) return Move{AnimalType::Eagle, *p};
        if (bees) return Move{AnimalType::Special, *p};
        return std::nullopt;
    }
    if (auto p = goalPos(z->gorillaBreakableObjects); inView(p) && usable(AnimalType::Gorilla))
        return Move{AnimalType::Gorilla, *p};
    return std::nullopt;
}

bool PlayDriver::playMove() {
    std::optional<Move> m = nextMove();
    if (!m || !select(m->animal)) return false;
    // Worked out anew, because selecting may have run frames in which the camera moved or a button
    // came over the target.
    std::optional<wc::Vec2> at = screenOf(m->target);
    // The animal stays selected, so a later try at the same kind of move needs no second tap on
    // its button.
    if (!at) return false;
    if (m->animal == AnimalType::Special)
        hold(*at, beesHoldSeconds);  // the gun fires at the held finger
    else
        tap(*at);
    return true;
}

bool PlayDriver::playLevel(float seconds, float pause) {
    const int frames = int(seconds * 60);
    int elapsed = 0;
    // The limit is counted in frames at 60 per second, so 10 s allows 600 whatever the real speed
    // of the machine.
    while (!levelFinished() && elapsed < frames) {
        const bool bees = GameController::IsBeeMode;
        if (playMove()) {
            // A held finger already waited; a tap waits for the animal to land.
            const int wait = bees ? 0 : int(pause * 60);
            for (int i = 0; i < wait && !levelFinished(); ++i) step();
            // Each move adds a fixed amount and is not measured. A tap with a pause of 1 s adds 60
            // + 3 = 63 frames, even when the level ended during the wait.
            elapsed += wait + (bees ? int(beesHoldSeconds * 60) : 3);
        } else {
            // No move is possible now, so one frame passes and the state is looked at again.
            step();
            ++elapsed;
        }
    }
    return levelWon();
}

bool PlayDriver::idleUntilLoss(float seconds) {
    stepUntil(levelFinished, seconds);
    // Running out of time is not a loss: it returns false, just as a win does.
    return levelFinished() && !levelWon();
}

bool PlayDriver::levelFinished() { return GameController::current() && GameController::current()->gameFinished; }

// levelFinished() comes first because it also makes sure that a controller exists.
bool PlayDriver::levelWon() { return levelFinished() && GameController::current()->isWin; }

std::vector<std::string> PlayDriver::finishes() const {
    std::vector<std::string> out;
    for (auto& e : events("level_finish")) out.push_back(e["params"]["result"].get<std::string>());
    return out;
}

bool PlayDriver::startDrawing(int w, int h) {
    // Drawing already under way has the old size, so it is stopped before the screen changes and
    // started again at the new size.
    if (drawing_) wc::stopOffscreenRendering();
    wc::Application::setScreen(w, h, wc::Application::screenDpi());
    drawing_ = wc::startOffscreenRendering(w, h);
    return drawing_;
}

bool PlayDriver::drawFrame() {
    if (!drawing_) return false;
    const std::string scratch = dataDir() + "/frame.png";
    // The request names the frame that the next step() runs. Asking for a picture makes that frame
    // be drawn in full; the same scratch file is overwritten each time.
    wc::Screenshot::request(scratch, {wc::Time::frameCount() + 1});
    step();
    // Clears the request so that it cannot carry over into a later frame.
    wc::Screenshot::clear();
    return true;
}

void PlayDriver::shot(const std::string& name) {
    if (!drawing_ || shotsDir_.empty()) return;
    // The next frame is drawn whole, the interface over the world, and written.
    wc::Screenshot::request(shotsDir_ + "/" + name + ".png", {wc::Time::frameCount() + 1});
    step();
    wc::Screenshot::clear();
}

}  // namespace game::test
