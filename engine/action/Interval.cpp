/*
 * Changes node properties over time and combines actions. The property actions read the start
 * value from the node in startWithTarget and write an interpolated absolute value in update(), so
 * a restart goes on from where the node then is. Spawn and Repeat turn t back into seconds and
 * drive their children through update(); RepeatForever drives its child through step() and
 * restarts it as it ends. These three check m_stopped after driving a child, because a call-back
 * inside may have stopped the whole tree. Animate swaps a sprite's texture and can put the old one
 * back on stop.
 */
#include "engine/action/Interval.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace eng {

namespace {

// Exact at both ends: t = 0 gives a, t = 1 gives b, whatever their values.
double lerp(double a, double b, double t) { return a * (1.0 - t) + b * t; }

// Easing can push t past 1: a fade from 0 to 255 at t = 1.088 gives 277, which the cast alone
// would wrap to 21.
uint8_t roundToByte(double v) {
    const long r = std::lround(v);
    return static_cast<uint8_t>(std::clamp(r, 0L, 255L));
}

// Hands the new action's first reference to the pool (the create pattern).
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// --- MoveTo, MoveBy ----------------------------------------------------------

MoveTo::MoveTo(float durationSec, const Point& position) : m_end(position) { setDuration(durationSec); }

MoveTo* MoveTo::create(float durationSec, const Point& position) { return autoreleased(new MoveTo(durationSec, position)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so a move later in a sequence sets off from where the
    // earlier ones left the node.
    m_start = target->getPosition();
}

void MoveTo::update(double t) {
    if (!m_target) return;
    m_target->setPosition(Point(float(lerp(m_start.x, m_end.x, t)), float(lerp(m_start.y, m_end.y, t))));
}

MoveBy::MoveBy(float durationSec, const Point& delta) : m_delta(delta) { setDuration(durationSec); }

MoveBy* MoveBy::create(float durationSec, const Point& delta) { return autoreleased(new MoveBy(durationSec, delta)); }

// The end is worked out anew at each start, so rounds add up: a delta of 10 from x = 5, repeated
// three times, ends at 35.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_end = m_start + m_delta;
}

void MoveBy::update(double t) {
    if (!m_target) return;
    // Writes an absolute position, so two moves running on one node at once do not add up; the one
    // updated last wins.
    m_target->setPosition(Point(float(lerp(m_start.x, m_end.x, t)), float(lerp(m_start.y, m_end.y, t))));
}

// --- ScaleTo -------------------------------------------------------------------

ScaleTo::ScaleTo(float durationSec, float scaleX, float scaleY) : m_endX(scaleX), m_endY(scaleY) {
    setDuration(durationSec);
}

ScaleTo* ScaleTo::create(float durationSec, float scale) { return autoreleased(new ScaleTo(durationSec, scale, scale)); }

ScaleTo* ScaleTo::create(float durationSec, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(durationSec, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!m_target) return;
    m_target->setScale(float(lerp(m_startX, m_endX, t)), float(lerp(m_startY, m_endY, t)));
}

// --- FadeTo, FadeIn, FadeOut -------------------------------------------------

FadeTo::FadeTo(float durationSec, uint8_t opacity) : m_to(opacity) { setDuration(durationSec); }

FadeTo* FadeTo::create(float durationSec, uint8_t opacity) { return autoreleased(new FadeTo(durationSec, opacity)); }

FadeIn* FadeIn::create(float durationSec) { return autoreleased(new FadeIn(durationSec)); }

FadeOut* FadeOut::create(float durationSec) { return autoreleased(new FadeOut(durationSec)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!m_target) return;
    m_target->setOpacity(roundToByte(lerp(m_from, m_to, t)));
}

// --- RotateTo, RotateBy --------------------------------------------------------

RotateTo::RotateTo(float durationSec, float degrees) : m_end(degrees) { setDuration(durationSec); }

RotateTo* RotateTo::create(float durationSec, float degrees) { return autoreleased(new RotateTo(durationSec, degrees)); }

// Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
// node turns on through 360 rather than back; from 10 to 350 it is 340, which becomes -20. A
// difference of exactly 180 either way stays as it is.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    double turn = std::fmod(double(m_end) - double(m_start), 360.0);
    if (turn > 180.0) turn -= 360.0;
    if (turn < -180.0) turn += 360.0;
    m_turn = float(turn);
}

void RotateTo::update(double t) {
    if (!m_target) return;
    // The last step lands on the angle asked for, not on start + turn (which
    // may differ from it by whole turns).
    m_target->setRotation(t == 1.0 ? m_end : float(double(m_start) + double(m_turn) * t));
}

RotateBy::RotateBy(float durationSec, float degrees) : m_delta(degrees) { setDuration(durationSec); }

RotateBy* RotateBy::create(float durationSec, float degrees) { return autoreleased(new RotateBy(durationSec, degrees)); }

