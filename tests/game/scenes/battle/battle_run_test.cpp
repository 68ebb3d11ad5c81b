// A whole battle from the title's hand-over to the result screen: 5,000
// seeded frames with swipes that a script decides from the field, drawn
// headless, the battle written into the build folder (screenshots/).
#include "tests/game/scenes/battle/BattleRun.h"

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
            shot = true;
        }
    }
    ASSERT_TRUE(ended()) << "still in state " << battle()->m_GameState << " after " << frame << " frames";
    EXPECT_TRUE(state()->m_EnemySpawnOn);  // the squad rescued someone and the enemies came
    engine().step(30);
    shoot("battle_run_result.png");
}

#endif
