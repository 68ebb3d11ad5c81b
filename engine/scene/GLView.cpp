/*
 * Keeps the window size and the requested design size, and derives from them the design size that
 * the scales and windowToDesign use. Both setters and the constructor end in applyPolicy, so the
 * derived size follows each change.
 */
#include "engine/scene/GLView.h"

namespace eng {

namespace {
GLContextAttrs g_attrs;
}

GLView* GLView::create(const std::string& title) { return createWithRect(title, Rect(0, 0, 1136, 640)); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    auto* v = new GLView(title, rect.size);
    v->autorelease();
    return v;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

GLView::GLView(const std::string& title, const Size& frame) : m_title(title), m_frameSize(frame) {
    applyPolicy();
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_requestedDesign = Size(width, height);
    m_policy = policy;
    applyPolicy();
}

void GLView::applyPolicy() {
    // Starts from the requested size, not the last result, so repeated resizes don't build up.
    // FixedWidth with 568 wide in an 1136 x 640 window gives 568 x 640 / 1136 = 320; an empty
    // window keeps the requested height.
    m_designSize = m_requestedDesign;
    if (m_policy == ResolutionPolicy::FixedWidth && m_frameSize.width > 0 && m_frameSize.height > 0) {
        m_designSize.height = m_requestedDesign.width * m_frameSize.height / m_frameSize.width;
    }
}

float GLView::getScaleX() const {
    return m_frameSize.width > 0 ? m_designSize.width / m_frameSize.width : 1.0f;
}

float GLView::getScaleY() const {
    return m_frameSize.height > 0 ? m_designSize.height / m_frameSize.height : 1.0f;
}

Point GLView::windowToDesign(float pixelX, float pixelY) const {
    // The flip happens in pixels, before scaling: at a scale of 0.5 in a 640-high window, pixel
    // (568, 160) becomes (284, 240).
    return Point(pixelX * getScaleX(), (m_frameSize.height - pixelY) * getScaleY());
}

}  // namespace eng
