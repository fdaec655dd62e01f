/*
 * Tests the list helpers together with the random range, sign and box corner helpers. The shuffle
 * tests depend on the one shared generator: they seed it, run the helper, then compare the next
 * value drawn with a reference taken from the same seed. That fixes the number of draws as well as
 * the resulting order, so an extra draw anywhere between seeding and comparison breaks them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/util/ArrayTools.h"
#include "game/util/BoundsHelper.h"
#include "game/util/GSMinMaxFloat.h"
#include "game/util/MathExt.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

class ArrayToolsTest : public GameCoreTest {};

// The expected shuffle, replayed from the same seed: one draw over the whole range per index.
std::vector<int> replayShuffle(std::vector<int> v, uint32_t seed) {
    wc::Random::seed(seed);
    // An element already placed can be moved again, so a shuffle that draws only from the
    // remaining tail would give another order. The upper bound of the draw has to be exclusive, or
    // the index could run past the end.
    for (int i = 0; i < int(v.size()); ++i) std::swap(v[size_t(i)], v[size_t(wc::Random::range(0, int(v.size())))]);
    return v;
}

TEST_F(ArrayToolsTest, RandomSortDrawsOncePerIndexOverTheWholeRange) {
    std::vector<int> v{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<int> expected = replayShuffle(v, 77);
    // Taken straight after the replay, this is the value that follows its eight draws. It must be
    // read before the generator is seeded again.
    float after = wc::Random::value();
    wc::Random::seed(77);
    ArrayTools::RandomSort(v);
    EXPECT_EQ(v, expected);
    EXPECT_EQ(wc::Random::value(), after);  // exactly n draws were made

    std::array<int, 8> a{0, 1, 2, 3, 4, 5, 6, 7};
    wc::Random::seed(77);
    ArrayTools::RandomSort(std::span<int>(a));
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), expected);
}

TEST_F(ArrayToolsTest, ShortSequencesDrawOnceOrNotAtAll) {
    wc::Random::seed(5);
    // The result can only be 0 and is dropped; the call matters because it moves the generator on
    // by one draw, as a shuffle of one element does.
    wc::Random::range(0, 1);
    float afterOne = wc::Random::value();
    wc::Random::seed(5);
    float afterNone = wc::Random::value();

    std::vector<std::string> one{"a"};
    wc::Random::seed(5);
    ArrayTools::RandomSort(one);
    EXPECT_EQ(one, std::vector<std::string>{"a"});
    EXPECT_EQ(wc::Random::value(), afterOne);

    std::vector<std::string> none;
    wc::Random::seed(5);
    ArrayTools::RandomSort(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(wc::Random::value(), afterNone);
}

// An empty list yields a value-initialised element, "" for strings and nullptr for pointers, and
// stays empty. Otherwise pop takes from the back and shift from the front: {1, 2, 3} gives 3, then
// 1, and {2} remains.
TEST_F(ArrayToolsTest, PopAndShiftOfAnEmptyListGiveTheDefault) {
    std::vector<std::string> empty;
    EXPECT_EQ(ArrayTools::pop(empty), "");
    EXPECT_EQ(ArrayTools::shift(empty), "");
    EXPECT_TRUE(empty.empty());
    std::vector<int*> refs;
    EXPECT_EQ(ArrayTools::pop(refs), nullptr);

    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(ArrayTools::pop(v), 3);
    EXPECT_EQ(ArrayTools::shift(v), 1);
    EXPECT_EQ(v, std::vector<int>{2});
}

TEST_F(ArrayToolsTest, RandomItemLeavesTheListAndCopyJoinKeepOrder) {
    std::vector<int> v{4, 5, 6};
    for (int i = 0; i < 20; ++i) {
        int item = ArrayTools::getRandomItem(v);
        EXPECT_TRUE(item >= 4 && item <= 6);
    }
    EXPECT_EQ(v, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(ArrayTools::Copy(v), v);
    EXPECT_EQ(ArrayTools::join(v, ", "), "4, 5, 6");
    int sum = 0;
    ArrayTools::forEach<int>(v, [&](int& x) { sum += x; });
    EXPECT_EQ(sum, 15);
}

TEST_F(ArrayToolsTest, RangeValuesStayInsideBothEnds) {
    GSMinMaxFloat r{15, 25};
    for (int i = 0; i < 100; ++i) {
        float f = r.getRandValue();
        EXPECT_GE(f, 15.f);
        EXPECT_LE(f, 25.f);
    }
    // A range of zero width must return its bound exactly, with no rounding drift.
    EXPECT_EQ((GSMinMaxFloat{3, 3}).getRandValue(), 3.f);
}

TEST_F(ArrayToolsTest, SignsAndCorners) {
    // Zero counts as positive for both the float and the integer form, so the result is never 0
    // here.
    EXPECT_EQ(MathExt::Sign(0.f), 1.f);
    EXPECT_EQ(MathExt::Sign(-0.5f), -1.f);
    EXPECT_EQ(MathExt::Sign(0), 1);
    EXPECT_EQ(MathExt::Sign(-3), -1);
    EXPECT_EQ(MathExt::Abs(-2.f), 2.f);

    // Centre (1, 2, 3) and size (2, 4, 6) give half sizes (1, 2, 3), so the box runs from (0, 0,
    // 0) to (2, 4, 6). The corner order matters to callers that index it: z flips at index 1 and y
    // at index 2.
    wc::Bounds box({1, 2, 3}, {2, 4, 6});
    std::vector<wc::Vec3> c = BoundsHelper::GetCorners(box, true);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0], wc::Vec3(0, 0, 0));
    EXPECT_EQ(c[1], wc::Vec3(0, 0, 6));
    EXPECT_EQ(c[2], wc::Vec3(0, 4, 0));
    EXPECT_EQ(c[7], wc::Vec3(2, 4, 6));
    // With false the centre is left out, so the first corner is just the negated half size.
    EXPECT_EQ(BoundsHelper::GetCorners(box, false)[0], wc::Vec3(-1, -2, -3));
}

}  // namespace game::test
