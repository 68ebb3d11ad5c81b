#pragma once
#include <cstdlib>

// The game's only random numbers: the C library's 48-bit generator
// (lrand48 / srand48), so that a test that seeds gets the same draws on every
// run and every machine. Game code calls eng::rand() and eng::srand() and
// nothing else (not std::rand, which is another generator, nor <random>).
namespace eng {

// The largest value rand() can answer.
constexpr int kRandMax = 2147483647;

// A number in 0 .. kRandMax, from lrand48().
inline int rand() { return static_cast<int>(::lrand48()); }

// Restarts the sequence from `seed` (srand48).
inline void srand(long seed) { ::srand48(seed); }

}  // namespace eng
