// The map objects' animation: passable obstacles' loops, pollution puffs and
// fire-trap bursts on their frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/app/AppGlobals.h"
#include "game/battle/director/CountFunc.h"
#include "game/ui/ImageDraw.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/battle/director/DirectorFixture.h"

using director_test::DirectorTest;
using eng::Point;

namespace {

// Two clocks run here: an object's timer moves once per updateLandAnimation() call, while a puff
// or burst it has started moves with engine().step(). Tests drive them together through frame(),
// or one alone to hold the other still.
class LandAnimationTest : public DirectorTest {
protected:
    void SetUp() override { make(); }
    // An object of `kind` in `slot` showing `file`, with its timer at `timer`.
    eng::Sprite* putObject(int slot, int kind, const char* file, int timer) {
        // Only the image, kind and timer are set; the footprints and m_Burning keep whatever the
        // slot already held.
        CCountFunc::s_Stone& s = cc->m_Stone[slot];
        s.m_ObjectImage = new ImageDraw(layer, file, Point(0, 0), 255, Point(100.0f * slot, 50), 0);
        s.m_ObjectKind = kind;
        s.m_ObjectTimer = timer;
        return s.m_ObjectImage->m_Sprite;
    }
    static std::string shown(const eng::Sprite* s) {
        // A sprite without a texture gives "(none)", so a comparison fails with a readable name
        // instead of reading through a null pointer.
        return s->getTexture() ? s->getTexture()->getSourceName() : std::string("(none)");
    }
    // One frame of the battle: the animation step, then the engine's frame.
    void frame() {
        // The order matters: an action started by the animation step already gets its first engine
        // step within the same frame, and the burning frames counted below depend on that.
        cc->updateLandAnimation();
        engine().step();
    }
    // The images shown at the middle of each animation frame of `delaySec`,
    // `count` frames; the first engine frame after the trigger is step 1.
    std::vector<std::string> framesShown(const eng::Sprite* s, double delaySec, int count) {
        std::vector<std::string> out;
        // Adding 0.5 rounds to the nearest step, so a product just under a whole number is not cut
        // down: 0.05 s gives 3 steps, 0.1 s gives 6.
        const int steps = int(delaySec * 60 + 0.5);
        int stepped = 0;
        for (int f = 0; f < count; ++f) {
            // Sampling mid-frame keeps the check clear of the changeover steps. With 6 steps per
            // frame the samples fall on steps 4, 10, 16 and so on; with 3 they fall on 2, 5, 8.
            const int middle = f * steps + steps / 2 + 1;
            // step() takes a relative count, so only the distance from the last sample is run.
            engine().step(middle - stepped);
            stepped = middle;
            out.push_back(shown(s));
        }
        return out;
    }
};

}  // namespace

TEST_F(LandAnimationTest, PassableObstaclesShowEachOfFourFramesForFiveFrames) {
    struct Case {
        int kind;
        const char* file;
        // Index in the image cache of the loop's frame 0; the other three frames follow it
        // directly.
        int firstSlot;
    } cases[] = {
        {OBJECT_PASS_2X2, "obj_pass_2x2_00.png", 1151},
        {OBJECT_PASS_2X4, "obj_pass_2x4_00.png", 1155},
        {OBJECT_PASS_4X2, "obj_pass_4x2_00.png", 1159},
    };
    ImageLoading* cache = ImageLoading::get_instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        make();
        eng::Sprite* s = putObject(0, c.kind, c.file, 0);
        // Taken before the first call, because calls 1 to 4 must leave the sprite's initial
        // texture alone.
        eng::Texture* resting = s->getTexture();
        std::vector<eng::Texture*> seen;
        for (int i = 1; i <= 40; ++i) {
            cc->updateLandAnimation();
            seen.push_back(s->getTexture());
        }
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(seen[i - 1], resting) << "frame " << i;
        const int frameAt[8] = {5, 10, 15, 20, 25, 30, 35, 40};
        // The frame is (timer / 5) % 4 for a timer counting up from 0: call 15 shows frame 3, and
        // call 20 wraps to frame 0.
        const int frameNo[8] = {1, 2, 3, 0, 1, 2, 3, 0};
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(frameAt[k]);
            EXPECT_EQ(seen[frameAt[k] - 1], cache->m_Texture[c.firstSlot + frameNo[k]]);
            // Between two changes the texture must hold for the four calls that follow; the j <=
            // 40 bound stops the last group from reading past the end of seen.
            for (int j = frameAt[k] + 1; j < frameAt[k] + 5 && j <= 40; ++j) EXPECT_EQ(seen[j - 1], seen[frameAt[k] - 1]);
        }
        EXPECT_EQ(cc->m_Stone[0].m_ObjectTimer, 40);
    }
}

