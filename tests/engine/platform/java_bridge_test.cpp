#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallRecorder.h"
#include "engine/platform/JavaEnvStandIn.h"
#include "engine/platform/Log.h"

using eng::JavaBridge;
using eng::JavaCallRecorder;
using eng::JavaEnvStandIn;
using eng::JavaMethodInfo;

namespace {

const char* const kActivity = "com/tellorinegames/quarnvexolt/AppActivity";

// The game's calling convention: look up, call, give the class back.
template <class... Args>
bool callVoid(JavaBridge& bridge, const char* name, const char* signature, Args... args) {
    // The arguments go through C varargs, so their number and types must match the signature text;
    // the compiler does not compare the two.
    JavaMethodInfo t;
    // A failed look-up holds no class reference, so returning here without endCall leaks nothing.
    if (!bridge.getStaticMethodInfo(t, kActivity, name, signature)) return false;
    t.env->CallStaticVoidMethod(t.classID, t.methodID, args...);
    // The result of endCall is not passed on: true from callVoid means the method was found and
    // called, even if it threw.
    JavaBridge::endCall(t);
    return true;
}

// Answers false in three cases: the method is not registered, it answered false, or endCall
// reported an exception.
bool callBool(JavaBridge& bridge, const char* name) {
    JavaMethodInfo t;
    if (!bridge.getStaticMethodInfo(t, kActivity, name, "()Z")) return false;
    // The answer is read before endCall, because endCall gives back the class reference this call
    // uses.
    const bool answer = t.env->CallStaticBooleanMethod(t.classID, t.methodID) == JNI_TRUE;
    // endCall stands on the left of && so that it runs for a false answer too; the other way
    // round, the class reference would stay counted.
    return JavaBridge::endCall(t) && answer;
}

// A callback of the kind the Java side calls: it copies the text out and
// gives the UTF-8 chars back.
struct FriendRecords {
    // Guards names, since the thread test runs the callback on two threads at once.
    std::mutex mutex;
    std::vector<std::string> names;
};
FriendRecords g_records;

extern "C" jint testFriendRecordCallback(JNIEnv* env, jobject, jint info, jstring name, jint) {
    // An info of 0 returns before the string is touched, so nothing is recorded and there are no
    // chars to give back.
    if (info == 0) return 0;
    const char* chars = env->GetStringUTFChars(name, nullptr);
    {
        // The lock covers only the push, and the chars are released after it has ended.
        std::lock_guard<std::mutex> lock(g_records.mutex);
        g_records.names.push_back(chars ? chars : "");
    }
    // Balances GetStringUTFChars; without it utfCharsOutstanding() would not return to zero.
    env->ReleaseStringUTFChars(name, chars);
    return 0;
}

class JavaBridgeTest : public testing::Test {
protected:
    JavaEnvStandIn javaSide;
    JavaBridge bridge{&javaSide};
    JavaCallRecorder java{javaSide};
};

}  // namespace

TEST_F(JavaBridgeTest, LookUpAnswersFoundOnlyForARegisteredClassNameAndSignature) {
    java.addBooleanMethod(kActivity, "isGPGSupported", "()Z", true);
    java.addVoidMethod(kActivity, "openLeaderboard", "(I)V");
    java.addVoidMethod("com/other/Thing", "PvpDataLoad", "()V");
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        bool found;
    } cases[] = {
        {kActivity, "isGPGSupported", "()Z", true},
        {kActivity, "openLeaderboard", "(I)V", true},
        {kActivity, "openLeaderboard", "()V", false},     // another signature
        {kActivity, "openleaderboard", "(I)V", false},    // names are exact
        {kActivity, "PvpDataLoad", "()V", false},         // registered on another class
        {kActivity, "loadWebview", "()V", false},         // never registered
        {"com/missing/Activity", "openLeaderboard", "(I)V", false},
        {nullptr, "openLeaderboard", "(I)V", false},
        {kActivity, nullptr, "(I)V", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "null") + (c.signature ? c.signature : ""));
        JavaMethodInfo info;
        info.env = bridge.env();  // a failed look-up leaves nothing behind
        EXPECT_EQ(bridge.getStaticMethodInfo(info, c.classPath, c.name, c.signature), c.found);
        if (c.found) {
            EXPECT_EQ(info.env, bridge.env());
            EXPECT_NE(info.classID, nullptr);
            EXPECT_NE(info.methodID, nullptr);
            // The one reference is the class held in info; a method ID is not a reference and
            // needs no release.
            EXPECT_EQ(javaSide.localRefCount(), 1);
            info.env->DeleteLocalRef(info.classID);
        } else {
            EXPECT_EQ(info.env, nullptr);
            EXPECT_EQ(info.classID, nullptr);
            EXPECT_EQ(info.methodID, nullptr);
        }
        // A failed look-up leaves no NoClassDefFoundError or NoSuchMethodError behind.
        EXPECT_EQ(bridge.env()->ExceptionCheck(), JNI_FALSE);
        // Holds for both outcomes: a found row has just given its class back, and a failed row
        // must not have kept one.
        EXPECT_EQ(javaSide.localRefCount(), 0);
    }
    // Looking a method up is not a call, so the recorder has seen nothing.
    EXPECT_TRUE(java.calls().empty());
}

