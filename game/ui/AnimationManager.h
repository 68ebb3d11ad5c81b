#pragma once
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class ActionInterval;
}  // namespace eng

// The game's recurring animations, built from the engine's timed actions.
// Every recipe returns a new action that is not running yet (autoreleased);
// the caller runs it on its own node, so one recipe serves many nodes.
class AnimationManager : public eng::Layer {
public:
    // The one instance, made on first use and never freed.
    static AnimationManager* get_instance();
    ~AnimationManager() override;

    // Scale to s in t (a sequence of one).
    eng::ActionInterval* ScaleBtoS(float t, float s);
    // Scale to s and fade out, both in t.
    eng::ActionInterval* ScaleBtoSFadeOut(float t, float s);
    // Forever: 6 points up (dir 1) or down (any other dir) from p in 0.3 s, back in 0.3 s.
    eng::Action* MovePatrol(eng::Point p, int dir);
    // Forever: one blink per t.
    eng::Action* FlashImage(float t);
    // Wait t (a sequence of one).
    eng::ActionInterval* DelayTime(float t);
    // s == 1: bounce-out to 1 in t; otherwise swell to 1.2 in 0.1, then to s in t.
    eng::ActionInterval* ScaleBounce(float t, float s);
    // Bounce to 1.3 and back to 1 (0.2 s each): forever when once is 0, else once,
    // then 0.5 s and an instant fade out. Not kept in m_Action.
    eng::Action* NotificationBounce(int once);
    // Back-in drop to 50 points below p in 0.4 s.
    eng::ActionInterval* UnitDropAni(eng::Point p);
    // Rate-0.5 ease-out move in 2.5 s to 200 points below p (dir 1) or above it.
    eng::ActionInterval* UnitParaAni(eng::Point p, int dir);
    // Wait `delay`, appear at once, hop 10 points up and settle 5 above p.
    eng::ActionInterval* MoveUpandDown(float delay, eng::Point p);
    // Rate-2 ease-in move to p in t.
    eng::ActionInterval* MoveEaseScene(float t, eng::Point p);
    // Forever: slide 200 points right (dir 1) or down (any other dir) in 1 s,
    // then jump back to p.
    eng::Action* TutoControllMove(eng::Point p, int dir);
    // Fade in 0.5 / out 0.5: forever when loop, else three times (3 s).
    eng::Action* WarningObjectNotice(bool loop);

    // The last recipe built. Held with a reference of its own until the next
    // recipe replaces it, so that it never points at an action the frame
    // has freed (one nobody ran, or one that has finished).
    eng::Action* m_Action = nullptr;

    static AnimationManager* instance;

private:
    AnimationManager() = default;
    // Holds `a` in m_Action in place of the action held before; returns `a`.
    template <class A>
    A* Keep(A* a);
};
