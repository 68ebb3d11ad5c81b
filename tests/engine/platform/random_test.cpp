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
