#pragma once
#include <atomic>
#include <cstdlib>

// The game's only random numbers: the C library's 48-bit generator
// (lrand48 / srand48), so that a test that seeds gets the same draws on every
// run and every machine. Game code calls eng::rand() and eng::srand() and
// nothing else (not std::rand, which is another generator, nor <random>).
//
// A program may pin the seed (the desktop's --seed): while a fixed seed is
// set, every srand() seeds with it instead of its argument, so each scene that
// seeds itself from the clock draws the same sequence on every run.
namespace eng {

// The largest value rand() can answer.
constexpr int kRandMax = 2147483647;

namespace detail {
inline std::atomic<bool> g_seedFixed{false};
inline std::atomic<long> g_fixedSeed{0};
}  // namespace detail

// A number in 0 .. kRandMax, from lrand48().
inline int rand() { return static_cast<int>(::lrand48()); }

// Restarts the sequence from `seed` (srand48), or from the fixed seed while
// one is set.
inline void srand(long seed) {
    ::srand48(detail::g_seedFixed.load() ? detail::g_fixedSeed.load() : seed);
}

// Every later srand() seeds with `seed`, whatever it is given. Does not
// reseed by itself.
inline void setFixedSeed(long seed) {
    detail::g_fixedSeed.store(seed);
    detail::g_seedFixed.store(true);
}
// srand() uses its argument again.
inline void clearFixedSeed() { detail::g_seedFixed.store(false); }
inline bool hasFixedSeed() { return detail::g_seedFixed.load(); }

}  // namespace eng
