#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/platform/Random.h"

namespace {

std::vector<int> draws(long seed, int count) {
    eng::srand(seed);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(eng::rand());
    return out;
}

}  // namespace

TEST(Random, TheSameSeedGivesTheSameSequence) {
    const std::vector<int> first = draws(1767225600, 1000);
    const std::vector<int> second = draws(1767225600, 1000);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, draws(1767225601, 1000));
    for (int v : first) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, eng::kRandMax);
    }
}

TEST(Random, DrawsComeFromTheC48BitGenerator) {
    // The game's draws must match lrand48 after srand48, on every machine.
    // The start of the sequence for seed 0, worked out from the generator's
    // formula (x = 0x5DEECE66D x + 11 mod 2^48, answer x >> 17), pins that down.
    eng::srand(0);
    const std::vector<int> ours = {eng::rand(), eng::rand(), eng::rand()};
    srand48(0);
    const std::vector<int> c48 = {static_cast<int>(lrand48()), static_cast<int>(lrand48()),
                                  static_cast<int>(lrand48())};
    EXPECT_EQ(ours, c48);
    EXPECT_EQ(ours, (std::vector<int>{366850414, 1610402240, 206956554}));
}

namespace {

// A pinned seed is process-wide: every case leaves it cleared.
class FixedSeed : public testing::Test {
protected:
    ~FixedSeed() override { eng::clearFixedSeed(); }
};

}  // namespace

TEST_F(FixedSeed, EverySeedingUsesThePinnedSeedInsteadOfItsArgument) {
    const std::vector<int> pinned = draws(42, 50);
    eng::setFixedSeed(42);
    EXPECT_TRUE(eng::hasFixedSeed());
    // Two scene starts seeding from different clock readings draw alike.
    EXPECT_EQ(draws(1767225600, 50), pinned);
    EXPECT_EQ(draws(1767225999, 50), pinned);
    eng::clearFixedSeed();
    EXPECT_FALSE(eng::hasFixedSeed());
    EXPECT_EQ(draws(7, 50), draws(7, 50));
    EXPECT_NE(draws(7, 50), pinned);
}

TEST_F(FixedSeed, PinningTakesEffectAtTheNextSeeding) {
    const std::vector<int> five = draws(5, 2);
    const int ninetyNine = draws(99, 1)[0];
    eng::srand(5);
    (void)eng::rand();
    eng::setFixedSeed(99);
    // The sequence seeded with 5 goes on; only the next srand() takes 99.
    EXPECT_EQ(eng::rand(), five[1]);
    eng::srand(5);
    EXPECT_EQ(eng::rand(), ninetyNine);
}
