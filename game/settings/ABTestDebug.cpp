/*
 * Finds its label among the child texts at start, then keeps it in step with ABTest every frame
 * and passes the button presses on to it.
 */
#include "game/settings/ABTestDebug.h"

#include "engine/ui/Text.h"
#include "game/settings/ABTest.h"
#include "game/util/TextTools.h"

namespace game {

void ABTestDebug::onStart() {
    for (wc::Text* t : gameObject()->getComponentsInChildren<wc::Text>())
        if (TextTools::startsWith(t->gameObject()->name(), "VersionNameTF")) versionLabel_.reset(t);
}

void ABTestDebug::onUpdate() {
    ABTest* ab = ABTest::instance();
    if (!versionLabel_ || !ab) return;
    // The dereference relies on the check above: with an instance present, GetTrackingVersion
    // returns a value.
    std::string text = "ABTestID = " + std::to_string(ab->curABTestID) + "\r\nVersion = " + *ABTest::GetTrackingVersion();
    if (versionLabel_->text() != text) versionLabel_->setText(text);
}

void ABTestDebug::onClearClick() { ABTest::clearABTest(); }

void ABTestDebug::onChangeTestClick() {
    if (ABTest* ab = ABTest::instance()) ab->nextABTest();
}

}  // namespace game
