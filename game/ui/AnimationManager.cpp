/*
 * Composes the engine's timed actions into ready animations; no recipe here touches a node, so
 * positions and times come in as arguments. Recipes pass their result through Keep, which stores
 * it in the shared m_Action, except NotificationBounce, which leaves m_Action as it was. The
 * caller must run or retain a returned action itself, because the next kept recipe gives up the
 * reference held here.
 */
#include "game/ui/AnimationManager.h"

#include "engine/action/Actions.h"

using eng::Point;

template <class A>
A* AnimationManager::Keep(A* a) {
    // Retaining first keeps `a` alive even if it is the action already held; releasing first could
    // free it before it is stored.
    a->retain();
    if (m_Action) m_Action->release();
    m_Action = a;
    return a;
}

AnimationManager* AnimationManager::instance = nullptr;

AnimationManager* AnimationManager::get_instance() {
    if (!instance) instance = new AnimationManager();
    return instance;
}

AnimationManager::~AnimationManager() {
    if (m_Action) m_Action->release();
}

eng::ActionInterval* AnimationManager::ScaleBtoS(float t, float s) {
    eng::ActionInterval* a = eng::Sequence::create({eng::ScaleTo::create(t, s)});
    return Keep(a);
}

eng::ActionInterval* AnimationManager::ScaleBtoSFadeOut(float t, float s) {
    eng::ActionInterval* a = eng::Spawn::create({eng::ScaleTo::create(t, s), eng::FadeOut::create(t)});
    return Keep(a);
}

eng::Action* AnimationManager::MovePatrol(Point p, int dir) {
    // With p = (100, 50), dir 1 swings between (100, 56) and (100, 50), any other dir between
    // (100, 44) and (100, 50). Both ends are absolute, so the endless loop does not drift.
    const Point away = dir == 1 ? Point(p.x, p.y + 6) : Point(p.x, p.y - 6);
    eng::Action* a = eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(0.3f, away), eng::MoveTo::create(0.3f, p)}));
    return Keep(a);
}

eng::Action* AnimationManager::FlashImage(float t) {
    eng::Action* a = eng::RepeatForever::create(eng::Blink::create(t, 1));
    return Keep(a);
}

eng::ActionInterval* AnimationManager::DelayTime(float t) {
    eng::ActionInterval* a = eng::Sequence::create({eng::DelayTime::create(t)});
    return Keep(a);
}

eng::ActionInterval* AnimationManager::ScaleBounce(float t, float s) {
    eng::ActionInterval* a;
    // Only an exact 1 takes the bounce. With t = 0.2 and s = 0.8 the node swells for 0.1 s and
    // then shrinks for 0.2 s, so this branch lasts 0.1 s longer than t.
    if (s == 1.0f)
        a = eng::Sequence::create({eng::EaseBounceOut::create(eng::ScaleTo::create(t, 1.0f))});
    else
        a = eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(t, s)});
    return Keep(a);
}

eng::Action* AnimationManager::NotificationBounce(int once) {
    eng::ActionInterval* up = eng::EaseBounceOut::create(eng::ScaleTo::create(0.2f, 1.3f));
    eng::ActionInterval* down = eng::EaseBounceOut::create(eng::ScaleTo::create(0.2f, 1.0f));
    if (once == 0) return eng::RepeatForever::create(eng::Sequence::create({up, down}));
    // The fade starts 0.9 s in (0.2 + 0.2 + 0.5). The node stays on its parent, merely
    // transparent.
    return eng::Sequence::create({up, down, eng::DelayTime::create(0.5f), eng::FadeOut::create(0.0f)});
}

eng::ActionInterval* AnimationManager::UnitDropAni(Point p) {
    eng::ActionInterval* a =
        eng::Sequence::create({eng::EaseBackIn::create(eng::MoveTo::create(0.4f, Point(p.x, p.y - 50)))});
    return Keep(a);
}

eng::ActionInterval* AnimationManager::UnitParaAni(Point p, int dir) {
    // Here dir 1 means down, the opposite of MovePatrol.
    const Point target = dir == 1 ? Point(p.x, p.y - 200) : Point(p.x, p.y + 200);
    eng::ActionInterval* a = eng::Sequence::create({eng::EaseOut::create(eng::MoveTo::create(2.5f, target), 0.5f)});
    return Keep(a);
}

eng::ActionInterval* AnimationManager::MoveUpandDown(float delay, Point p) {
    // The zero-length fade-in shows the node only after the delay, so it has to be transparent
    // beforehand to appear then. It comes to rest at p.y + 5, so a repeat needs the original p,
    // not the node's current position.
    eng::ActionInterval* a =
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeIn::create(0.0f),
                               eng::MoveTo::create(0.1f, Point(p.x, p.y + 10)),
                               eng::MoveTo::create(0.1f, Point(p.x, p.y + 5))});
    return Keep(a);
}

eng::ActionInterval* AnimationManager::MoveEaseScene(float t, Point p) {
    eng::ActionInterval* a = eng::Sequence::create({eng::EaseIn::create(eng::MoveTo::create(t, p), 2.0f)});
    return Keep(a);
}

eng::Action* AnimationManager::TutoControllMove(Point p, int dir) {
    // Every dir other than 1 slides downwards, like the other two-way recipes.
    const Point far = dir == 1 ? Point(p.x + 200, p.y) : Point(p.x, p.y - 200);
    eng::Action* a = eng::RepeatForever::create(
        eng::Sequence::create({eng::MoveTo::create(1.0f, far), eng::MoveTo::create(0.0f, p)}));
    return Keep(a);
}

eng::Action* AnimationManager::WarningObjectNotice(bool loop) {
    eng::Action* a;
    if (loop) {
        a = eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)}));
    } else {
        // Ends on a fade-out, so the node is left transparent after the third round.
        a = eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f),
                                   eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f),
                                   eng::FadeOut::create(0.5f)});
    }
    return Keep(a);
}
