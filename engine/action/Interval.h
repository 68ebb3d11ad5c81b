#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace eng {

class Sprite;
class Texture;

// Every action here takes its start values from the node when it starts (not
// when it is made) and writes exactly its end values in its last step. The
// `create` functions hand back an autoreleased action: run it, or put it into
// a compound action, in the same frame.

// Moves the node to an absolute position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float durationSec, const Point& position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveTo(float durationSec, const Point& position);

private:
    Point m_start;
    Point m_end;
};

// Moves the node by `delta` from wherever it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float durationSec, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(float durationSec, const Point& delta);

private:
    Point m_delta;
    Point m_start;
    Point m_end;
};

// Scales the node to `scale` (both axes) or to (`scaleX`, `scaleY`).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float durationSec, float scale);
    static ScaleTo* create(float durationSec, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(float durationSec, float scaleX, float scaleY);

private:
    float m_startX = 1.0f;
    float m_startY = 1.0f;
    float m_endX;
    float m_endY;
};

// Changes the node's opacity to `opacity`; each step writes the rounded value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float durationSec, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(float durationSec, uint8_t opacity);

private:
    uint8_t m_from = 255;
    uint8_t m_to;
};

// Fades from the opacity found at the start to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float durationSec);

protected:
    explicit FadeIn(float durationSec) : FadeTo(durationSec, 255) {}
};

// Fades from the opacity found at the start to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float durationSec);

protected:
    explicit FadeOut(float durationSec) : FadeTo(durationSec, 0) {}
};

// Turns the node to `degrees` (clockwise) the shorter way round; the last
// step sets exactly `degrees`.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float durationSec, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateTo(float durationSec, float degrees);

private:
    float m_start = 0.0f;
    float m_turn = 0.0f;  // signed degrees to go, at most half a turn
    float m_end;
};

// Turns the node by `degrees` (clockwise) from its rotation at the start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float durationSec, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateBy(float durationSec, float degrees);

private:
    float m_delta;
    float m_start = 0.0f;
    float m_end = 0.0f;
};

// Changes the node's colour to (r, g, b); each step writes rounded values.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float durationSec, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    TintTo(float durationSec, const Color3B& color);

private:
    Color3B m_from;
    Color3B m_to;
};

// Blinks `times` times over the duration: at normalised time t the node is
// visible iff fmod(t, 1/times) > (1/times)/2, so each blink hides the node
// for its first half. When it ends or is stopped the node gets back the
// visibility it had when the blink started.
class Blink : public ActionInterval {
public:
    static Blink* create(float durationSec, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    Blink(float durationSec, int times);

private:
    int m_times;
    bool m_wasVisible = true;
};

// Runs its actions side by side, all started together; it lasts as long as
// its longest action, and each shorter one is finished (and stopped) at its
// own end. Retains its actions.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;  // per action: ran to its end and was stopped
};

// Runs `action` `times` times in a row (0 or less: not at all), restarting it
// from the node's state at each round; a step that ends one round goes on
// into the next with what is left of it. Retains the action.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    Repeat(FiniteTimeAction* action, int times);
    ~Repeat() override;

private:
    FiniteTimeAction* m_inner;
    int m_times;
    int m_round = 0;  // rounds finished
    bool m_innerStarted = false;
};

// Runs `action` again and again and never ends: each time the action
// finishes it is restarted from the node's state, and the time of the step
// beyond its end goes into the new round. An action of zero duration runs
// once a frame. Retains the action.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    // Borrowed; lives as long as this action.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    explicit RepeatForever(ActionInterval* action);
    ~RepeatForever() override;

private:
    ActionInterval* m_inner;
    bool m_innerStarted = false;
};

// A list of frames for Animate: textures (retained) and one delay per frame.
class Animation : public Ref {
public:
    // An animation without frames; add them with addFrame.
    static Animation* create(float delayPerFrameSec = 0.0f);
    // Null entries are skipped.
    static Animation* createWithTextures(const std::vector<Texture*>& frames, float delayPerFrameSec);
    // The files are loaded through the director's texture cache; a missing or
    // undecodable file gives an empty frame texture (logged by the cache).
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrameSec);

    // Appends a frame; the animation retains the texture (null is ignored).
    void addFrame(Texture* texture);
    void addFrameWithFile(const std::string& file);
    // Borrowed; held by the animation.
    Texture* getFrame(size_t index) const { return m_frames[index]; }
    size_t getFrameCount() const { return m_frames.size(); }
    float getDelayPerFrame() const { return m_delay; }
    void setDelayPerFrame(float delaySec) { m_delay = delaySec < 0 ? 0 : delaySec; }
    // Frames x delay, in seconds.
    double getDuration() const { return double(m_delay) * double(m_frames.size()); }

protected:
    explicit Animation(float delayPerFrameSec) { setDelayPerFrame(delayPerFrameSec); }
    ~Animation() override;

private:
    std::vector<Texture*> m_frames;
    float m_delay = 0.0f;
};

// Shows the frames of an animation on a Sprite: frame i from i x delay on,
// set with Sprite::setTexture when it begins. The length is fixed when the
// action is made (frames x delay). With restoreOriginalFrame, stopping the
// action (at its end or before) puts back the texture and texture rectangle
// the sprite had when the action started. Retains the animation; the target
// must be a Sprite.
class Animate : public ActionInterval {
public:
    // Null when `animation` is null.
    static Animate* create(Animation* animation);

    void setRestoreOriginalFrame(bool restore) { m_restoreOriginal = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginal; }
    // Borrowed; lives as long as this action.
    Animation* getAnimation() const { return m_animation; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit Animate(Animation* animation);
    ~Animate() override;

private:
    void dropOriginal();

    Animation* m_animation;
    Sprite* m_sprite = nullptr;
    Texture* m_originalTexture = nullptr;  // retained while the action runs
    Rect m_originalRect;
    long m_shown = -1;  // frame on the sprite, -1 before the first
    bool m_restoreOriginal = false;
};

}  // namespace eng
