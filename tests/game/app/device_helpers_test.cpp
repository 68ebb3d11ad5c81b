/*
 * Checks the device language index, the window size in design points and the addition of popup
 * points. The first two read engine state at the time of the call, so each row sets the language
 * or installs a view before asking. The popup helper depends on its two arguments alone.
 */
#include <gtest/gtest.h>

#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/app/Common.h"
#include "game/app/DeviceWH.h"
#include "tests/support/GameFixture.h"

namespace {

using DeviceHelpers = harness::GameFixture;

TEST_F(DeviceHelpers, LanguageIndexIsKoreanJapaneseOrElseEnglish) {
    struct Case {
        const char* device;
        int index;
    };
    // A full locale name works like the short code: "ko_KR.UTF-8" gives the same index as "ko".
    // Languages without an index of their own, here zh and de, fall back to English.
    const Case cases[] = {
        {"ko", LANG_KOREAN}, {"ja", LANG_JAPANESE}, {"en", LANG_ENGLISH},
        {"zh", LANG_ENGLISH}, {"de", LANG_ENGLISH}, {"ko_KR.UTF-8", LANG_KOREAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(eng::DeviceLanguage::setCurrent(c.device));
        EXPECT_EQ(DeviceWH::WhatLang(), c.index);
    }
    // Asked afresh at every call.
    eng::DeviceLanguage::setCurrent("ja");
    EXPECT_EQ(DeviceWH::WhatLang(), LANG_JAPANESE);
    eng::DeviceLanguage::setCurrent("fr");
    EXPECT_EQ(DeviceWH::WhatLang(), LANG_ENGLISH);
}

// The width stays at 568 design points; the height follows the window.
TEST_F(DeviceHelpers, WindowSizeInDesignPoints) {
    struct Case {
        float pixelsW, pixelsH;
        float height;
    };
    // The height is 568 x pixelsH / pixelsW: 568 x 1080 / 1920 = 319.5 and 568 x 1536 / 2048 =
    // 426.
    const Case cases[] = {{1136, 640, 320}, {1920, 1080, 319.5f}, {2048, 1536, 426}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsW);
        eng::GLView* view = eng::GLView::createWithRect("test", eng::Rect(0, 0, c.pixelsW, c.pixelsH));
        // With FixedWidth the 320 is only a request; the height that results follows the shape of
        // the window.
        view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
        engine().director()->setOpenGLView(view);
        const eng::Point wh = DeviceWH::WH();
        EXPECT_FLOAT_EQ(wh.x, 568.0f);
        EXPECT_FLOAT_EQ(wh.y, c.height);
    }
}

TEST_F(DeviceHelpers, PopupSetupXYAddsThePoints) {
    struct Case {
        eng::Point a, b, sum;
    };
    const Case cases[] = {
        {{0, 0}, {120.5f, -30}, {120.5f, -30}},
        {{284, 160}, {0, 0}, {284, 160}},
        {{284, 160}, {-100, 45}, {184, 205}},
    };
    for (const Case& c : cases) {
        const eng::Point p = Common::PopupSetupXY(c.a, c.b);
        EXPECT_FLOAT_EQ(p.x, c.sum.x);
        EXPECT_FLOAT_EQ(p.y, c.sum.y);
    }
}

}  // namespace