// Unlike in RotateTo the turn is not reduced: 720 gives two full turns and leaves the rotation at
// start + 720.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    m_end = m_start + m_delta;
}

void RotateBy::update(double t) {
    if (!m_target) return;
    m_target->setRotation(float(lerp(m_start, m_end, t)));
}

// --- TintTo -------------------------------------------------------------------------

TintTo::TintTo(float durationSec, const Color3B& color) : m_to(color) { setDuration(durationSec); }

TintTo* TintTo::create(float durationSec, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(durationSec, Color3B(r, g, b)));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(double t) {
    if (!m_target) return;
    m_target->setColor(Color3B(roundToByte(lerp(m_from.r, m_to.r, t)), roundToByte(lerp(m_from.g, m_to.g, t)),
                               roundToByte(lerp(m_from.b, m_to.b, t))));
}

// --- Blink --------------------------------------------------------------------------

Blink::Blink(float durationSec, int times) : m_times(times) { setDuration(durationSec); }

Blink* Blink::create(float durationSec, int times) { return autoreleased(new Blink(durationSec, times)); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::stop() {
    // Comes before the base stop, which clears m_target. A Blink that never started has no target
    // and leaves the node alone.
    if (m_target) m_target->setVisible(m_wasVisible);
    ActionInterval::stop();
}

void Blink::update(double t) {
    if (!m_target || m_times <= 0) return;
    // Each slice is hidden in its first half and shown in its second. With 2 times the slice is
    // 0.5: t = 0.1 hides, 0.3 shows, 0.6 hides. t = 1 leaves a rest of 0 and hides, and stop()
    // then restores the node.
    const double slice = 1.0 / m_times;
    m_target->setVisible(std::fmod(t, slice) > slice / 2.0);
}

// --- Spawn --------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createWithVector(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) { return autoreleased(new Spawn(actions)); }

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0.0;
    for (FiniteTimeAction* a : actions) {
        assert(a && "Spawn: null action");
        if (!a) continue;
        a->retain();
        m_actions.push_back(a);
        // Children run side by side, so the longest sets the length. With no children it stays 0
        // and the Spawn ends in its first step.
        longest = std::max(longest, a->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    setDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// Every child starts now, so they read the same start state. The flags are cleared for a Spawn
// that runs again inside a repeat.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // Only while running: a Spawn stopped before it started has nothing to stop.
    if (m_target) {
        for (size_t i = 0; i < m_actions.size(); ++i) {
            if (!m_finished[i] && !m_actions[i]->isStopped()) m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(double t) {
    // Children of 1 s and 2 s at t = 0.5: now is 1, so the first gets 1.0 and is stopped while the
    // second gets 0.5.
    const double now = t * m_duration;
    const double eps = ActionInterval::kTimeEpsilon;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        const double length = a->getDuration();
        // A child without length finishes at once, which also keeps the division below from 0.
        const bool finishes = t >= 1.0 || length <= 0.0 || now >= length - eps;
        a->update(finishes ? 1.0 : now / length);
        // A call-back may have stopped this spawn (its node cleaned up).
        if (m_stopped) return;
        if (finishes) {
            if (!a->isStopped()) a->stop();
            m_finished[i] = true;
        }
    }
}

// --- Repeat -------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    assert(action && "Repeat: null action");
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

// A negative count becomes 0: the duration is 0, update() finds no round to run and the action
// ends in its first step.
Repeat::Repeat(FiniteTimeAction* action, int times) : m_inner(action), m_times(std::max(times, 0)) {
    m_inner->retain();
    setDuration(m_inner->getDuration() * m_times);
}

Repeat::~Repeat() { m_inner->release(); }

// The inner action is started by update() at each round, so that each round reads the node afresh.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_round = 0;
    m_innerStarted = false;
}

void Repeat::stop() {
    if (m_innerStarted && !m_inner->isStopped()) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(double t) {
    // A 1 s action repeated three times at t = 0.5: now is 1.5, so round 0 gets 1.0 and is
    // stopped, then round 1 starts and gets 0.5.
    const double length = m_inner->getDuration();
    const double now = t * m_duration;
    const double eps = ActionInterval::kTimeEpsilon;
    // One update may finish several rounds (short rounds, or zero length).
    while (m_round < m_times) {
        // A later round has begun once the one before it ended, so rounding
        // never gives it a time below 0; the first round may go below 0
        // under an ease that draws back first.
        double local = now - length * m_round;
        if (m_round > 0) local = std::max(0.0, local);
        // t = 1 finishes the rounds still open one by one, so a MoveBy inside still adds its delta
        // for each.
        const bool finishes = t >= 1.0 || length <= 0.0 || local >= length - eps;
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->update(finishes ? 1.0 : local / length);
        // stop() has cleared the target; going on would start the next round on null.
        if (m_stopped) return;
        if (!finishes) return;
        if (!m_inner->isStopped()) m_inner->stop();
        m_innerStarted = false;
        ++m_round;
    }
}

// --- RepeatForever ------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "RepeatForever: null action");
    if (!action) return nullptr;
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : m_inner(action) { m_inner->retain(); }

RepeatForever::~RepeatForever() { m_inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
    m_innerStarted = true;
}

void RepeatForever::stop() {
    if (m_innerStarted && !m_inner->isStopped()) m_inner->stop();
    m_innerStarted = false;
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!m_innerStarted) return;
    m_inner->step(dt);
    if (m_stopped) return;
    // One long step may cover several rounds: 2.5 s on a 1 s action leaves 1.5, which runs a whole
    // second round, and the last 0.5 begins a third.
    while (m_inner->isDone()) {
        // What the step ran past the end belongs to the next round. Less
        // than the end tolerance is rounding only: dropping it keeps rounds
        // of whole frames from drifting late over a long run.
        double leftover = m_inner->getElapsed() - m_inner->getDuration();
        if (leftover < ActionInterval::kTimeEpsilon) leftover = 0.0;
        // The stop comes before the restart so that an inner action which puts something back,
        // such as Blink, does so before its start state is read again.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // A round without length waits for the next frame's step.
        if (m_inner->getDuration() <= ActionInterval::kTimeEpsilon) return;
        // A leftover of 0 still steps, so the new round's t = 0 is applied in this very frame.
        m_inner->step(leftover);
        if (m_stopped) return;
    }
}

// --- Animation, Animate ---------------------------------------------------------

Animation* Animation::create(float delayPerFrameSec) { return autoreleased(new Animation(delayPerFrameSec)); }

Animation* Animation::createWithTextures(const std::vector<Texture*>& frames, float delayPerFrameSec) {
    Animation* a = create(delayPerFrameSec);
    for (Texture* t : frames) a->addFrame(t);
    return a;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrameSec) {
    Animation* a = create(delayPerFrameSec);
    for (const std::string& f : files) a->addFrameWithFile(f);
    return a;
}

Animation::~Animation() {
    // One release for each retain in addFrame; a texture listed twice is held twice.
    for (Texture* t : m_frames) t->release();
}

void Animation::addFrame(Texture* texture) {
    if (!texture) return;
    texture->retain();
    m_frames.push_back(texture);
}

void Animation::addFrameWithFile(const std::string& file) {
    // Never null: a file that cannot be read gives an empty texture.
    addFrame(Director::getInstance()->getTextureCache()->addImage(file));
}

Animate* Animate::create(Animation* animation) {
    assert(animation && "Animate: null animation");
    if (!animation) return nullptr;
    return autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation) : m_animation(animation) {
    m_animation->retain();
    // Read once: frames added to the animation later raise the count update() sees but not this
    // length.
    setDuration(m_animation->getDuration());
}

Animate::~Animate() {
    dropOriginal();
    m_animation->release();
}

void Animate::dropOriginal() {
    if (m_originalTexture) m_originalTexture->release();
    m_originalTexture = nullptr;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // With asserts compiled out, another kind of node leaves m_sprite null and the action just
    // lets its time pass.
    m_sprite = dynamic_cast<Sprite*>(target);
    assert(m_sprite && "Animate: the target is not a sprite");
    m_shown = -1;
    // A start without a stop in between would otherwise lose track of the reference held from the
    // last one.
    dropOriginal();
    if (m_sprite) {
        m_originalTexture = m_sprite->getTexture();
        // Held because the frames take its place on the sprite and stop() still needs it.
        if (m_originalTexture) m_originalTexture->retain();
        m_originalRect = m_sprite->getTextureRect();
    }
}

void Animate::stop() {
    // Asked again rather than taken from m_sprite: when a sprite is freed
    // with this action still on it, the node's destructor stops the action
    // after the sprite part is gone, and then the target is no sprite.
    Sprite* sprite = m_target ? dynamic_cast<Sprite*>(m_target) : nullptr;
    if (sprite && m_restoreOriginal) {
        sprite->setTexture(m_originalTexture);
        sprite->setTextureRect(m_originalRect);
    }
    dropOriginal();
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(double t) {
    const size_t count = m_animation->getFrameCount();
    if (!m_sprite || count == 0) return;
    const double delay = m_animation->getDelayPerFrame();
    // The last frame stands for t = 1 and for a delay of 0.
    long index = static_cast<long>(count) - 1;
    if (delay > 0.0 && t < 1.0) {
        // Frame i begins at i x delay; the end tolerance keeps sums of frame
        // steps from showing a frame one step late.
        const double now = t * m_duration;
        // With a delay of 0.1 and enough frames, now = 0.29999999 still gives index 3. A time
        // below 0, as under a back ease, gives frame 0.
        index = std::clamp(static_cast<long>(std::floor((now + kTimeEpsilon) / delay)), 0L, index);
    }
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setTexture(m_animation->getFrame(static_cast<size_t>(index)));
}

}  // namespace eng
