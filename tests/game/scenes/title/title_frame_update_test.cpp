// The title's frame update: purchases reported by the store, the scrolling
// band, the title commanders' and the portraits' pictures.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/scenes/title/CommonInterface.h"
#include "game/scenes/title/InappPending.h"
#include "game/scenes/title/TitleCallbacks.h"
#include "game/ui/ImageLoading.h"
#include "tests/game/scenes/title/TitleFixture.h"

using eng::Point;

namespace {

// Purchases enter through the store callback itself, and the checks then read three places: the
// in-memory report, the pending count kept per pack in the key-value store, and the bucks balance.
// Nothing moves between them until engine().step() runs a title frame, so the number of steps
// before a check is part of what is tested.
class TitleFrame : public titletest::TitleFixture {
protected:
    static void reportBought(int pack) {
        Java_com_tellorinegames_quarnvexolt_AppActivity_InappSuccess(eng::JavaBridge::shared().env(), nullptr, pack);
    }
    static int bucks() { return DataManager::get_instance()->CLoad(); }
    // Purchases of this pack reported but not yet credited. A pack that was never bought reads 0
    // as well.
    static int stored(int pack) { return eng::KeyValueStore::shared().getInt(InappPending::StoredKey(pack)); }
    // The program dies and starts again: what only lived in memory is gone,
    // the stored progress stays; the new run shows its first title.
    MainScene* restart() {
        // This global outlives the director because the test process keeps running, so it is
        // cleared by hand. Otherwise a credit after the restart could come from memory and would
        // prove nothing about the stored count.
        d_InappSuccessState = 0;
        eng::Director::destroyInstance();
        return startLaterTitle();
    }
};

}  // namespace

TEST_F(TitleFrame, EachBucksPackCreditsItsAmountOnTheNextFrameAndOthersNothing) {
    struct Case {
        int pack;
        int credited;
    };
    const Case cases[] = {{1, 10}, {2, 200}, {3, 1000}, {0, 0}, {4, 0}, {-1, 0}};
    MainScene* title = startLaterTitle();
    engine().step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack);
        // Every case starts from the same nonzero balance, so adding can be told from overwriting:
        // pack 2 must give 7 + 200 = 207, not 200.
        DataManager::get_instance()->CSave(7);
        reportBought(c.pack);
        EXPECT_EQ(d_InappSuccessState.load(), c.pack);
        EXPECT_EQ(bucks(), 7);  // not before the frame
        engine().step();
        EXPECT_EQ(bucks(), 7 + c.credited);
        EXPECT_EQ(d_InappSuccessState.load(), 0);
        // Pack 0 is no report at all; any other number redraws the counter.
        if (c.pack != 0) {
            EXPECT_EQ(textOf(title->m_BuckLabel), std::to_string(7 + c.credited) + " B");
            for (eng::Label* shadow : title->m_BuckLabel->m_Shadow)
                EXPECT_EQ(shadow->getString(), textOf(title->m_BuckLabel));
        }
        // Checked after unknown numbers too: they must leave no pending count behind for the real
        // packs.
        for (int pack = 1; pack <= 3; ++pack) EXPECT_EQ(stored(pack), 0);
    }
}

TEST_F(TitleFrame, TwoPurchasesBeforeOneFrameBothCount) {
    startLaterTitle();
    reportBought(2);
    reportBought(2);
    reportBought(1);
    engine().step();
    // 200 + 200 + 10. The in-memory report holds a single pack number, here the last one, 1, which
    // alone would give only 10; the total has to come from the counts per pack.
    EXPECT_EQ(bucks(), 410);
    engine().step();
    // A second frame finds nothing pending and must not credit again.
    EXPECT_EQ(bucks(), 410);
}

