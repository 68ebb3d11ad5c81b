/*
 * Feeds hand-made SDL mouse, key and window events to the input mapper and checks what a scene
 * layer receives. The builder functions make one event each; the fixture's frame() hands a batch
 * to the mapper together with the director's dispatcher, then steps the engine once. Tests compare
 * the mapper's answer for each event, true when it used the event, and the log, whose lines begin
 * with the frame number. Window points count y down from the top, design points count it up from
 * the bottom.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/InputMapper.h"
#include "engine/scene/Layer.h"
#include "tests/desktop/InputLog.h"
#include "tests/support/EngineHarness.h"

namespace {

// `which` is the mouse button here, not SDL's own field of that name, which holds the id of the
// mouse.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event resized(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// A scene whose layer logs every delivered touch and key; the mapper feeds
// the director's dispatcher and each batch is one frame.
class InputMapperTest : public testing::Test {
protected:
    // Declared first and so destroyed last, after the log that was made on one of its layers.
    harness::EngineHarness h;
    eng::Layer* layer = nullptr;
    std::unique_ptr<desktoptest::InputLog> log;
    // At this size a design point is two pixels, so window (200, 440) becomes (200 / 2, (640 -
    // 440) / 2) = (100, 100).
    eng::InputMapper mapper{1136, 640};

    void SetUp() override {
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
        log = std::make_unique<desktoptest::InputLog>(layer);
    }
    eng::EventDispatcher& dispatcher() { return *h.director()->getEventDispatcher(); }
    // Handles `events` and steps one frame.
    std::vector<bool> frame(const std::vector<SDL_Event>& events) {
        std::vector<bool> used;
        // The whole batch is handled before the step, so all its log lines carry the same frame
        // number.
        for (const SDL_Event& e : events) used.push_back(mapper.handle(e, dispatcher()));
        h.step();
        return used;
    }
};

// The design is 568 points wide in each case, so the scale is the window width over 568 and the
// design height follows from it. For 1136 by 852 the scale is 2 and the top edge lies at 852 / 2 =
// 426 points.
TEST_F(InputMapperTest, WindowPointsMapToDesignPointsAsTheyAreDrawn) {
    const struct {
        int windowW, windowH;
        float x, y;
        float designX, designY;
    } cases[] = {
        {1136, 640, 0, 640, 0, 0},         // bottom-left corner
        {1136, 640, 1136, 0, 568, 320},    // top-right corner
        {1136, 640, 568, 320, 284, 160},   // centre
        {568, 320, 100, 20, 100, 300},     // one pixel a point
        {1136, 852, 0, 0, 0, 426},         // 4:3 is taller in design points
        {2272, 1280, 2272, 1280, 568, 0},  // a window of four pixels a point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        eng::InputMapper m(c.windowW, c.windowH);
        const eng::Point p = m.toDesign(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.designX);
        EXPECT_FLOAT_EQ(p.y, c.designY);
    }
}

TEST_F(InputMapperTest, PressDragAndReleaseAreOneTouch) {
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONDOWN, 200, 440)}), std::vector<bool>{true});
    frame({motion(210, 440), motion(220, 430)});
    frame({button(SDL_MOUSEBUTTONUP, 230, 420)});
    // Two motions in one frame stay two moves; they are not merged into the last position.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"1 began 100,100", "2 moved 105,100", "2 moved 110,105", "3 ended 115,110"}));
    EXPECT_FALSE(mapper.isTouching());
}

TEST_F(InputMapperTest, OnlyTheLeftButtonTouchesAndHoveringDoesNothing) {
    const std::vector<bool> used = frame({motion(10, 10), button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT),
                                          button(SDL_MOUSEBUTTONUP, 10, 10), button(SDL_MOUSEBUTTONDOWN, 20, 20),
                                          button(SDL_MOUSEBUTTONDOWN, 30, 30), motion(40, 40),
                                          button(SDL_MOUSEBUTTONUP, 40, 40, SDL_BUTTON_RIGHT)});
    // The second left press while one is held is no second finger.
    EXPECT_EQ(used, (std::vector<bool>{false, false, false, true, false, true, false}));
    // The press at (20, 20) gives (10, 310). The right button's release leaves the touch held, so
    // no "ended" line follows.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"1 began 10,310", "1 moved 20,300"}));
    EXPECT_TRUE(mapper.isTouching());
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyAndRepeatsAreDropped) {
    const std::vector<bool> used =
        frame({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true), key(SDL_KEYUP, SDLK_ESCAPE),
               key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a), key(SDL_KEYDOWN, SDLK_AC_BACK),
               key(SDL_KEYUP, SDLK_AC_BACK)});
    // The repeated press and both events of the A key are refused; the Android back key gives the
    // same key code 6 as Escape.
    EXPECT_EQ(used, (std::vector<bool>{true, false, true, false, false, true, true}));
    EXPECT_EQ(log->lines, (std::vector<std::string>{"1 key pressed 6", "1 key released 6", "1 key pressed 6",
                                                    "1 key released 6"}));
}

// At 568 by 426 a pixel is a point, so the top-right corner (568, 0) becomes (568, 426). The size
// event itself counts as used.
TEST_F(InputMapperTest, ANewWindowSizeChangesTheMapping) {
    EXPECT_EQ(frame({resized(568, 426)}), std::vector<bool>{true});
    frame({button(SDL_MOUSEBUTTONDOWN, 568, 0), button(SDL_MOUSEBUTTONUP, 0, 426)});
    // A minimised window reports no size; the last one stays.
    frame({resized(0, 0), button(SDL_MOUSEBUTTONDOWN, 284, 213)});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"2 began 568,426", "2 ended 0,0", "3 began 284,213"}));
}

TEST_F(InputMapperTest, AHeldTouchIsCancelledWhereItWas) {
    mapper.cancelTouch(dispatcher());  // nothing held: nothing sent
    frame({button(SDL_MOUSEBUTTONDOWN, 200, 440), motion(300, 440)});
    // The first call sends the cancel at the last moved position, (300, 440) or (150, 100) in
    // design points; the second finds no touch and adds no line. The cancel is logged by the step
    // below, hence frame 2.
    mapper.cancelTouch(dispatcher());
    mapper.cancelTouch(dispatcher());
    h.step();
    // The release that follows belongs to no touch.
    EXPECT_EQ(frame({button(SDL_MOUSEBUTTONUP, 300, 440)}), std::vector<bool>{false});
    EXPECT_EQ(log->lines, (std::vector<std::string>{"1 began 100,100", "1 moved 150,100", "2 cancelled 150,100"}));
}

}  // namespace
