/*
 * Builds small object trees and checks which objects and components each search finds, and in what
 * order. Searches by name under a parent or among a scene's roots count inactive objects, while
 * the global searches skip them unless asked. Order follows the hierarchy and sibling positions,
 * not creation time, so several tests create objects out of order or move them. Component searches
 * match by run-time type, including subclasses and interfaces, unless the exact form is used.
 */
#include "tests/engine/core/CoreTest.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace wc::test {
namespace {

// Not derived from Component, so a search for it has to go through the run-time type of each
// component.
struct IFlyAnimal {
    virtual ~IFlyAnimal() = default;
};
class Elephant : public Component {};
// Adds nothing to Elephant, so only its type can tell the two apart in an exact look-up.
class ElephantInGroup : public Elephant {};
class Eagle : public Component, public IFlyAnimal {};

class LookupTest : public CoreTest {
protected:
    GameObject* child(GameObject* parent, const std::string& name, bool active = true) {
        GameObject* g = GameObject::create(name);
        g->setParent(parent, false);
        g->setActive(active);
        return g;
    }
};

TEST_F(LookupTest, DirectChildByNameFirstMatchInactiveCounts) {
    GameObject* root = GameObject::create("Root");
    // The inactive child comes first among two with the same name, so a search that skipped
    // inactive children would return the second one.
    GameObject* hidden = child(root, "Fill", false);
    GameObject* second = child(root, "Fill");
    GameObject* deep = child(second, "Deep");
    child(root, "FillBar");
    EXPECT_EQ(root->findChild("Fill"), hidden);
    EXPECT_EQ(root->findChild("fill"), nullptr);  // case counts
    EXPECT_EQ(root->findChild("Deep"), nullptr);  // direct children only
    EXPECT_EQ(root->findChild("Fil"), nullptr);   // whole names only
    EXPECT_EQ(root->findPath("Fill/Deep"), nullptr);  // the first "Fill" has no such child
    EXPECT_EQ(second->findPath("Deep"), deep);
    // All three children start with "Fill"; the first in sibling order wins.
    EXPECT_EQ(root->findChildByPrefix("Fill"), hidden);
    EXPECT_EQ(root->findChildByPrefix("FillB")->name(), "FillBar");
    EXPECT_EQ(root->transform()->find("Fill"), hidden->transform());
    // Moving the second "Fill" to the front changes which one is found, so the search goes by
    // sibling order and not by age. The other child shifts from index 0 to 1.
    second->setSiblingIndex(0);
    EXPECT_EQ(root->findChild("Fill"), second);
    EXPECT_EQ(second->siblingIndex(), 0);
    EXPECT_EQ(hidden->siblingIndex(), 1);
}

TEST_F(LookupTest, RootsAndActiveObjectsAcrossScenes) {
    Scene* main = SceneManager::activeScene();
    Scene* ui = SceneManager::createScene("UI");
    // The same name is used in both scenes, inactive in one and active in the other, so the result
    // shows which rule a search applied.
    GameObject* off = GameObject::create("Hud", main);
    off->setActive(false);
    GameObject* on = GameObject::create("Hud", ui);
    GameObject* below = child(GameObject::create("Canvas", ui), "Button");
    EXPECT_EQ(main->findRoot("Hud"), off);  // inactive roots count
    EXPECT_EQ(main->findRootByPrefix("Hu"), off);
    EXPECT_EQ(main->findRoot("Canvas"), nullptr);  // other scenes are not searched
    EXPECT_EQ(GameObject::find("Hud"), on);        // active only, every scene
    EXPECT_EQ(GameObject::find("Button"), below);  // children too
}

TEST_F(LookupTest, ComponentsBelowActiveOnlyOrHiddenTooInHierarchyOrder) {
    GameObject* root = GameObject::create("Root");
    GameObject* a = child(root, "A");
    GameObject* hidden = child(root, "Hidden", false);
    GameObject* underHidden = child(hidden, "UnderHidden");
    GameObject* b = child(root, "B");
    // Made last but placed under A, so a depth-first walk must list its component before those of
    // Hidden and B.
    GameObject* a1 = child(a, "A1");
    Recorder* ra1 = a1->addComponent<Recorder>();
    Recorder* rh = hidden->addComponent<Recorder>();
    Recorder* ruh = underHidden->addComponent<Recorder>();
    Recorder* rb = b->addComponent<Recorder>();
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), ra1);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(), (std::vector<Recorder*>{ra1, rb}));
    // With inactive objects included, Hidden's own component comes before the one on its child,
    // and B follows once that branch is finished.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{ra1, rh, ruh, rb}));
    // The object itself is searched even when it is inactive.
    EXPECT_EQ(hidden->getComponentInChildren<Recorder>(), rh);
    EXPECT_EQ(a1->getComponentInParent<Recorder>(), ra1);
    // The upward search starts at the object itself, then visits its parent, and finds components
    // here although both objects are inactive.
    EXPECT_EQ(underHidden->getComponentsInParent<Recorder>(), (std::vector<Recorder*>{ruh, rh}));
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra1, rb}));
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(true), (std::vector<Recorder*>{ra1, rh, ruh, rb}));
    EXPECT_EQ(GameObject::findObjectOfType<Recorder>(), ra1);
    // Destruction is still pending, as no frame is stepped, yet the search already leaves out A1
    // because its parent A is marked.
    Engine::destroy(a);
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>(), (std::vector<Recorder*>{rb}));
}

TEST_F(LookupTest, ExactTypeAndInterfaceLookups) {
    GameObject* g = GameObject::create("Animals");
    // The subclass is added first, so the plain look-up below meets it before the Elephant that
    // the exact look-up must reach.
    auto* grouped = g->addComponent<ElephantInGroup>();
    auto* plain = g->addComponent<Elephant>();
    auto* eagle = g->addComponent<Eagle>();
    EXPECT_EQ(g->getComponent<Elephant>(), grouped);        // a subclass matches
    EXPECT_EQ(g->getComponentExact<Elephant>(), plain);     // an exact look-up skips it
    EXPECT_EQ(g->getComponentExact<ElephantInGroup>(), grouped);
    // The result points at the Eagle's IFlyAnimal part, so the expected pointer is cast to that
    // same base.
    EXPECT_EQ(g->getComponent<IFlyAnimal>(), static_cast<IFlyAnimal*>(eagle));
    // Both elephants count, the subclass as well; the Eagle does not.
    EXPECT_EQ(g->getComponents<Elephant>().size(), 2u);
    EXPECT_EQ(g->getComponent<Recorder>(), nullptr);
    g->removeComponent(grouped);
    EXPECT_EQ(g->getComponent<Elephant>(), plain);  // removed ones are gone at once
}

}  // namespace
}  // namespace wc::test