TEST_F(TitleFrame, PurchasesFromOtherThreadsAreCountedOnceEach) {
    MainScene* title = startLaterTitle();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Holds all threads at the start line until every one exists, so their reports really overlap.
    std::atomic<bool> go{false};
    std::vector<std::thread> store;
    for (int t = 0; t < kThreads; ++t)
        store.emplace_back([&go, t] {
            while (!go.load()) std::this_thread::yield();
            // Walks through packs 1 to 3, each thread starting at a different offset: thread 1
            // reports 2, 3, 1, 2 and so on.
            for (int i = 0; i < kEach; ++i) reportBought(1 + (t + i) % 3);
        });
    go = true;
    // Frames run while the reports arrive.
    for (int f = 0; f < 50; ++f) engine().step();
    for (std::thread& t : store) t.join();
    // Picks up whatever was reported after the last of the 50 frames; the joins above guarantee
    // that no report is still under way.
    engine().step();
    int expected = 0;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kEach; ++i) expected += InappPending::PackBucks(1 + (t + i) % 3);
    // Packs 1, 2 and 3 are reported 267, 267 and 266 times: 2670 + 53400 + 266000 = 322070. A
    // report lost between a frame's read and its clear, or one counted twice, would change the
    // sum.
    EXPECT_EQ(bucks(), expected);
    EXPECT_EQ(textOf(title->m_BuckLabel), std::to_string(expected) + " B");
    for (int pack = 1; pack <= 3; ++pack) EXPECT_EQ(stored(pack), 0);
}

// The store's callback came on the engine's thread: the purchase is in the
// stored progress before any frame, so a crash then does not lose it.
TEST_F(TitleFrame, AReportedPurchaseIsStoredUntilATitleCreditsItAlsoAfterARestart) {
    startLaterTitle();
    engine().step();
    DataManager::get_instance()->CSave(5);
    reportBought(3);
    EXPECT_EQ(stored(3), 1);
    EXPECT_EQ(bucks(), 5);

    MainScene* title = restart();
    EXPECT_EQ(textOf(title->m_BuckLabel), "5 B");  // built before the credit
    engine().step();
    EXPECT_EQ(bucks(), 1005);
    EXPECT_EQ(stored(3), 0);
    EXPECT_EQ(textOf(title->m_BuckLabel), "1005 B");
}

TEST_F(TitleFrame, APurchaseReportedOffTheEngineThreadIsCommittedBeforeTheCallbackReturns) {
    auto& store = useRecordingStore();
    startLaterTitle();
    engine().step();
    store.clearCalls();
    // Joined before any frame runs, so the write and the flush below can only come from the
    // callback's own thread.
    std::thread([] { reportBought(2); }).join();
    EXPECT_EQ(store.writes(), (std::vector<std::string>{"setInt pendingBucksPack2=1", "flush"}));
    store.clearCalls();
    engine().step();
    EXPECT_EQ(bucks(), 200);
    // The clear and the new bucks go in one flush.
    std::vector<std::string> writes = store.writes();
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], "setInt pendingBucksPack2=0");
    // rfind with position 0 matches only at the start of the string, so this is a prefix test; the
    // text written is not compared.
    EXPECT_EQ(writes[1].rfind("setText ", 0), 0u) << writes[1];  // the bucks
    EXPECT_EQ(writes[2], "flush");
}

TEST_F(TitleFrame, APurchaseReportedDuringABattleIsCreditedByTheNextTitle) {
    startLaterTitle();
    engine().step();
    // With no title running, frames pass without a credit and both reports stay pending.
    engine().director()->replaceScene(eng::Scene::create());  // the battle
    engine().step(10);
    reportBought(1);
    reportBought(1);
    engine().step(10);
    EXPECT_EQ(bucks(), 0);
    MainScene* title = enterAgain();
    EXPECT_EQ(textOf(title->m_BuckLabel), "0 B");
    engine().step();
    EXPECT_EQ(bucks(), 20);
    EXPECT_EQ(textOf(title->m_BuckLabel), "20 B");
}

TEST_F(TitleFrame, AFailedPurchaseIsClearedAndChangesNothing) {
    MainScene* title = startLaterTitle();
    engine().step();
    Java_com_tellorinegames_quarnvexolt_AppActivity_InappFaild(eng::JavaBridge::shared().env(), nullptr);
    EXPECT_TRUE(d_InappFailState.load());
    engine().step();
    EXPECT_FALSE(d_InappFailState.load());
    EXPECT_EQ(bucks(), 0);
    EXPECT_EQ(textOf(title->m_BuckLabel), "0 B");
}