TEST_F(JavaBridgeTest, CallsArriveInOrderWithTheirArgumentsAndNoReferenceLeaks) {
    java.addBooleanMethod(kActivity, "isGPGSupported", "()Z", false);
    java.addVoidMethod(kActivity, "openLeaderboard", "(I)V");
    java.addVoidMethod(kActivity, "submitScoreToLeaderboard1", "(I)V");
    java.addVoidMethod(kActivity, "openLeaderboardUI", "()V");
    java.addVoidMethod(kActivity, "CallSNS", "(IIII)V");
    // "submitScoreToLeaderboard2" stays unregistered: its call is skipped.

    EXPECT_FALSE(callBool(bridge, "isGPGSupported"));
    EXPECT_TRUE(callVoid(bridge, "openLeaderboard", "(I)V", 0));
    EXPECT_TRUE(callVoid(bridge, "submitScoreToLeaderboard1", "(I)V", 125000));
    EXPECT_FALSE(callVoid(bridge, "submitScoreToLeaderboard2", "(I)V", 31));
    EXPECT_TRUE(callVoid(bridge, "openLeaderboardUI", "()V"));
    EXPECT_TRUE(callVoid(bridge, "CallSNS", "(IIII)V", 1, 3, 10, -500));

    // A line is the method name and signature, then a space and the arguments joined by commas
    // when there are any. The skipped submitScoreToLeaderboard2 leaves no line.
    EXPECT_EQ(java.lines(), (std::vector<std::string>{
                                "isGPGSupported()Z",
                                "openLeaderboard(I)V 0",
                                "submitScoreToLeaderboard1(I)V 125000",
                                "openLeaderboardUI()V",
                                "CallSNS(IIII)V 1,3,10,-500",
                            }));
    // Index 4 is CallSNS: six calls were tried, but the unregistered one takes no entry, so five
    // are recorded.
    EXPECT_EQ(java.calls()[4].classPath, kActivity);
    EXPECT_EQ(java.calls()[4].args, (std::vector<jint>{1, 3, 10, -500}));
    EXPECT_EQ(javaSide.localRefCount(), 0);
}

TEST_F(JavaBridgeTest, TheBooleanAnswerComesFromTheJavaSide) {
    EXPECT_FALSE(callBool(bridge, "isGPGSupported"));  // missing answers false
    java.addBooleanMethod(kActivity, "isGPGSupported", "()Z", true);
    EXPECT_TRUE(callBool(bridge, "isGPGSupported"));
    // One line for two tries, because the first one failed at its look-up and never reached a
    // call.
    EXPECT_EQ(java.lines().size(), 1u);
}

