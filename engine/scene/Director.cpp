/*
 * Owns the running scene and the services around it, and moves the game on one frame per stepFrame
 * call. A scene change is only noted by replaceScene and takes effect late in the frame, after the
 * autorelease pool is drained and before drawing, so the old scene is not torn down while its own
 * input handlers, actions or schedules run. The director holds one reference each on the running
 * scene, the waiting scene and the view.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Texture.h"

namespace eng {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::destroyInstance() {
    Director* d = g_director;
    if (!d) return;
    if (d->m_running) {
        Scene* s = d->m_running;
        // g_director stays set while the scene shuts down, so getInstance called from onExit or
        // cleanup finds this director and does not make a new one.
        d->m_running = nullptr;
        s->onExit();
        s->cleanup();
        s->release();
    }
    if (d->m_next) {
        d->m_next->release();
        d->m_next = nullptr;
    }
    AutoreleasePool::drain();
    d->m_actions->removeAll();
    d->m_scheduler->removeAll();
    d->m_dispatcher->removeAllEventListeners();
    d->m_dispatcher->clearQueue();
    // Destroying the fonts releases their pages before the cache that loaded them is emptied.
    d->m_fonts.clear();
    d->m_textures->removeAllTextures();
    AutoreleasePool::drain();
    if (d->m_view) {
        d->m_view->release();
        d->m_view = nullptr;
    }
    delete d;
    g_director = nullptr;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actions(new ActionManager()),
      m_dispatcher(new EventDispatcher()),
      m_textures(new TextureCache()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_running) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_running = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_running) {
        runWithScene(scene);
        return;
    }
    // Retained first, so asking twice for the same scene keeps it alive. Of several requests in
    // one frame the last wins; the earlier scenes are released without being entered.
    scene->retain();
    if (m_next) m_next->release();
    m_next = scene;
}

void Director::end() { m_endRequested = true; }

void Director::setOpenGLView(GLView* view) {
    if (view == m_view) return;
    if (view) view->retain();
    if (m_view) m_view->release();
    m_view = view;
}

Size Director::getWinSize() const {
    return m_view ? m_view->getDesignResolutionSize() : Size(568, 320);
}

BitmapFont* Director::getBitmapFont(const std::string& fntFile) {
    auto it = m_fonts.find(fntFile);
    if (it != m_fonts.end()) return it->second.get();
    std::unique_ptr<BitmapFont> font = BitmapFont::load(fntFile, *m_textures);
    BitmapFont* raw = font.get();
    // A failed load is stored as null too, so the file is not tried again at every call.
    m_fonts.emplace(fntFile, std::move(font));
    return raw;
}

void Director::applyPendingScene() {
    if (!m_next) return;
    Scene* old = m_running;
    // The reference taken in replaceScene passes on to m_running. m_next is cleared before the
    // callbacks, so a replaceScene made from onExit or onEnter is kept as a new request.
    m_running = m_next;
    m_next = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    m_running->onEnter();
    // Released last, so the old scene still exists while the new one enters.
    if (old) old->release();
}

void Director::stepFrame() {
    if (!m_animating) return;
    // 1. Input queued since the last frame.
    m_dispatcher->dispatchQueued(m_running);
    // 2. Timed actions, in the order they were started.
    m_actions->update(m_interval);
    // 3. Per-frame schedules, in the order they were made.
    m_scheduler->update(static_cast<float>(m_interval));
    // 4. Free what was removed or released during the frame.
    AutoreleasePool::drain();
    // 5. A scene replacement asked for during the frame.
    applyPendingScene();
    // 6. Draw.
    if (m_renderer && m_running) m_renderer->drawScene(*m_running);
    ++m_frames;
}

void Renderer::drawScene(Scene& scene) {
    beginFrame();
    scene.visit(*this, AffineTransform::identity());
    endFrame();
}

}  // namespace eng