TEST_F(TitleFrame, TheBandScrollsRightAndWrapsWithoutAGap) {
    MainScene* title = startLaterTitle();
    eng::Sprite* a = title->m_TopLoop[0]->m_Sprite;
    eng::Sprite* b = title->m_TopLoop[1]->m_Sprite;
    struct Moment {
        int frame;
        float a, b;
    };
    // Strips 600 points wide.
    const Moment moments[] = {{0, 0, -600}, {1, 1, -599}, {600, 600, 0}, {601, -599, 1},
                              {1200, 0, 600}, {1201, 1, -599}, {1500, 300, -300}};
    int at = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(testing::Message() << "frame " << m.frame);
        // Steps only the difference, so the moments must be in ascending order; the first steps 0
        // frames and checks the starting places.
        engine().step(m.frame - at);
        at = m.frame;
        EXPECT_FLOAT_EQ(a->getPositionX(), m.a);
        EXPECT_FLOAT_EQ(b->getPositionX(), m.b);
        EXPECT_FLOAT_EQ(a->getPositionY(), 320.0f);
    }
}

TEST_F(TitleFrame, TitleCommandersChangePictureEveryTenFrames) {
    MainScene* title = startLaterTitle();
    struct Moment {
        int frame;
        int picture;  // 1-4
    };
    // The picture is 1 + (frame / 10) % 4: frame 39 gives 4, and frame 40 wraps to 1.
    const Moment moments[] = {{9, 1}, {10, 2}, {19, 2}, {20, 3}, {30, 4}, {39, 4}, {40, 1}, {50, 2}};
    int at = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(testing::Message() << "frame " << m.frame);
        engine().step(m.frame - at);
        at = m.frame;
        EXPECT_EQ(title->m_FrameCount, m.frame);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(imageOf(title->m_TitleCommander[k]),
                      "title_" + std::string(titletest::kTitleKinds[k]) + std::to_string(m.picture) + ".png")
                << k;
    }
}

TEST_F(TitleFrame, PortraitsAnimateOnlyWhileTheSelectPopupIsOnTop) {
    MainScene* title = startLaterTitle();
    CommonInterface* popups = CommonInterface::get_instance();
    // The portraits are made by hand and only the state is set below, so the animation is tested
    // without opening the popup.
    for (int i = 0; i < 8; ++i)
        popups->m_CmdPortrait[i] = new ImageDraw(title, ("cmd_" + std::string(titletest::kPortraitKinds[i]) + "1.png").c_str(),
                                                 Point(0.5f, 0), 255, Point(40 + 55 * i, 160), 102);
    auto picture = [&](int i) { return imageOf(popups->m_CmdPortrait[i]); };
    title->m_PopupState = PS_COMMANDER_SELECT;
    engine().step(4);
    EXPECT_EQ(picture(0), "cmd_rifle1.png");
    engine().step();  // frame 5
    for (int i = 0; i < 8; ++i) EXPECT_EQ(picture(i), "cmd_" + std::string(titletest::kPortraitKinds[i]) + "2.png") << i;
    engine().step(5);  // frame 10
    EXPECT_EQ(picture(7), "cmd_hitman3.png");
    // A message over the popup: the portraits stand still.
    title->m_PopupState = PS_NO_GOLD;
    engine().step(10);
    EXPECT_EQ(picture(7), "cmd_hitman3.png");
    title->m_PopupState = PS_COMMANDER_SELECT;
    engine().step(5);  // frame 25
    // The picture follows the title's running frame count, 1 + (25 / 5) % 4 = 2. Had the animation
    // resumed from where it stopped, it would show 4.
    EXPECT_EQ(picture(7), "cmd_hitman2.png");
}

TEST_F(TitleFrame, TheFriendPopupClockTicksEveryFrame) {
    startLaterTitle();
    // Compared as a difference, so the test does not depend on the tick's starting value.
    const int before = CommonInterface::get_instance()->m_FriendTick;
    engine().step(7);
    EXPECT_EQ(CommonInterface::get_instance()->m_FriendTick, before + 7);
}
