// A battle drawn headless with the asset pack, written into the build folder
// (screenshots/): the field once the squad has landed and the play begun;
// and the result screen's share button under its reward mark.
#include "tests/game/scenes/battle/BattleRun.h"
#include "tests/support/ScreenPixels.h"

#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

namespace {

class BattleScreenshot : public battletest::BattleRun {};

}  // namespace

TEST_F(BattleScreenshot, TheFieldOnceTheSquadHasLanded) {
    handOver(1, 5, 1);
    engine().step(40);  // input is back, the drop-ins are over
    ASSERT_TRUE(input()->isEnabled());
    swipe();
    engine().step(60);
    EXPECT_EQ(battle()->m_GameState, GAME_PLAY);
    shoot("battle_start.png");
    // The background fills the window; the commander stands in its centre.
    for (const eng::Point& p : {eng::Point(10, 10), eng::Point(558, 310), eng::Point(284, 175)})
        EXPECT_TRUE(drawnAt(p)) << p.x << "," << p.y;
    // What the picture shows: the battle's background over most of the
    // window (units, objects and the HUD cover some of it), the pause
    // button, and the commander's art over its body, where neither its
    // range flash nor its bar lies.
    ASSERT_NE(battle()->m_MapImage, nullptr);
    EXPECT_TRUE(harness::ShownTexels(*renderer, battle()->m_MapImage->m_Sprite).atLeast(0.7))
        << harness::ShownTexels(*renderer, battle()->m_MapImage->m_Sprite);
    ASSERT_NE(hud()->m_PauseButton, nullptr);
    EXPECT_TRUE(harness::ShownTexels(*renderer, hud()->m_PauseButton->m_Sprite).atLeast(1.0))
        << harness::ShownTexels(*renderer, hud()->m_PauseButton->m_Sprite);
    CUnit* commander = steered();
    ASSERT_NE(commander, nullptr);
    const harness::TexelsShown body =
        harness::ShownTexels(*renderer, commander->m_UnitImage->m_Sprite, eng::Rect(14, 14, 36, 32), 1);
    EXPECT_TRUE(body.atLeast(0.9)) << body;
}

// The share reward's mark sits on the bottom of the share button, below the
// button's own word: hidden, it leaves nothing white there.
TEST_F(BattleScreenshot, TheShareRewardsMarkCoversNoWordOfTheShareButton) {
    handOver(1, 5, 1);
    engine().step(40);
    InGameInterface* h = hud();
    h->CreateResult();
    engine().step(30);  // the table has popped in
    ImageDraw* mark = h->m_ResultShareIcon;
    ASSERT_NE(mark, nullptr);  // the share reward has never been taken
    const eng::Rect under = harness::ScreenBox(mark->m_Sprite);
    mark->m_Sprite->setOpacity(0);
    engine().step();
    EXPECT_EQ(harness::WhitePixelsIn(*renderer, under), 0);
}

#endif
