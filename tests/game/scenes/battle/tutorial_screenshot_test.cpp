// The first battle's tutorial drawn headless with the asset pack, one frame
// of each of its screens written into the build folder
// (screenshots/tutorial/): the first how-to page, the last one, the five
// hints, and the battle after the tutorial, each checked for the picture it
// is about.
#include "tests/game/scenes/battle/BattleRun.h"
#include "tests/game/scenes/battle/TutorialFixture.h"

#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

#include <filesystem>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "tests/support/ScreenPixels.h"
#include <functional>

namespace {

using eng::Point;

class TutorialScreenshots : public battletest::BattleRun {
protected:
    // A fresh player's first battle, as the title hands over to it: the
    // rifle commander at level 1, wave 1, alone, no bonus, sound off.
    void firstBattle() {
        startBattle(1, 1);
        std::filesystem::create_directories(folder + "/tutorial");
    }
    void touch(Point down, Point up) {
        engine().touchDown(down);
        engine().step();
        engine().touchUp(up);
        engine().step();
    }
    void tap(Point p) { touch(p, p); }
    // Steps until `done` holds, at most `limit` frames; false when it never did.
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int n = 0; n <= limit; ++n) {
            if (done()) return true;
            engine().step();
        }
        return false;
    }
    bool untilInput() {
        return stepUntil([this] { return input()->isEnabled(); }, 200);
    }
    // Whether the frame drawn last shows at least `share` of the opaque
    // texels of `holder`'s sprite as they are.
    void expectShown(const ImageDraw* holder, double share, const char* what) {
        ASSERT_NE(holder, nullptr) << what;
        const harness::TexelsShown t = harness::ShownTexels(*renderer, holder->m_Sprite);
        EXPECT_TRUE(t.atLeast(share)) << what << ": " << t;
    }
    CUnit* firstOf(e_Team team, e_isUser user) {
        for (CUnit* unit : CUnitManager::instance->m_UnitList)
            if (unit->m_Team == team && unit->m_isUser == user) return unit;
        return nullptr;
    }
};

TEST_F(TutorialScreenshots, EachScreenOfTheFirstBattlesTutorial) {
    const Point centre(284, 160);
    firstBattle();
    ASSERT_TRUE(untilInput());
    engine().step(30);  // the pages are in
    shoot("tutorial/01_page1.png");
    InGameInterface* h = hud();
    expectShown(h->m_HowtoPage, 0.8, "the first page");
    for (int page = 2; page <= 5; ++page) tap(Point(494, 160));  // the next arrow
    ASSERT_EQ(h->m_HowtoPageIndex, 5);
    shoot("tutorial/02_page5.png");
    expectShown(h->m_HowtoPage, 0.8, "the last page");
    expectShown(h->m_HowtoStartButton, 0.9, "its start button");
    tap(Point(284, 37));  // the start button
    ASSERT_EQ(TutorialState, TUTO_SWIPE_RIGHT);

    ASSERT_TRUE(untilInput());
    engine().step(20);
    shoot("tutorial/03_hint1.png");
    expectShown(h->m_TutoImage, 0.6, "the first hint");
    touch(centre, centre + Point(80, 0));
    ASSERT_TRUE(stepUntil([] { return TutorialState == TUTO_SWIPE_DOWN; }, 200));
    ASSERT_TRUE(untilInput());
    engine().step(20);
    shoot("tutorial/04_hint2.png");
    expectShown(h->m_TutoImage, 0.6, "the second hint");

    touch(centre, centre + Point(0, -80));
    ASSERT_TRUE(stepUntil([&] { return TutorialState == TUTO_FIGHT_HINT; }, 200));
    ASSERT_TRUE(untilInput());
    shoot("tutorial/05_hint3.png");
    expectShown(h->m_TutoImage, 0.6, "the third hint");
    tap(centre);
    ASSERT_TRUE(stepUntil([] { return TutorialState == TUTO_LAST_HINT; }, 200));
    ASSERT_TRUE(untilInput());
    shoot("tutorial/06_hint4.png");
    expectShown(h->m_TutoImage, 0.6, "the fourth hint");
    tap(centre);
    engine().step(60);  // the banner rests, its line shown
    ASSERT_NE(h->m_TutoText, nullptr);
    EXPECT_EQ(h->m_TutoText->m_Label->getOpacity(), 255);
    shoot("tutorial/07_hint5.png");
    // The banner is see-through: its line shows, in the line's colour.
    const eng::Rect line = harness::ScreenBox(h->m_TutoText->m_Label);
    EXPECT_GT(harness::PixelsOfColourIn(*renderer, line, h->m_TutoText->m_Label->getColor()),
              line.size.width * line.size.height / 10);
    ASSERT_TRUE(untilInput());
    EXPECT_EQ(TutorialState, TUTO_NONE);
    engine().step(30);
    shoot("tutorial/08_play.png");
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    EXPECT_EQ(h->m_TutoImage, nullptr);
    expectShown(battle()->m_MapImage, 0.6, "the battle's background");
}

// Where the HUD prints a hint's line over the hint's picture, the picture
// carries no caption of its own, in any language: with the line hidden, the
// picture shows nothing white under where the line stood (the pictures'
// captions are drawn in white).
TEST_F(TutorialScreenshots, NoHintPictureCarriesACaptionWhereTheHudPrintsItsLine) {
    handOver(1, 1, 1);
    engine().step(40);
    InGameInterface* h = hud();
    for (const char* lang : {"ko", "en", "ja"}) {
        eng::DeviceLanguage::setCurrent(lang);
        for (int hint : {3, 4, 5}) {
            SCOPED_TRACE(std::string(lang) + ", hint " + std::to_string(hint));
            h->DeleteControllTutorial();
            h->CreateControllTutorial(hint);
            engine().step(hint == 5 ? 60 : 1);  // the last hint's banner comes to rest
            ASSERT_NE(h->m_TutoText, nullptr);
            ASSERT_NE(h->m_TutoImage->m_Sprite, nullptr);
            const eng::Rect line = harness::ScreenBox(h->m_TutoText->m_Label);
            ASSERT_GT(line.size.width, 0);
            h->TutoTextOpacity(0);
            engine().step();
            const eng::Rect under = harness::Overlap(line, harness::ScreenBox(h->m_TutoImage->m_Sprite));
            EXPECT_EQ(harness::WhitePixelsIn(*renderer, under), 0);
        }
    }
    eng::DeviceLanguage::setCurrent("en");
}

}  // namespace

#endif
