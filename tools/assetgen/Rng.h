#pragma once
#include <cstdint>
#include <string>

namespace assetgen {

// A small deterministic random source (xorshift64*). Every file seeds its own
// from its name, so a file looks the same whatever else the pack holds.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    static Rng fromName(const std::string& name) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char ch : name) {
            h ^= ch;
            h *= 1099511628211ull;
        }
        return Rng(h);
    }
    uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ull;
    }
    // A whole number in [0, n).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    // A float in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t m_state;
};

}  // namespace assetgen
