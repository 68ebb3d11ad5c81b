/*
 * Builds a game whose entry points turn each Java-side answer into a line of text, stored with its
 * thread in one process-wide list that tests read back and clear.
 */
#include "tests/desktop/RecordingGame.h"

#include <mutex>

namespace desktoptest {

namespace {

// Guards g_arrivals, since answers can come on a different thread from the one reading them.
std::mutex g_mutex;
std::vector<Arrival> g_arrivals;

void arrive(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_arrivals.push_back(Arrival{text, std::this_thread::get_id()});
}

jint friendCall(JNIEnv* env, jobject, jint info, jstring name, jint index) {
    const char* text = env->GetStringUTFChars(name, nullptr);
    // The text is copied into the arrival before the JNI characters are released below.
    arrive("friend " + std::to_string(info) + " " + (text ? text : "(null)") + " " + std::to_string(index));
    env->ReleaseStringUTFChars(name, text);
    return 0;
}

}  // namespace

eng::GameEntryPoints RecordingGame(void (*startUp)(JNIEnv*, jobject)) {
    eng::GameEntryPoints game;
    game.startUp = startUp;
    game.activityClass = kActivityClass;
    game.friendList = {30, 64};
    game.purchased = [](JNIEnv* env, jobject, jint pack) {
        // A null env changes the text, so a comparison with "success 2" fails.
        arrive(std::string(env ? "" : "no env ") + "success " + std::to_string(pack));
        return 0;
    };
    game.purchaseFailed = [](JNIEnv*, jobject) {
        arrive("failed");
        return 0;
    };
    game.friendRecord = friendCall;
    game.friendListClosed = friendCall;
    return game;
}

std::vector<Arrival> Arrivals() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_arrivals;
}

std::vector<std::string> ArrivalTexts() {
    std::vector<std::string> out;
    // Loops over a copy, with g_mutex already released; holding it here would deadlock inside
    // Arrivals.
    for (const Arrival& a : Arrivals()) out.push_back(a.text);
    return out;
}

void ClearArrivals() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_arrivals.clear();
}

}  // namespace desktoptest
