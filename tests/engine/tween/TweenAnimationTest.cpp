/*
 * Checks tweens that are described as component data in a template and start without any code
 * asking for them. Each test loads the same small object tree from JSON, lets frames pass, and
 * looks at the poses or at the number of live tweens. Both animations loop endlessly, so they end
 * only when something stops them or their object goes away.
 */
#include "tests/engine/tween/TweenTestKit.h"

#include "engine/core/Assets.h"
#include "engine/core/Loader.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"

namespace wc::test {
namespace {

class TweenAnimationTest : public TweenTest {
protected:
    // Builds the template in memory. The root bobs from y = 1 to 1.5 and back, one second each
    // way, while the child turns 360 degrees every two seconds.
    GameObject* load() {
        Template t;
        t.key = "Test/Coin";
        t.data = nlohmann::json::parse(R"({
            "name": "Coin", "position": [0, 1, 0],
            "components": [
                { "type": "TweenAnimation", "kind": "LocalMove", "endValue": [0, 0.5, 0], "relative": true,
                  "duration": 1, "ease": "InOutSine", "loops": -1, "loopType": "Yoyo" } ],
            "children": [ { "name": "Model", "components": [
                { "type": "TweenAnimation", "kind": "LocalRotate", "endValue": [0, 360, 0], "relative": true,
                  "duration": 2, "ease": "Linear", "loops": -1, "loopType": "Incremental", "id": "spin" } ] } ]
        })");
        return Loader::instantiate(t, nullptr);
    }
};

TEST_F(TweenAnimationTest, PlaysWhatTheTemplateSetsUp) {
    GameObject* coin = load();
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(problems().empty());
    Transform* model = coin->findChild("Model")->transform();
    run(1);
    EXPECT_NEAR(coin->transform()->localPosition().y, 1.5f, 1e-2f);
    EXPECT_NEAR(model->localEulerAngles().y, 180.f, 0.1f);
    // At 2.5 s the root is halfway through its third swing, going up again: 1 + 0.5 * 0.5 = 1.25.
    // The child has turned 450 degrees, which reads as 90.
    run(1.5f);
    EXPECT_NEAR(coin->transform()->localPosition().y, 1.25f, 1e-2f);
    EXPECT_TRUE(Tweens::isTweening("spin"));
    EXPECT_NEAR(model->localEulerAngles().y, 90.f, 0.1f);  // the second turn goes on past 360
}

TEST_F(TweenAnimationTest, StopAllInStopsTheObjectAndItsChildrenWhereTheyAre) {
    GameObject* coin = load();
    // The child is switched off first, so the final count of zero also covers an inactive object
    // below the root.
    coin->findChild("Model")->setActive(false);
    run(0.5f);
    TweenAnimation::stopAllIn(coin);
    Vec3 at = coin->transform()->localPosition();
    run(1);
    // Compared exactly: a stopped tween must not write the position again, not even by a rounding
    // error.
    EXPECT_EQ(coin->transform()->localPosition(), at);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenAnimationTest, DestroyingTheObjectEndsItsAnimation) {
    GameObject* coin = load();
    run(0.2f);
    Engine::destroy(coin);
    step(1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

}  // namespace
}  // namespace wc::test