TEST_F(LandAnimationTest, APassableObstacleKeepsItsFrameWhenTheNextOneIsNotLoaded) {
    ImageLoading* cache = ImageLoading::get_instance();
    eng::Texture* second = cache->m_Texture[1152];
    cache->m_Texture[1152] = nullptr;  // frame 1 of the 2 x 2 loop
    eng::Sprite* s = putObject(0, OBJECT_PASS_2X2, "obj_pass_2x2_00.png", 0);
    const eng::Size size = s->getContentSize();
    // Calls 5 to 9 are the ones that would show the missing frame 1, so the resting image has to
    // last through all nine.
    for (int i = 1; i <= 9; ++i) cc->updateLandAnimation();
    EXPECT_EQ(shown(s), "obj_pass_2x2_00.png");
    EXPECT_EQ(s->getContentSize().width, size.width);
    cc->updateLandAnimation();  // the 10th frame shows frame 2
    EXPECT_EQ(s->getTexture(), cache->m_Texture[1153]);
    // The cache is a shared instance, so the texture must go back for later tests. The checks
    // above are EXPECTs, which carry on after a failure; a failing ASSERT would return before this
    // line.
    cache->m_Texture[1152] = second;
}

TEST_F(LandAnimationTest, MudAndSolidObstaclesStandStill) {
    eng::Sprite* mud = putObject(0, OBJECT_MUD, "obj_mud_3x4.png", 0);
    eng::Sprite* wall = putObject(1, OBJECT_NONPASS, "obj_nonpass_2x2.png", 0);
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_EQ(shown(mud), "obj_mud_3x4.png");
    EXPECT_EQ(shown(wall), "obj_nonpass_2x2.png");
    // These kinds do not even count: after 400 frames the timer is still at its starting value.
    EXPECT_EQ(cc->m_Stone[0].m_ObjectTimer, 0);
    EXPECT_EQ(mud->getNumberOfRunningActions() + wall->getNumberOfRunningActions(), 0);
}

