#pragma once
#include <string>

#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    // The design width is kept; the design height follows the window's
    // aspect ratio: height = width x window height / window width.
    FixedWidth,
    // The design size is stretched to the window.
    ExactFit,
};

// Colour and buffer depths the game asks of the surface.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// Stand-in for the GL view: the window's size in pixels, its title and the
// mapping between window pixels and design points.
class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    // `rect` gives the window size in pixels.
    static GLView* createWithRect(const std::string& title, const Rect& rect);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return m_title; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design space after the policy: for FixedWidth, the design width
    // and the height that keeps the window's aspect ratio.
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getVisibleSize() const { return m_designSize; }
    // Design points per window pixel, x and y.
    float getScaleX() const;
    float getScaleY() const;
    // A window pixel (origin top-left, y down) to design points (origin
    // bottom-left, y up).
    Point windowToDesign(float pixelX, float pixelY) const;

    // Asked by the program to close the window.
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }

private:
    GLView(const std::string& title, const Size& frame);
    void applyPolicy();

    std::string m_title;
    Size m_frameSize;
    Size m_requestedDesign{568, 320};
    Size m_designSize{568, 320};
    ResolutionPolicy m_policy = ResolutionPolicy::FixedWidth;
    bool m_ended = false;
};

}  // namespace eng
