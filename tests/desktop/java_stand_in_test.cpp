#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/JavaStandIn.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/Log.h"
#include "tests/desktop/RecordingGame.h"

using desktoptest::Arrival;
using desktoptest::Arrivals;
using desktoptest::ArrivalTexts;
using desktoptest::RecordingGame;

namespace {

constexpr const char* kClass = desktoptest::kActivityClass;
// The recording game's friend list: 30 records, ids of 64 characters.
const eng::FriendListLimits kLimits = RecordingGame().friendList;

// Calls a method of `classPath` the way the game does; false when the
// look-up fails.
template <class... Args>
bool callVoidOn(const char* classPath, const char* name, const char* signature, Args... args) {
    eng::JavaMethodInfo t;
    if (!eng::JavaBridge::shared().getStaticMethodInfo(t, classPath, name, signature)) return false;
    // The arguments go through C varargs, where the compiler does not check them against the
    // signature. Pass exactly the types it names, such as one int for each I.
    t.env->CallStaticVoidMethod(t.classID, t.methodID, args...);
    // The look-up leaves a local reference to the class, which has to be given back here: the
    // fixture's destructor expects none to be open.
    t.env->DeleteLocalRef(t.classID);
    return true;
}

// The same on the recording game's activity class.
template <class... Args>
bool callVoid(const char* name, const char* signature, Args... args) {
    return callVoidOn(kClass, name, signature, args...);
}

// A failed look-up and a Java false both come back as false, so only a true answer proves that the
// method was there.
bool callBoolean(const char* name) {
    eng::JavaMethodInfo t;
    if (!eng::JavaBridge::shared().getStaticMethodInfo(t, kClass, name, "()Z")) return false;
    const bool answer = t.env->CallStaticBooleanMethod(t.classID, t.methodID) == JNI_TRUE;
    t.env->DeleteLocalRef(t.classID);
    return answer;
}

class JavaStandInTest : public testing::Test {
protected:
    // Arrivals are kept outside the fixture, so whatever an earlier test left has to go before
    // this one counts its own.
    JavaStandInTest() { desktoptest::ClearArrivals(); }
    ~JavaStandInTest() override { EXPECT_EQ(eng::JavaEnvStandIn::shared().localRefCount(), 0); }
    eng::LogCapture log;
};

TEST_F(JavaStandInTest, EveryMethodTheGameCallsIsThereAndLoggedAndGoneAfterwards) {
    const struct {
        const char* name;
        const char* signature;
    } methods[] = {
        {"openLeaderboard", "(I)V"},   {"submitScoreToLeaderboard1", "(I)V"}, {"submitScoreToLeaderboard2", "(I)V"},
        {"submitScoreToLeaderboard3", "(I)V"}, {"submitScoreToLeaderboard4", "(I)V"},
        {"submitScoreToLeaderboard5", "(I)V"}, {"openLeaderboardUI", "()V"}, {"openAchievement", "(I)V"},
        {"updateAchievement", "(I)V"}, {"showAchievements", "()V"},      {"loadWebview", "()V"},
        {"PvpDataLoad", "()V"},        {"JniInApp1", "()V"},             {"JniInApp2", "()V"},
        {"JniInApp3", "()V"},          {"JniopenURL", "()V"},            {"JniopenReview", "()V"},
        {"CallSNS", "(IIII)V"},
    };
    {
        // Lives only to the end of this block; the same look-ups are repeated after it and have to
        // fail.
        eng::JavaStandIn standIn(RecordingGame());
        EXPECT_TRUE(callBoolean("isGPGSupported"));
        EXPECT_TRUE(log.containsDebug("Java stand-in: isGPGSupported()Z"));
        for (const auto& m : methods) {
            SCOPED_TRACE(m.name);
            eng::JavaMethodInfo t;
            ASSERT_TRUE(eng::JavaBridge::shared().getStaticMethodInfo(t, kClass, m.name, m.signature));
            t.env->DeleteLocalRef(t.classID);
        }
        // Pages and sharing only leave a log line.
        EXPECT_TRUE(callVoid("CallSNS", "(IIII)V", 1, 3, 10, 500));
        // The log line is the name, the signature and then the arguments, joined by commas without
        // spaces.
        EXPECT_TRUE(log.containsDebug("Java stand-in: CallSNS(IIII)V 1,3,10,500"));
        EXPECT_TRUE(callVoid("JniopenURL", "()V"));
        EXPECT_TRUE(log.containsDebug("Java stand-in: JniopenURL()V"));
        // The look-ups leave nothing in the record, and neither do CallSNS and JniopenURL, which
        // are not game service calls.
        EXPECT_TRUE(standIn.services().calls.size() == 1u);  // only isGPGSupported
    }
    for (const auto& m : methods) {
        SCOPED_TRACE(m.name);
        eng::JavaMethodInfo t;
        EXPECT_FALSE(eng::JavaBridge::shared().getStaticMethodInfo(t, kClass, m.name, m.signature));
    }
    EXPECT_FALSE(callBoolean("isGPGSupported"));
}

TEST_F(JavaStandInTest, GameServiceCallsBuildTheRecord) {
    eng::JavaStandIn standIn(RecordingGame());
    // The title's leaderboard button, then two achievements and a lower score.
    callBoolean("isGPGSupported");
    callVoid("openLeaderboard", "(I)V", 0);
    callVoid("submitScoreToLeaderboard1", "(I)V", 12000);
    callVoid("submitScoreToLeaderboard2", "(I)V", 35);
    callVoid("submitScoreToLeaderboard5", "(I)V", 20);
    callVoid("submitScoreToLeaderboard4", "(I)V", 1202);
    callVoid("openLeaderboardUI", "()V");
    callVoid("openAchievement", "(I)V", 6);
    // The call carries progress only. It counts for the achievement opened last, so this 100 goes
    // to 6 and the next one to 0; openAchievement has to come first.
    callVoid("updateAchievement", "(I)V", 100);
    callVoid("openAchievement", "(I)V", 0);
    callVoid("updateAchievement", "(I)V", 100);
    callVoid("submitScoreToLeaderboard1", "(I)V", 9000);
    callVoid("showAchievements", "()V");

    const eng::GameServiceRecord r = standIn.services();
    // Board 1 keeps 12000 because the later 9000 is lower. Board 3 was sent no score and has no
    // entry at all.
    EXPECT_EQ(r.bestScores, (std::map<int, int>{{1, 12000}, {2, 35}, {4, 1202}, {5, 20}}));
    EXPECT_EQ(r.achievementProgress, (std::map<int, int>{{0, 100}, {6, 100}}));
    EXPECT_EQ(r.selectedBoard, 0);
    EXPECT_EQ(r.selectedAchievement, 0);
    // Only openLeaderboardUI counts as a view; openLeaderboard merely selects a board.
    EXPECT_EQ(r.leaderboardViews, 1);
    EXPECT_EQ(r.achievementViews, 1);
    // Every call is kept in order, also the 9000 that changed no best score: the support question,
    // one board selection, five scores, two views and four achievement calls make 13.
    ASSERT_EQ(r.calls.size(), 13u);
    EXPECT_EQ(r.calls[0], "isGPGSupported()Z");
    EXPECT_EQ(r.calls[1], "openLeaderboard(I)V 0");
    EXPECT_EQ(r.calls[12], "showAchievements()V");
}

TEST_F(JavaStandInTest, ProgressWithNoAchievementSelectedIsLoggedNotRecorded) {
    eng::JavaStandIn standIn(RecordingGame());
    // With no openAchievement before it, the progress has nowhere to go: the record stays empty
    // and the log says why.
    callVoid("updateAchievement", "(I)V", 100);
    EXPECT_TRUE(standIn.services().achievementProgress.empty());
    EXPECT_TRUE(log.containsDebug("no achievement selected"));
}

TEST_F(JavaStandInTest, TheServicesLogHoldsTheRecord) {
    char path[] = "/tmp/squad-services-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        eng::JavaStandIn standIn(RecordingGame());
        callVoid("submitScoreToLeaderboard3", "(I)V", 640);
        callVoid("openAchievement", "(I)V", 8);
        callVoid("updateAchievement", "(I)V", 100);
        ASSERT_TRUE(standIn.writeServicesLog(path));
        // A file that cannot be opened is reported by the return value.
        EXPECT_FALSE(standIn.writeServicesLog("/nonexistent/folder/services.txt"));
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Compared as a whole, so the order of the sections matters: best scores, progress, views,
    // then the number of calls and each call indented by two spaces. Views are written even when
    // they are 0.
    EXPECT_EQ(text.str(),
              "# game services of one run\n"
              "leaderboard 3 best 640\n"
              "achievement 8 progress 100\n"
              "leaderboard views 0\n"
              "achievement views 0\n"
              "calls 3\n"
              "  submitScoreToLeaderboard3(I)V 640\n"
              "  openAchievement(I)V 8\n"
              "  updateAchievement(I)V 100\n");
    std::remove(path);
}

TEST_F(JavaStandInTest, PurchasesAreAnsweredLaterOnAnotherThread) {
    eng::JavaStandIn standIn(RecordingGame());
    // Long enough for all three calls to be queued before the first answer is due; the check for
    // three pending answers depends on it.
    standIn.setAnswerDelay(std::chrono::milliseconds(50));
    // Taken before the calls, so the time measured below includes the full delay of the first
    // answer.
    const auto start = std::chrono::steady_clock::now();
    callVoid("JniInApp2", "()V");
    callVoid("JniInApp3", "()V");
    callVoid("JniInApp1", "()V");
    // Nothing arrives during the call itself.
    EXPECT_TRUE(Arrivals().empty());
    EXPECT_EQ(standIn.pendingAnswers(), 3u);
    standIn.waitForAnswers();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    // Answers come in the order of the requests, not of the pack numbers.
    EXPECT_EQ(ArrivalTexts(), (std::vector<std::string>{"success 2", "success 3", "success 1"}));
    for (const Arrival& a : Arrivals()) EXPECT_NE(a.thread, std::this_thread::get_id());
    EXPECT_EQ(standIn.pendingAnswers(), 0u);
    EXPECT_TRUE(log.containsDebug("Java stand-in: JniInApp2()V"));
}

TEST_F(JavaStandInTest, AFailingStoreAnswersWithTheFailureCallback) {
    eng::JavaStandIn standIn(RecordingGame());
    standIn.setAnswerDelay(std::chrono::milliseconds(0));
    standIn.setPurchasesFail(true);
    callVoid("JniInApp1", "()V");
    standIn.waitForAnswers();
    // The failure carries no pack number, unlike "success 1".
    EXPECT_EQ(ArrivalTexts(), (std::vector<std::string>{"failed"}));
}

TEST_F(JavaStandInTest, AnswersStillWaitingAtTheEndAreDropped) {
    const auto start = std::chrono::steady_clock::now();
    {
        eng::JavaStandIn standIn(RecordingGame());
        // Far longer than the five seconds allowed below, so a destructor that waited for the
        // answer would fail the test.
        standIn.setAnswerDelay(std::chrono::seconds(30));
        callVoid("JniInApp1", "()V");
    }
    // The stand-in did not wait for the answer's time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(Arrivals().empty());
    // The dropped purchase is named in the log, though the game gets no callback for it.
    EXPECT_TRUE(log.containsDebug("dropped at exit: the purchase of pack 1"));
}

TEST_F(JavaStandInTest, AFriendRequestSendsEveryRecordThenTheEnd) {
    eng::JavaStandIn standIn(RecordingGame());
    standIn.setAnswerDelay(std::chrono::milliseconds(0));
    standIn.setFriends({{1202, "alice"}, {3005, "bob the second"}});
    callVoid("PvpDataLoad", "()V");
    standIn.waitForAnswers();
    // Each record is code, id and its index from 0. The end of the list is a record with code 0,
    // an empty id and index 0, which explains the two spaces in "friend 0  0".
    EXPECT_EQ(ArrivalTexts(),
              (std::vector<std::string>{"friend 1202 alice 0", "friend 3005 bob the second 1", "friend 0  0"}));
    for (const Arrival& a : Arrivals()) EXPECT_NE(a.thread, std::this_thread::get_id());
    // Every string the callback took with GetStringUTFChars has been released again.
    EXPECT_EQ(eng::JavaEnvStandIn::shared().utfCharsOutstanding(), 0);

    // No friends: only the end of the list.
    standIn.setFriends({});
    callVoid("PvpDataLoad", "()V");
    standIn.waitForAnswers();
    EXPECT_EQ(ArrivalTexts().back(), "friend 0  0");
    // Arrivals are not cleared between the two requests: three from the first and one from the
    // second make 4.
    EXPECT_EQ(ArrivalTexts().size(), 4u);
}

// The stand-in knows no game of its own: it serves the class, the friend
// list limits and the entry points it is given, and skips an entry the
// game left out.
TEST_F(JavaStandInTest, TheStandInServesTheGameItIsGiven) {
    const char* const other = "test/squad/OtherActivity";
    std::vector<std::string> got;  // written on the stand-in's thread, read after waitForAnswers
    eng::GameEntryPoints game;
    game.activityClass = other;
    // At most 2 records, with ids of at most 3 characters.
    game.friendList = {2, 3};
    game.purchased = [&got](JNIEnv*, jobject, jint pack) {
        got.push_back("bought " + std::to_string(pack));
        return 0;
    };
    game.friendRecord = [&got](JNIEnv* env, jobject, jint code, jstring id, jint index) {
        const char* text = env->GetStringUTFChars(id, nullptr);
        got.push_back("friend " + std::to_string(code) + " " + text + " " + std::to_string(index));
        env->ReleaseStringUTFChars(id, text);
        return 0;
    };
    game.friendListClosed = [&got](JNIEnv*, jobject, jint, jstring, jint) {
        got.push_back("closed");
        return 0;
    };
    // This game sets no entry for a failed purchase, which the JniInApp2 call below relies on.
    eng::JavaStandIn standIn(game);
    standIn.setAnswerDelay(std::chrono::milliseconds(0));
    // One friend more than the limit: "cid" is left out and the list still ends with "closed".
    standIn.setFriends({{101, "ann"}, {102, "ben"}, {103, "cid"}});

    EXPECT_FALSE(callVoid("JniInApp1", "()V"));  // nothing on another class
    EXPECT_TRUE(callVoidOn(other, "JniInApp3", "()V"));
    EXPECT_TRUE(callVoidOn(other, "PvpDataLoad", "()V"));
    // Switched on only after the JniInApp3 call, whose success is still expected as "bought 3".
    standIn.setPurchasesFail(true);
    EXPECT_TRUE(callVoidOn(other, "JniInApp2", "()V"));  // the game takes no failure
    standIn.waitForAnswers();
    EXPECT_EQ(got, (std::vector<std::string>{"bought 3", "friend 101 ann 0", "friend 102 ben 1", "closed"}));
    EXPECT_TRUE(log.containsDebug("Java stand-in: the game takes no purchase failure"));
    // The recording game's callbacks were not used: answers go only to the game that was given.
    EXPECT_TRUE(ArrivalTexts().empty());

    // A friend list file is read with the game's limits.
    std::vector<eng::FriendRecord> friends;
    std::string error;
    // An id that is too long is cut, "annabel" to "ann", but a list that is too long is refused as
    // a whole.
    ASSERT_TRUE(eng::JavaStandIn::parseFriends("101 annabel\n102 ben\n", game.friendList, friends, error)) << error;
    EXPECT_EQ(friends[0].id, "ann");
    EXPECT_FALSE(eng::JavaStandIn::parseFriends("101 a\n102 b\n103 c\n", game.friendList, friends, error));
    EXPECT_NE(error.find("line 3: more than 2 friends"), std::string::npos) << error;
}

TEST(JavaStandInFriends, RecordsAreReadOneALine) {
    std::vector<eng::FriendRecord> friends;
    std::string error;
    // A comma, a space or a tab may follow the code. Lines starting with # and blank lines are
    // skipped, and spaces and a carriage return around a record are dropped, while spaces inside
    // an id stay.
    ASSERT_TRUE(eng::JavaStandIn::parseFriends("# code, id\n"
                                               "1202, alice\n"
                                               "\n"
                                               "  3005 bob the second  \r\n"
                                               "101,carol\n"
                                               "9908\tdave\n",
                                               kLimits, friends, error))
        << error;
    ASSERT_EQ(friends.size(), 4u);
    EXPECT_EQ(friends[0].code, 1202);
    EXPECT_EQ(friends[0].id, "alice");
    EXPECT_EQ(friends[1].code, 3005);
    EXPECT_EQ(friends[1].id, "bob the second");
    EXPECT_EQ(friends[2].code, 101);
    EXPECT_EQ(friends[2].id, "carol");
    EXPECT_EQ(friends[3].code, 9908);
    EXPECT_EQ(friends[3].id, "dave");

    // An id is cut to 64 characters, never inside one.
    const std::string wide = "\xe3\x81\x95";  // one character, three bytes
    std::string long_;
    for (int i = 0; i < 70; ++i) long_ += wide;
    // The limit counts characters, not bytes: 70 characters of three bytes are cut to 64, or 192
    // bytes. A cut at 64 bytes would split the 22nd character. The new records also replace the
    // four read before.
    ASSERT_TRUE(eng::JavaStandIn::parseFriends("1202 " + std::string(100000, 'e') + "\n101 " + long_ + "\n", kLimits,
                                               friends, error))
        << error;
    EXPECT_EQ(friends[0].id, std::string(64, 'e'));
    EXPECT_EQ(friends[1].id, long_.substr(0, 64 * 3));
}

TEST(JavaStandInFriends, BadRecordsAreRefusedWithTheirLine) {
    std::string thirtyOne;
    // One record over the limit of 30. They all share the code 101, so a repeated code is no
    // error; only the count is.
    for (int i = 0; i < 31; ++i) thirtyOne += "101 friend" + std::to_string(i) + "\n";
    // A code ends in the class, with the level before it. Class 8 is accepted in the test above
    // (9908), while 0 and 9 are refused here, and so is a code with no level.
    const struct {
        std::string text;
        const char* errorHas;
    } cases[] = {
        {"1202 alice\nalice\n", "line 2: the code must be"},
        {"1200 alice\n", "line 1: the code must be"},      // class 0
        {"1209 alice\n", "line 1: the code must be"},      // class 9
        {"5 alice\n", "line 1: the code must be"},         // level 0
        {"-1202 alice\n", "line 1: the code must be"},
        {"1202alice\n", "line 1: the code must be"},
        {"99999999999 alice\n", "line 1: the code must be"},  // past what a slot can hold
        {"1202\n", "line 1: the friend's id is missing"},
        {"1202 ,\n", "line 1: the friend's id is missing"},
        {thirtyOne, "line 31: more than 30 friends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        std::vector<eng::FriendRecord> friends;
        std::string error;
        EXPECT_FALSE(eng::JavaStandIn::parseFriends(c.text, kLimits, friends, error));
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_TRUE(friends.empty());
    }
    std::vector<eng::FriendRecord> friends;
    std::string error;
    EXPECT_FALSE(eng::JavaStandIn::loadFriends("/nonexistent/friends.txt", kLimits, friends, error));
    // The message names the file, since there is no line to point at.
    EXPECT_NE(error.find("/nonexistent/friends.txt"), std::string::npos);
}

}  // namespace
