#pragma once
// The eases' curves on the normalised time t (0 to 1) of an action, as the
// game's animations name them, for tests that sample an animation on its
// way: the back curves with an overshoot of 1.70158, the common bounce-out,
// and the rate eases (in: t^r, out: t^(1/r)).
#include <cmath>

namespace harness::ease {

constexpr double kOvershoot = 1.70158;

inline double backIn(double t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }
inline double backOut(double t) {
    const double u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
inline double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}
inline double rateIn(double t, double r) { return std::pow(t, r); }
inline double rateOut(double t, double r) { return std::pow(t, 1 / r); }

}  // namespace harness::ease