TEST_F(JavaBridgeTest, AMethodUnregisteredAfterItsLookUpIsNotCalled) {
    java.addVoidMethod(kActivity, "loadWebview", "()V");
    java.addBooleanMethod(kActivity, "isGPGSupported", "()Z", true);
    JavaMethodInfo v, b;
    ASSERT_TRUE(bridge.getStaticMethodInfo(v, kActivity, "loadWebview", "()V"));
    ASSERT_TRUE(bridge.getStaticMethodInfo(b, kActivity, "isGPGSupported", "()Z"));
    // Drops the registrations while v and b still hold a class and a method ID from their
    // look-ups. Calls made with them must do nothing and must not crash.
    javaSide.clear();
    v.env->CallStaticVoidMethod(v.classID, v.methodID);
    // The handler would have answered true, so JNI_FALSE shows that it was not run.
    EXPECT_EQ(b.env->CallStaticBooleanMethod(b.classID, b.methodID), JNI_FALSE);
    EXPECT_TRUE(java.calls().empty());
    EXPECT_EQ(javaSide.localRefCount(), 2);  // held until given back
    v.env->DeleteLocalRef(v.classID);
    b.env->DeleteLocalRef(b.classID);
    EXPECT_EQ(javaSide.localRefCount(), 0);
    // v can be used again because its class was given back above; this time the look-up itself
    // fails.
    EXPECT_FALSE(bridge.getStaticMethodInfo(v, kActivity, "loadWebview", "()V"));
}

TEST_F(JavaBridgeTest, OnlyIntArgumentsAndVoidOrBooleanResultsCanBeRegistered) {
    eng::LogCapture log;
    const auto noop = [](const std::vector<jint>&) {};
    struct Case {
        const char* signature;
        bool ok;
    } cases[] = {
        {"()V", true},       {"(I)V", true},        {"(IIII)V", true}, {"(Ljava/lang/String;)V", false},
        {"(I)I", false},     {"()", false},         {"I)V", false},    {"(IZ)V", false},
        {"()Z", false},  // a boolean method cannot be registered as void
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(javaSide.registerVoidMethod(kActivity, "m", c.signature, noop), c.ok);
    }
    EXPECT_FALSE(javaSide.registerBooleanMethod(kActivity, "isGPGSupported", "()V",
                                                [](const std::vector<jint>&) { return true; }));
    EXPECT_FALSE(javaSide.registerVoidMethod(kActivity, "empty", "()V", nullptr));
    // One line for each refusal: seven rows of the table, the boolean method with a void
    // signature, and the method with a null handler.
    EXPECT_EQ(log.debugLines().size(), 9u);
}

TEST_F(JavaBridgeTest, RecorderGivesItsMethodsBackWhenItEnds) {
    {
        // The inner scope ends this recorder before the last look-up; its methods must go with it
        // although javaSide lives on.
        JavaCallRecorder temporary(javaSide);
        temporary.addVoidMethod(kActivity, "JniopenReview", "()V");
        EXPECT_TRUE(callVoid(bridge, "JniopenReview", "()V"));
        EXPECT_EQ(temporary.lines(), (std::vector<std::string>{"JniopenReview()V"}));
    }
    EXPECT_FALSE(callVoid(bridge, "JniopenReview", "()V"));
}

TEST(JavaEnvStandInTexts, StringsAreCopiedOutAndEveryCopyAndReferenceIsCounted) {
    JavaEnvStandIn javaSide;
    JNIEnv* env = javaSide.env();
    const std::string korean = "\xed\x85\x94\xeb\xa1\x9c\xeb\xa6\xb0";  // three Hangul syllables
    jstring name = env->NewStringUTF(korean.c_str());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(javaSide.localRefCount(), 1);
    // The length counts bytes, not characters: three syllables of three bytes each make 9.
    EXPECT_EQ(env->GetStringUTFLength(name), 9);

    jboolean isCopy = JNI_FALSE;
    const char* a = env->GetStringUTFChars(name, &isCopy);
    // A second request for the same string must give a separate copy, so two are outstanding and
    // each needs its own release.
    const char* b = env->GetStringUTFChars(name, nullptr);
    EXPECT_EQ(isCopy, JNI_TRUE);
    EXPECT_EQ(std::string(a), korean);
    EXPECT_NE(a, b);
    EXPECT_EQ(javaSide.utfCharsOutstanding(), 2);
    env->DeleteLocalRef(name);  // the copies outlive the string
    EXPECT_EQ(std::string(b), korean);
    env->ReleaseStringUTFChars(nullptr, a);
    env->ReleaseStringUTFChars(nullptr, b);
    EXPECT_EQ(javaSide.utfCharsOutstanding(), 0);
    EXPECT_EQ(javaSide.localRefCount(), 0);

    EXPECT_EQ(env->NewStringUTF(nullptr), nullptr);
    EXPECT_EQ(env->GetStringUTFChars(nullptr, nullptr), nullptr);
    EXPECT_EQ(env->GetStringUTFLength(nullptr), 0);
    env->DeleteLocalRef(nullptr);
    EXPECT_EQ(javaSide.localRefCount(), 0);
}

