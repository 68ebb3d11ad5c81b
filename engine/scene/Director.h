#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Geometry.h"

namespace eng {

class ActionManager;
class BitmapFont;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

// Runs the scenes and the frame. One instance for the program, made on first
// use; tests destroy it between cases for a clean start.
class Director {
public:
    static Director* getInstance();
    // The instance if it exists, without making one.
    static Director* peekInstance();
    // Ends the running scene (onExit, clean-up), frees every pending object
    // and every cache, and drops the instance.
    static void destroyInstance();

    // The first scene: it comes on stage at once.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of the current frame (no
    // transition): the old scene's onExit and clean-up run before the new
    // scene's onEnter.
    void replaceScene(Scene* scene);
    // The scene on stage (not owned), or null.
    Scene* getRunningScene() const { return m_running; }

    // Asks the program to end; the frame loop stops after this frame.
    void end();
    bool isEndRequested() const { return m_endRequested; }

    // A stopped loop's frames do nothing at all.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // The view stand-in (retained), which fixes the design resolution.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    // The window in design points (568 x 320 until a view says otherwise).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Point getVisibleOrigin() const { return Point(); }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actions.get(); }
    EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }
    TextureCache* getTextureCache() const { return m_textures.get(); }
    // Parsed bitmap fonts by file name (null when the file is unusable).
    BitmapFont* getBitmapFont(const std::string& fntFile);

    // Not owned; null draws nothing (headless).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    // One frame, in this order:
    //  1. queued input is delivered (dropped while the dispatcher is off);
    //  2. timed actions advance by the frame interval, in the order started;
    //  3. per-frame schedules run, in the order made;
    //  4. nodes removed during the frame (and other released objects) are freed;
    //  5. a pending scene replacement is applied;
    //  6. the frame is drawn (nothing without a renderer).
    void stepFrame();
    // Frames stepped while the loop was running.
    unsigned long getTotalFrames() const { return m_frames; }

private:
    Director();
    ~Director();
    void applyPendingScene();

    Scene* m_running = nullptr;  // retained
    Scene* m_next = nullptr;     // retained
    GLView* m_view = nullptr;    // retained
    Renderer* m_renderer = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<TextureCache> m_textures;
    std::unordered_map<std::string, std::unique_ptr<BitmapFont>> m_fonts;
    double m_interval = 1.0 / 60.0;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_endRequested = false;
    unsigned long m_frames = 0;
};

}  // namespace eng
