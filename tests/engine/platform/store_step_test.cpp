// Steps of the shared store: what a thread writes inside one reaches the
// store it stands for only when its outermost step ends, in order and with
// one flush, while other threads go on reading and committing without it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RecordingKeyValueStore.h"

using eng::KeyValueStore;
using eng::StoreStep;
using Strings = std::vector<std::string>;

namespace {

// Puts a recording store in place of the shared one for each test. The shared slot owns it, and
// backend is only a view for looking at the calls that got through, good until the destructor
// clears the slot. The observer is cleared as well, so that neither leaks into the next test.
class StoreStepTest : public testing::Test {
protected:
    StoreStepTest() {
        auto store = std::make_unique<eng::RecordingKeyValueStore>();
        // Fetched before the move below, which leaves the local pointer null.
        backend = store.get();
        KeyValueStore::setShared(std::move(store));
    }
    ~StoreStepTest() override {
        KeyValueStore::setCommitObserver(nullptr);
        KeyValueStore::setShared(nullptr);
    }
    static KeyValueStore& shared() { return KeyValueStore::shared(); }
    eng::RecordingKeyValueStore* backend = nullptr;
};

std::atomic<int> g_commits{0};
void countCommit() { ++g_commits; }

}  // namespace

TEST_F(StoreStepTest, NestedStepsCommitTheirWritesInOrderWithOneFlushWhenTheOutermostEnds) {
    {
        StoreStep outer;
        EXPECT_TRUE(StoreStep::isOpen());
        shared().setInt("gold", 5);
        shared().flush();
        {
            StoreStep inner;
            // The length of 4 keeps the zero byte inside the text; the store cuts the value there,
            // so it reads back as "bo".
            shared().setText("name", std::string("bo\0b", 4));
            shared().setInt("gold", 7);
            shared().flush();
        }
        // The thread reads its own writes, typed as the store keeps them.
        EXPECT_EQ(shared().getInt("gold"), 7);
        EXPECT_EQ(shared().getText("name"), "bo");
        // Gold was written as a number, and reading it as text gives the empty default even inside
        // the step.
        EXPECT_EQ(shared().getText("gold"), "");
        EXPECT_TRUE(backend->writes().empty());
        EXPECT_EQ(backend->inner().getInt("gold"), 0);
    }
    EXPECT_FALSE(StoreStep::isOpen());
    // Both writes of gold arrive, 5 and then 7, without being merged into one. The two flushes
    // asked for inside the steps become a single one after the last write.
    EXPECT_EQ(backend->writes(), (Strings{"setInt gold=5", "setText name=bo", "setInt gold=7", "flush"}));
    EXPECT_EQ(shared().getInt("gold"), 7);
}

TEST_F(StoreStepTest, AStepWithoutAFlushLeavesItsWritesToTheNextFlush) {
    {
        StoreStep step;
        shared().setBool("flag", true);
        shared().setDouble("time", 12.5);
    }
    // The end of the step hands the writes over, but no flush is added, since none was asked for
    // inside it.
    EXPECT_EQ(backend->writes(), (Strings{"setBool flag=true", "setDouble time=12.5"}));
    shared().flush();
    EXPECT_EQ(backend->unflushedWrites(), 0);
}

// A step held on the heap, as a screen holds one over several frames.
TEST_F(StoreStepTest, AStepHeldAcrossCallsCommitsWhenItIsReleased) {
    auto held = std::make_unique<StoreStep>();
    shared().setInt("a", 1);
    shared().flush();
    { StoreStep scoped; shared().setInt("b", 2); shared().flush(); }
    // The scoped step has ended and asked for a flush, yet it was nested in the held one, so b
    // waits along with a.
    EXPECT_TRUE(backend->writes().empty());
    held.reset();
    EXPECT_EQ(backend->writes(), (Strings{"setInt a=1", "setInt b=2", "flush"}));
}

TEST_F(StoreStepTest, AnotherThreadNeitherSeesNorWaitsForAnOpenStepAndCommitsAlone) {
    shared().setInt("count", 1);
    shared().flush();
    // Drops the calls made while setting up, so that the final check sees only what the other
    // thread commits.
    backend->clearCalls();
    StoreStep step;
    shared().setInt("gold", 9);
    shared().setInt("count", 50);
    std::thread other([] {
        EXPECT_FALSE(StoreStep::isOpen());
        EXPECT_EQ(shared().getInt("gold"), 0);
        EXPECT_EQ(shared().getInt("count"), 1);
        shared().setInt("count", 2);
        shared().flush();
    });
    // The step ends only after this join, so a thread that waited for it would hang the test here.
    other.join();  // while the step is still open
    EXPECT_EQ(backend->writes(), (Strings{"setInt count=2", "flush"}));
}

TEST_F(StoreStepTest, AStepSetAsideLetsItsThreadCommitAtOnce) {
    StoreStep outer;
    shared().setInt("gold", 3);
    {
        // While this lives the thread acts as if it had no step open: it reads stored values, and
        // a step it opens is an outermost one of its own.
        StoreStep::Aside aside;
        EXPECT_FALSE(StoreStep::isOpen());
        EXPECT_EQ(shared().getInt("gold"), 0);  // the stored value, not the step's
        {
            StoreStep own;
            shared().setInt("pending", 1);
            shared().flush();
        }
        // The new step has committed although outer is still open, and the gold held back in outer
        // did not go along.
        EXPECT_EQ(backend->writes(), (Strings{"setInt pending=1", "flush"}));
    }
    EXPECT_TRUE(StoreStep::isOpen());
    EXPECT_EQ(shared().getInt("gold"), 3);
}

TEST_F(StoreStepTest, ManyThreadsWritingWhileStepsCommitLoseNothing) {
    constexpr int kThreads = 4;
    constexpr int kEach = 300;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                // Reading and adding need no lock because each thread has its own key. Each step
                // must see what the one before it committed, so the value climbs from 0 to 300,
                // and a lost commit would leave it short.
                StoreStep step;
                const std::string key = "t" + std::to_string(t);
                shared().setInt(key, shared().getInt(key) + 1);
                shared().flush();
            }
        });
    for (std::thread& w : writers) w.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(shared().getInt("t" + std::to_string(t)), kEach);
}

TEST_F(StoreStepTest, TheCommitObserverSeesEachFlushThatCommittedSomething) {
    g_commits = 0;
    KeyValueStore::setCommitObserver(countCommit);
    shared().flush();  // nothing to commit
    EXPECT_EQ(g_commits.load(), 0);
    shared().setInt("a", 1);
    shared().flush();
    {
        StoreStep step;
        shared().setInt("b", 1);
        shared().setInt("c", 1);
        shared().flush();
        shared().flush();
    }
    // One call for the flush after a, and one for the whole step, although it held two writes and
    // two flushes.
    EXPECT_EQ(g_commits.load(), 2);
}
