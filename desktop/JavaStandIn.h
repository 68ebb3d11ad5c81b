#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desktop/GameEntryPoints.h"
#include "engine/platform/JavaEnvStandIn.h"

namespace eng {

// One friend as the friend service would send it.
struct FriendRecord {
    jint code = 0;  // the friend's commander: level x 100 + class (1-8)
    std::string id;
};

// What the game told the game services (leaderboards and achievements)
// during the run.
struct GameServiceRecord {
    // Every game-service call in order, as "openLeaderboard(I)V 0".
    std::vector<std::string> calls;
    std::map<int, int> bestScores;            // leaderboard 1-5 -> best score sent
    std::map<int, int> achievementProgress;   // achievement id (0-based) -> progress
    int selectedBoard = 0;                    // the last "openLeaderboard" argument
    int selectedAchievement = -1;             // the last "openAchievement" argument; -1 none
    int leaderboardViews = 0;                 // "openLeaderboardUI" calls
    int achievementViews = 0;                 // "showAchievements" calls

    // The record as text: scores, achievements, then the calls.
    std::string text() const;
};

// The desktop's stand-in for the app's Java activity: it registers every
// static method the game calls on the game's activity class with the Java
// environment stand-in and logs each call.
//  - Game services ("isGPGSupported" answers true) go into a
//    GameServiceRecord.
//  - "JniInApp1".."3" buy bucks pack 1-3: a moment later (0.5 s) the answer
//    arrives on the stand-in's own thread, through the game's purchase entry
//    (or the failure entry when purchases fail).
//  - "PvpDataLoad" sends the friend records, one friend-record call each
//    (index 0, 1, ...) and then the closing call, a moment later on the
//    same thread.
//  - "loadWebview", "JniopenURL", "JniopenReview" and "CallSNS" are logged only.
// Answers still waiting when the stand-in is destroyed are dropped (logged).
// An entry point the game left empty is not called (logged).
class JavaStandIn {
public:
    // Registers the methods on `game`'s activity class of `javaSide`, which
    // must outlive the stand-in; the game reaches them through its JNIEnv.
    explicit JavaStandIn(GameEntryPoints game, JavaEnvStandIn& javaSide = JavaEnvStandIn::shared());
    // Unregisters the methods, drops waiting answers and ends the thread.
    ~JavaStandIn();
    JavaStandIn(const JavaStandIn&) = delete;
    JavaStandIn& operator=(const JavaStandIn&) = delete;

    // Time from a purchase or friend request to its answer (0.5 s at first).
    void setAnswerDelay(std::chrono::milliseconds delay);
    // Purchases fail from now on (the store answers with the failure callback).
    void setPurchasesFail(bool fail);
    // The records sent for each friend request (at most the game's
    // friendList.records; the rest are left out).
    void setFriends(std::vector<FriendRecord> friends);

    // Friend records from text, one a line: "code id" or "code, id", the id
    // being the rest of the line, cut to `limits.idChars` characters; #
    // starts a comment line. False, with `error` naming the line, for a
    // malformed record (a code that is not level x 100 + class 1-8, a
    // missing id) or more than `limits.records` records.
    static bool parseFriends(const std::string& text, const FriendListLimits& limits, std::vector<FriendRecord>& out,
                             std::string& error);
    static bool loadFriends(const std::string& path, const FriendListLimits& limits, std::vector<FriendRecord>& out,
                            std::string& error);

    // A copy of the game-service record so far.
    GameServiceRecord services() const;
    // Writes services().text() to `path`; false when it cannot be written.
    bool writeServicesLog(const std::string& path) const;

    // Blocks until every answer asked for so far has been delivered.
    void waitForAnswers();
    // Answers asked for and not yet delivered.
    size_t pendingAnswers() const;

private:
    struct Job {
        std::chrono::steady_clock::time_point due;
        std::string what;  // for the log
        std::function<void()> run;
    };
    void registerAll();
    void registerVoid(const char* name, const char* signature, JavaEnvStandIn::VoidMethod method);
    void logCall(const char* name, const char* signature, const std::vector<jint>& args);
    void recordService(const char* name, const char* signature, const std::vector<jint>& args);
    void purchase(int pack);
    void sendFriends();
    void schedule(std::string what, std::function<void()> run);
    void workerLoop();

    const GameEntryPoints m_game;
    JavaEnvStandIn& m_javaSide;
    std::vector<std::pair<std::string, std::string>> m_registered;  // name, signature

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;  // a job came, or the stand-in ends
    std::condition_variable m_idle;  // a job finished
    std::vector<Job> m_jobs;         // by due time, first come first within one time
    bool m_running = false;          // a job is being run
    bool m_stopping = false;
    std::thread m_worker;
    std::chrono::milliseconds m_delay{500};
    bool m_purchasesFail = false;
    std::vector<FriendRecord> m_friends;
    GameServiceRecord m_services;
};

}  // namespace eng