TEST(JavaBridgeThreads, CallsAndCallbacksFromOtherThreadsAreSafe) {
    JavaEnvStandIn javaSide;
    JavaBridge bridge(&javaSide);
    JavaCallRecorder java(javaSide);
    java.addVoidMethod(kActivity, "submitScoreToLeaderboard3", "(I)V");
    // A stand-in that answers at once by calling the game's callback, as
    // the desktop program's friend list does.
    javaSide.registerVoidMethod(kActivity, "PvpDataLoad", "()V", [&bridge](const std::vector<jint>&) {
        JNIEnv* env = bridge.env();
        jstring name = env->NewStringUTF("tellorine");
        testFriendRecordCallback(env, nullptr, 1206, name, 0);
        env->DeleteLocalRef(name);
    });
    {
        // g_records lives as long as the program, so it is emptied first for the count at the end
        // to start from zero.
        std::lock_guard<std::mutex> lock(g_records.mutex);
        g_records.names.clear();
    }

    const int kCalls = 300;
    std::atomic<bool> stop{false};
    std::thread caller([&] {
        for (int i = 0; i < kCalls; ++i) {
            callVoid(bridge, "submitScoreToLeaderboard3", "(I)V", i);
            callVoid(bridge, "PvpDataLoad", "()V");
            // The look-up may succeed just before the registrar removes the method. The call then
            // does nothing, and callVoid still gives the class back.
            callVoid(bridge, "loadWebview", "()V");  // found or not, as it happens
        }
    });
    std::thread javaThread([&] {
        JNIEnv* env = bridge.env();
        for (int i = 0; i < kCalls; ++i) {
            jstring name = env->NewStringUTF(("friend" + std::to_string(i)).c_str());
            // The info value runs from 1000 to 1299 and is never 0, so the callback records a name
            // on every pass.
            testFriendRecordCallback(env, nullptr, 1000 + i, name, i % 30);
            env->DeleteLocalRef(name);
        }
    });
    std::thread registrar([&] {  // methods come and go meanwhile
        while (!stop.load()) {
            javaSide.registerVoidMethod(kActivity, "loadWebview", "()V", [](const std::vector<jint>&) {});
            javaSide.unregisterMethod(kActivity, "loadWebview", "()V");
        }
    });
    // The two threads with a fixed number of passes are joined first, then stop is set. The
    // registrar loops until it sees stop, so joining it earlier would wait forever.
    caller.join();
    javaThread.join();
    stop.store(true);
    registrar.join();

    const std::vector<eng::JavaCall> calls = java.calls();
    // Only submitScoreToLeaderboard3 was added through the recorder, which gives exactly 300
    // entries. They are in order because one thread made them all.
    ASSERT_EQ(calls.size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(calls[i].args, (std::vector<jint>{i}));
    {
        std::lock_guard<std::mutex> lock(g_records.mutex);
        // 300 names come from the PvpDataLoad handler on the caller thread and 300 from
        // javaThread, 600 together.
        EXPECT_EQ(g_records.names.size(), static_cast<size_t>(2 * kCalls));
    }
    EXPECT_EQ(javaSide.localRefCount(), 0);
    EXPECT_EQ(javaSide.utfCharsOutstanding(), 0);
}

TEST_F(JavaBridgeTest, AnExceptionAMethodThrowsIsLoggedAndClearedAndTheCallsGoOn) {
    java.addThrowingMethod(kActivity, "showAchievements", "()V", "java.lang.IllegalStateException: no store");
    java.addVoidMethod(kActivity, "openLeaderboardUI", "()V");
    eng::LogCapture log;
    JavaMethodInfo t;
    // Written out instead of using callVoid, because the pending exception has to be seen between
    // the call and endCall.
    ASSERT_TRUE(bridge.getStaticMethodInfo(t, kActivity, "showAchievements", "()V"));
    t.env->CallStaticVoidMethod(t.classID, t.methodID);
    EXPECT_EQ(t.env->ExceptionCheck(), JNI_TRUE);
    // false reports the exception. endCall also logs and clears it, and leaves t.env usable for
    // the next check.
    EXPECT_FALSE(JavaBridge::endCall(t));
    EXPECT_EQ(t.env->ExceptionCheck(), JNI_FALSE);
    EXPECT_EQ(log.debugLines(), (std::vector<std::string>{
                                    "Java bridge: com/tellorinegames/quarnvexolt/AppActivity.showAchievements()V "
                                    "threw java.lang.IllegalStateException: no store; cleared"}));
    // The stand-in would stop a call made with the exception still pending.
    EXPECT_TRUE(callVoid(bridge, "openLeaderboardUI", "()V"));
    // A method that throws is still recorded as called.
    EXPECT_EQ(java.lines(), (std::vector<std::string>{"showAchievements()V", "openLeaderboardUI()V"}));
    EXPECT_EQ(javaSide.localRefCount(), 0);
}

TEST(JavaBridgeTexts, AJavaStringIsReadAsTheUtf16ItIs) {
    JavaEnvStandIn javaSide;
    JNIEnv* env = javaSide.env();
    struct Case {
        const char* what;
        std::u16string text;
        bool ok;
        std::string utf8;
    };
    const Case cases[] = {
        {"plain", u"alice", true, "alice"},
        {"Korean", u"\uAE40\uCCA0\uC218", true, "\xea\xb9\x80\xec\xb2\xa0\xec\x88\x98"},
        {"beyond U+FFFF: four bytes, not two halves", u"star \U0001F31F", true, "star \xf0\x9f\x8c\x9f"},
        {"empty", u"", true, ""},
        {"U+0000 is kept", std::u16string(u"a\0b", 3), true, std::string("a\0b", 3)},
        {"a lone high surrogate at the end", u"a\xD83C", false, ""},
        {"a high surrogate before no low one", u"\xD83C" u"a", false, ""},
        {"a lone low surrogate", u"\xDF1F" u"a", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied unit by unit, so lone surrogates and U+0000 reach the string unchanged. The
        // length is passed separately because a zero unit does not end the text.
        std::vector<jchar> units(c.text.begin(), c.text.end());
        jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
        // Filled beforehand so that a failed read has to clear the output, not just leave it
        // alone.
        std::string utf8 = "left over";
        EXPECT_EQ(JavaBridge::readUtf8(env, s, utf8), c.ok);
        EXPECT_EQ(utf8, c.utf8);
        env->DeleteLocalRef(s);
    }
    std::string utf8 = "left over";
    EXPECT_FALSE(JavaBridge::readUtf8(env, nullptr, utf8));
    EXPECT_EQ(utf8, "");

    // What GetStringUTFChars would give instead: modified UTF-8, each half of
    // the pair as three bytes.
    jstring star = env->NewStringUTF("\xf0\x9f\x8c\x9f");
    // Two UTF-16 units for one character: U+1F31F becomes the pair D83C DF1F.
    EXPECT_EQ(env->GetStringLength(star), 2);
    const char* modified = env->GetStringUTFChars(star, nullptr);
    // Each half is encoded on its own: D83C gives ED A0 BC and DF1F gives ED BC 9F. readUtf8 joins
    // the pair first and gives the four bytes F0 9F 8C 9F.
    EXPECT_EQ(std::string(modified), "\xed\xa0\xbc\xed\xbc\x9f");
    env->ReleaseStringUTFChars(star, modified);
    EXPECT_TRUE(JavaBridge::readUtf8(env, star, utf8));
    EXPECT_EQ(utf8, "\xf0\x9f\x8c\x9f");
    env->DeleteLocalRef(star);
    EXPECT_EQ(javaSide.localRefCount(), 0);
}

// What a Java VM with -Xcheck:jni refuses, the stand-in refuses too, naming
// the JNI function; a function it does not play stops the program by name.
TEST(JavaEnvStandInRules, MisuseAndUnplayedFunctionsStopTheProgramByName) {
    // In this style the child process runs the test program afresh up to the death statement,
    // instead of going on from a bare fork. That matters in a program whose other tests start
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void(JavaEnvStandIn&, JNIEnv*)> misuse;
        // Matched as a regular expression against the error output, so a dot stands for any
        // character, including a bracket that would otherwise need escaping.
        const char* message;
    };
    const Case cases[] = {
        {"an unplayed function", [](JavaEnvStandIn&, JNIEnv* e) { e->GetVersion(); },
         "Java stand-in: GetVersion: this JNI function is not played"},
        {"another one", [](JavaEnvStandIn&, JNIEnv* e) { e->NewGlobalRef(nullptr); },
         "Java stand-in: NewGlobalRef: this JNI function is not played"},
        {"an int method, through the C++ wrapper's V entry",
         [](JavaEnvStandIn&, JNIEnv* e) { e->CallStaticIntMethod(nullptr, nullptr); },
         "Java stand-in: CallStaticIntMethodV: this JNI function is not played"},
        {"a call with an exception pending",
         [](JavaEnvStandIn&, JNIEnv* e) {
             // The failed look-up leaves NoClassDefFoundError pending. JavaBridge would clear it,
             // but this row calls JNI directly, so the next function is refused.
             e->FindClass("com/missing/Activity");
             e->NewStringUTF("x");
         },
         "NewStringUTF: called with a Java exception pending .java.lang.NoClassDefFoundError: com/missing/Activity"},
        {"a reference given back",
         [](JavaEnvStandIn&, JNIEnv* e) {
             jstring s = e->NewStringUTF("x");
             e->DeleteLocalRef(s);
             e->GetStringLength(s);
         },
         "GetStringLength: a reference that is not live"},
        {"a boolean method called as void",
         [](JavaEnvStandIn& side, JNIEnv* e) {
             side.registerBooleanMethod(kActivity, "isGPGSupported", "()Z", [](const std::vector<jint>&) { return true; });
             jclass cls = e->FindClass(kActivity);
             // The look-up succeeds, since name and signature are registered; the wrong result
             // type is caught only at the call.
             e->CallStaticVoidMethod(cls, e->GetStaticMethodID(cls, "isGPGSupported", "()Z"));
         },
         "CallStaticVoidMethodV: isGPGSupported.*Z called as a void method"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(
            {
                JavaEnvStandIn side;
                c.misuse(side, side.env());
            },
            c.message);
    }
}

TEST_F(JavaBridgeTest, EveryFormOfAStaticCallPassesItsArgumentsAndAnswer) {
    java.addVoidMethod(kActivity, "CallSNS", "(IIII)V");
    java.addBooleanMethod(kActivity, "isGPGSupported", "()Z", true);
    JNIEnv* env = bridge.env();
    jclass cls = env->FindClass(kActivity);
    jmethodID sns = env->GetStaticMethodID(cls, "CallSNS", "(IIII)V");
    jmethodID gpg = env->GetStaticMethodID(cls, "isGPGSupported", "()Z");
    // The A forms take their arguments as an array of jvalue instead of varargs; an int travels in
    // the member i.
    jvalue values[4];
    values[0].i = 1;
    values[1].i = 3;
    values[2].i = 10;
    values[3].i = -500;
    env->CallStaticVoidMethod(cls, sns, 1, 3, 10, -500);             // through the V entry
    // The raw function table takes env as an ordinary first argument, which the C++ wrapper
    // supplies by itself.
    env->functions->CallStaticVoidMethod(env, cls, sns, 1, 3, 10, -500);  // the C caller's entry
    env->CallStaticVoidMethodA(cls, sns, values);
    EXPECT_EQ(env->CallStaticBooleanMethod(cls, gpg), JNI_TRUE);
    EXPECT_EQ(env->functions->CallStaticBooleanMethod(env, cls, gpg), JNI_TRUE);
    EXPECT_EQ(env->CallStaticBooleanMethodA(cls, gpg, nullptr), JNI_TRUE);
    // One class reference served all six calls, so one release brings the count back to zero.
    env->DeleteLocalRef(cls);
    const std::string sent = "CallSNS(IIII)V 1,3,10,-500";
    // The three ways of passing arguments must leave identical lines; the recorder cannot tell
    // which entry was used.
    EXPECT_EQ(java.lines(), (std::vector<std::string>{sent, sent, sent, "isGPGSupported()Z", "isGPGSupported()Z",
                                                      "isGPGSupported()Z"}));
    EXPECT_EQ(javaSide.localRefCount(), 0);
}
