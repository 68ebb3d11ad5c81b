// A whole battle from the title's hand-over to the result screen: 5,000
// seeded frames with swipes that a script decides from the field, drawn
// headless, the battle written into the build folder (screenshots/) with a
// check that it shows the field and then the result table.
#include "tests/game/scenes/battle/BattleRun.h"
#include "tests/support/ScreenPixels.h"

#if defined(SQUAD_WITH_RENDER) && defined(SQUAD_ASSET_DIR)

namespace {

class BattleRunToTheEnd : public battletest::BattleRun {};

}  // namespace

TEST_F(BattleRunToTheEnd, FiveThousandSeededFramesReachTheResult) {
    // A level 3 rifle commander against the enemies of wave 20: the squad
    // cannot hold out for long.
    handOver(1, 3, 20);
    constexpr int kFrames = 5000;
    constexpr int kShotAt = 900;
    int frame = 0;
    bool shot = false;
    int nextSwipe = 0;
    auto ended = [this] {
        const int s = battle()->m_GameState;
        return s == GAME_RESULT || s == GAME_REVIEW;
    };
    while (frame < kFrames && !ended()) {
        const int s = battle()->m_GameState;
        if (input()->isEnabled() && (s == GAME_READY || s == GAME_PLAY) && frame >= nextSwipe) {
            swipe();  // two frames
            frame += 2;
            nextSwipe = frame + swipeInterval();
        } else {
            engine().step();
            frame += 1;
        }
        if (!shot && frame >= kShotAt) {
            shoot("battle_run.png");
            // The battle's background over most of the window.
            const harness::TexelsShown field = harness::ShownTexels(*renderer, battle()->m_MapImage->m_Sprite);
            EXPECT_TRUE(field.atLeast(0.6)) << field;
            shot = true;
        }
    }
    ASSERT_TRUE(ended()) << "still in state " << battle()->m_GameState << " after " << frame << " frames";
    EXPECT_TRUE(state()->m_EnemySpawnOn);  // the squad rescued someone and the enemies came
    engine().step(30);
    shoot("battle_run_result.png");
    // The result table has popped in over the field, with its title and
    // its OK button.
    InGameInterface* h = hud();
    ASSERT_NE(h->m_ResultTable, nullptr);
    const harness::TexelsShown table = harness::ShownTexels(*renderer, h->m_ResultTable->m_Sprite);
    EXPECT_TRUE(table.atLeast(0.3)) << table;  // its rows, texts and buttons cover the rest
    for (const ImageDraw* element : {h->m_ResultTitle.get(), h->m_ResultOkButton.get()}) {
        ASSERT_NE(element, nullptr);
        const harness::TexelsShown shown = harness::ShownTexels(*renderer, element->m_Sprite);
        EXPECT_TRUE(shown.atLeast(0.9)) << imageOf(element) << ": " << shown;
    }
}

#endif