TEST_F(LandAnimationTest, APollutionPoolPuffsWhenItsTimerRunsOut) {
    struct Case {
        int kind;
        const char* stem;
    } cases[] = {{OBJECT_POLLUTION_3X4, "obj_pollution_3x4"}, {OBJECT_POLLUTION_4X3, "obj_pollution_4x3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        make();
        const std::string rest = std::string(c.stem) + "_00.png";
        eng::Sprite* s = putObject(0, c.kind, rest.c_str(), 120);
        // Stops one frame short, at 119, to show that nothing starts early.
        for (int i = 1; i < 120; ++i) frame();
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        cc->updateLandAnimation();  // the 120th frame
        EXPECT_EQ(s->getNumberOfRunningActions(), 1);
        // The trigger itself draws the next wait, 120 plus 0 to 119 frames. The engine-only steps
        // below leave it untouched.
        const int next = cc->m_Stone[0].m_ObjectTimer;
        EXPECT_GE(next, 120);
        EXPECT_LE(next, 239);
        std::vector<std::string> want;
        for (int n : {1, 2, 3, 4, 5, 6, 0}) want.push_back(std::string(c.stem) + "_0" + std::to_string(n) + ".png");
        EXPECT_EQ(framesShown(s, 0.1, 7), want);
        // Seven frames of 6 steps make 42; the last sample was on step 40, so three more steps
        // pass the end.
        engine().step(3);  // 0.7 s in all
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        EXPECT_EQ(shown(s), rest);
        EXPECT_FALSE(cc->m_Stone[0].m_Burning);

        // The puff did not use up any of the wait, so next - 1 calls still start nothing and the
        // following one does.
        for (int i = 1; i < next; ++i) cc->updateLandAnimation();
        EXPECT_EQ(s->getNumberOfRunningActions(), 0);
        cc->updateLandAnimation();
        EXPECT_EQ(s->getNumberOfRunningActions(), 1);  // the next puff
    }
}

TEST_F(LandAnimationTest, AFireTrapBurstsOnItsFramesAndBurnsWhileTheBurstRuns) {
    // 0 means sound on; the silent test below sets 1.
    isSound = 0;
    eng::Sprite* s = putObject(0, OBJECT_TRAPFIRE_1X3, "obj_trapfire_1x3_00.png", 120);
    std::vector<int> burning;
    for (int call = 1; call <= 800; ++call) {
        frame();
        if (cc->m_Stone[0].m_Burning) burning.push_back(call);
    }
    // 0.5 s of burst: 30 engine frames from the trigger; the call-back ends it.
    std::vector<int> want;
    // The trigger reloads the timer with 300, hence 120, 420, 720. The flag is read after the
    // engine's step, so the 30th step has already cleared it: the first burst is seen on calls 120
    // to 148, which is 29 calls.
    for (int start : {120, 420, 720})
        for (int call = start; call < start + 29; ++call) want.push_back(call);
    EXPECT_EQ(burning, want);
    EXPECT_EQ(audio().effects(), (std::vector<std::string>{"fire.wav", "fire.wav", "fire.wav"}));
    EXPECT_EQ(shown(s), "obj_trapfire_1x3_00.png");
}

TEST_F(LandAnimationTest, ABurstShowsItsTenFramesInOrder) {
    struct Case {
        int kind;
        const char* stem;
    } cases[] = {{OBJECT_TRAPFIRE_1X3, "obj_trapfire_1x3"}, {OBJECT_TRAPFIRE_3X1, "obj_trapfire_3x1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        make();
        const std::string rest = std::string(c.stem) + "_00.png";
        // A timer of 1 runs out on the very next call.
        eng::Sprite* s = putObject(0, c.kind, rest.c_str(), 1);
        cc->updateLandAnimation();
        std::vector<std::string> want;
        // Frames 3 and 4 are shown twice, which makes ten frames from eight images, ending on the
        // resting one.
        for (int n : {1, 2, 3, 4, 3, 4, 5, 6, 7, 0}) want.push_back(std::string(c.stem) + "_0" + std::to_string(n) + ".png");
        EXPECT_EQ(framesShown(s, 0.05, 10), want);
        // The reload happens at the trigger, not at the burst's end, so bursts start 300 calls
        // apart whatever their length.
        EXPECT_EQ(cc->m_Stone[0].m_ObjectTimer, 300);
    }
}

TEST_F(LandAnimationTest, TrapsMadeTogetherBurstTogetherAndBurnInSilenceWhenSoundIsOff) {
    isSound = 1;
    putObject(1, OBJECT_TRAPFIRE_1X3, "obj_trapfire_1x3_00.png", 120);
    putObject(4, OBJECT_TRAPFIRE_3X1, "obj_trapfire_3x1_00.png", 120);
    for (int call = 1; call <= 700; ++call) {
        frame();
        ASSERT_EQ(cc->m_Stone[1].m_Burning, cc->m_Stone[4].m_Burning) << call;
        // Equal flags alone would also pass if neither trap ever burned, so both trigger calls are
        // checked for a real burst.
        if (call == 120 || call == 420) {
            EXPECT_TRUE(cc->m_Stone[1].m_Burning) << call;
        }
    }
    EXPECT_TRUE(audio().effects().empty());
}

// A burst that runs when the battle pauses goes on burning when it resumes.
TEST_F(LandAnimationTest, APausedBurstBurnsOnAfterTheResume) {
    eng::Sprite* s = putObject(0, OBJECT_TRAPFIRE_3X1, "obj_trapfire_3x1_00.png", 1);
    frame();
    // With the step inside frame() this makes 10 of the burst's 30 steps.
    engine().step(9);
    const std::string during = shown(s);
    cc->PauseCheck();
    // Ten times the length of a burst: had the pause not held it, it would have ended here.
    engine().step(300);
    EXPECT_TRUE(cc->m_Stone[0].m_Burning);
    EXPECT_EQ(shown(s), during);
    cc->ResumeCheck();
    // 10 + 19 = 29 steps, one short of the end; the single step after it completes the 30.
    engine().step(19);
    EXPECT_TRUE(cc->m_Stone[0].m_Burning);
    engine().step(1);
    EXPECT_FALSE(cc->m_Stone[0].m_Burning);
}

TEST_F(LandAnimationTest, AnObjectRemovedAtBattleStartIsNeverAnimated) {
    putObject(3, OBJECT_TRAPFIRE_1X3, "obj_trapfire_1x3_00.png", 120);
    cc->ClearObject(3);
    // Well past the 120 frames after which the trap would have burst.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(cc->m_Stone[3].m_ObjectTimer, 120);
    EXPECT_FALSE(cc->m_Stone[3].m_Burning);
    // ClearObject leaves the kind and timer in place, so neither tells whether a slot is in use.
    EXPECT_EQ(cc->m_Stone[3].m_ObjectKind, OBJECT_TRAPFIRE_1X3);
}
