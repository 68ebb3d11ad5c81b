/*
 * Plays the Java side of the game's activity. The constructor registers handlers under the
 * activity's class; game-service calls are tallied at once in m_services, while store and friend
 * calls become delayed jobs that call the game's entry points. Jobs wait in m_jobs by due time,
 * and one worker thread, started with the first job, runs them one after another. m_mutex guards
 * the settings, the tally and the queue, and is released while a job runs. The friend-list parser
 * touches none of this state; it yields records in the form setFriends() takes.
 */
#include "desktop/JavaStandIn.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop/TextFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"

namespace eng {

namespace {

// "name(sig) 1,2,3", the way the log and the record show a call.
std::string callText(const char* name, const char* signature, const std::vector<jint>& args) {
    std::string out = std::string(name) + signature;
    for (size_t i = 0; i < args.size(); ++i) out += (i == 0 ? " " : ",") + std::to_string(args[i]);
    return out;
}

std::string trim(const std::string& s) {
    // The carriage return is stripped because getline leaves it on lines that end in CR LF.
    const size_t b = s.find_first_not_of(" \t\r");
    // A text of blanks alone must stop here, since substr would throw on npos.
    if (b == std::string::npos) return std::string();
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

// Takes no lock itself; writeServicesLog() calls it on the copy that services() returns.
std::string GameServiceRecord::text() const {
    std::ostringstream out;
    out << "# game services of one run\n";
    for (const auto& s : bestScores) out << "leaderboard " << s.first << " best " << s.second << "\n";
    for (const auto& a : achievementProgress) out << "achievement " << a.first << " progress " << a.second << "\n";
    out << "leaderboard views " << leaderboardViews << "\n";
    out << "achievement views " << achievementViews << "\n";
    out << "calls " << calls.size() << "\n";
    for (const std::string& c : calls) out << "  " << c << "\n";
    return out.str();
}

JavaStandIn::JavaStandIn(GameEntryPoints game, JavaEnvStandIn& javaSide)
    : m_game(std::move(game)), m_javaSide(javaSide) {
    registerAll();
}

JavaStandIn::~JavaStandIn() {
    // The handlers capture this, so they must leave the Java side before the members they use are
    // destroyed.
    for (const auto& m : m_registered) m_javaSide.unregisterMethod(m_game.activityClass, m.first, m.second);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the same lock that empties the queue, so the worker cannot take another job in
        // between. Pending answers are logged and dropped, not run.
        m_stopping = true;
        for (const Job& job : m_jobs) logDebug("Java stand-in: dropped at exit: %s", job.what.c_str());
        m_jobs.clear();
    }
    m_wake.notify_all();
    // Joined without the lock, because the worker needs m_mutex to see m_stopping. A job already
    // running is finished first; with no job ever scheduled there is no thread to join.
    if (m_worker.joinable()) m_worker.join();
}

void JavaStandIn::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Applies to jobs scheduled from now on; queued ones keep their due time.
    m_delay = delay;
}

void JavaStandIn::setPurchasesFail(bool fail) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_purchasesFail = fail;
}

void JavaStandIn::setFriends(std::vector<FriendRecord> friends) {
    // A negative limit counts as 0, since the cast would otherwise make it huge. Friends beyond
    // the limit are cut from the end without an error.
    const size_t most = static_cast<size_t>(std::max(m_game.friendList.records, 0));
    if (friends.size() > most) friends.resize(most);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_friends = std::move(friends);
}

void JavaStandIn::registerVoid(const char* name, const char* signature, JavaEnvStandIn::VoidMethod method) {
    // Only a registration that succeeded is remembered, so the destructor takes back just what
    // this object added.
    if (m_javaSide.registerVoidMethod(m_game.activityClass, name, signature, std::move(method)))
        m_registered.emplace_back(name, signature);
}

void JavaStandIn::registerAll() {
    // Game services.
    if (m_javaSide.registerBooleanMethod(m_game.activityClass, "isGPGSupported", "()Z",
                                         [this](const std::vector<jint>& a) {
                                             recordService("isGPGSupported", "()Z", a);
                                             return true;
                                         }))
        m_registered.emplace_back("isGPGSupported", "()Z");
    static const char* const kIntServices[] = {
        "openLeaderboard",           "submitScoreToLeaderboard1", "submitScoreToLeaderboard2",
        "submitScoreToLeaderboard3", "submitScoreToLeaderboard4", "submitScoreToLeaderboard5",
        "openAchievement",           "updateAchievement",
    };
    // The lambda keeps the bare pointer, which is sound because the names are string literals and
    // live as long as the program.
    for (const char* name : kIntServices)
        registerVoid(name, "(I)V", [this, name](const std::vector<jint>& a) { recordService(name, "(I)V", a); });
    for (const char* name : {"openLeaderboardUI", "showAchievements"})
        registerVoid(name, "()V", [this, name](const std::vector<jint>& a) { recordService(name, "()V", a); });

    // The store.
    static const char* const kPurchases[] = {"JniInApp1", "JniInApp2", "JniInApp3"};
    for (int pack = 1; pack <= 3; ++pack) {
        // Packs count from 1 and the array from 0, so JniInApp1 reports pack 1 to the game.
        const char* name = kPurchases[pack - 1];
        registerVoid(name, "()V", [this, name, pack](const std::vector<jint>& a) {
            logCall(name, "()V", a);
            purchase(pack);
        });
    }

    // Friends.
    registerVoid("PvpDataLoad", "()V", [this](const std::vector<jint>& a) {
        logCall("PvpDataLoad", "()V", a);
        sendFriends();
    });

    // Pages and sharing: nothing to show here.
    for (const char* name : {"loadWebview", "JniopenURL", "JniopenReview"})
        registerVoid(name, "()V", [this, name](const std::vector<jint>& a) { logCall(name, "()V", a); });
    registerVoid("CallSNS", "(IIII)V", [this](const std::vector<jint>& a) { logCall("CallSNS", "(IIII)V", a); });
}

void JavaStandIn::logCall(const char* name, const char* signature, const std::vector<jint>& args) {
    logDebug("Java stand-in: %s", callText(name, signature, args).c_str());
}

// Notes the call in order, then updates the totals. The two-step achievement calls depend on state
// kept between them: openAchievement selects, and a later updateAchievement applies to that
// selection.
void JavaStandIn::recordService(const char* name, const char* signature, const std::vector<jint>& args) {
    logCall(name, signature, args);
    std::lock_guard<std::mutex> lock(m_mutex);
    GameServiceRecord& r = m_services;
    r.calls.push_back(callText(name, signature, args));
    const std::string n = name;
    const int value = args.empty() ? 0 : static_cast<int>(args[0]);
    if (n == "openLeaderboard") {
        r.selectedBoard = value;
    } else if (n.rfind("submitScoreToLeaderboard", 0) == 0) {
        // The board comes from the last character of the name, so submitScoreToLeaderboard3 gives
        // board 3; this works for single-digit boards only. The board chosen by openLeaderboard
        // plays no part.
        const int board = n.back() - '0';
        auto it = r.bestScores.find(board);
        // The first score is stored whatever its value, even 0; later ones replace it only when
        // higher.
        if (it == r.bestScores.end() || value > it->second) r.bestScores[board] = value;
    } else if (n == "openAchievement") {
        r.selectedAchievement = value;
    } else if (n == "updateAchievement") {
        // A negative selection means none. The call stays in the list of calls, but no progress is
        // stored.
        if (r.selectedAchievement < 0) {
            logDebug("Java stand-in: achievement progress %d with no achievement selected", value);
            return;
        }
        int& progress = r.achievementProgress[r.selectedAchievement];
        // A new entry starts at 0 and progress never falls: 30 followed by 20 stays 30.
        progress = std::max(progress, value);
    } else if (n == "openLeaderboardUI") {
        ++r.leaderboardViews;
    } else if (n == "showAchievements") {
        ++r.achievementViews;
    }
}

// Fixes the outcome when the game asks, so a later setPurchasesFail() does not change an answer
// already waiting. The lock is dropped before schedule(), which takes the same non-recursive
// mutex.
void JavaStandIn::purchase(int pack) {
    bool fail;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fail = m_purchasesFail;
    }
    JNIEnv* env = m_javaSide.env();
    if (fail) {
        schedule("the failure of the purchase of pack " + std::to_string(pack), [this, env, pack]() {
            logDebug("Java stand-in: the store failed the purchase of pack %d", pack);
            // Calling an empty std::function would throw, so a game without this entry point gets
            // a log line instead.
            if (m_game.purchaseFailed)
                m_game.purchaseFailed(env, nullptr);
            else
                logDebug("Java stand-in: the game takes no purchase failure");
        });
    } else {
        schedule("the purchase of pack " + std::to_string(pack), [this, env, pack]() {
            logDebug("Java stand-in: the store sold pack %d", pack);
            if (m_game.purchased)
                m_game.purchased(env, nullptr, pack);
            else
                logDebug("Java stand-in: the game takes no purchase");
        });
    }
}

void JavaStandIn::sendFriends() {
    std::vector<FriendRecord> friends;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The job carries its own copy, so a later setFriends() leaves a pending answer unchanged.
        friends = m_friends;
    }
    JNIEnv* env = m_javaSide.env();
    schedule("the friend list", [this, env, friends]() {
        logDebug("Java stand-in: sending %d friend records", static_cast<int>(friends.size()));
        // Both entry points are checked before anything is sent, so a list is never begun that
        // could not be closed.
        if (!m_game.friendRecord || !m_game.friendListClosed) {
            logDebug("Java stand-in: the game takes no friend list");
            return;
        }
        // Two friends give calls with index 0 and 1, then the closing call; an empty list gives
        // the closing call alone.
        for (size_t i = 0; i < friends.size(); ++i) {
            jstring name = env->NewStringUTF(friends[i].id.c_str());
            m_game.friendRecord(env, nullptr, friends[i].code, name, static_cast<jint>(i));
            // The reference is released after each call, so a long list does not pile them up.
            env->DeleteLocalRef(name);
        }
        // The closing call; its name is an empty text, not null, as a Java
        // caller would pass.
        jstring none = env->NewStringUTF("");
        m_game.friendListClosed(env, nullptr, 0, none, 0);
        env->DeleteLocalRef(none);
    });
}

void JavaStandIn::schedule(std::string what, std::function<void()> run) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Once the destructor has begun, new jobs are discarded, so no thread can start behind its
        // join.
        if (m_stopping) return;
        Job job{std::chrono::steady_clock::now() + m_delay, std::move(what), std::move(run)};
        // After every job due at the same time or earlier.
        using Time = std::chrono::steady_clock::time_point;
        // Equal due times keep their order of arrival, but a shorter delay can overtake: a job
        // queued at 0 ms with a 500 ms delay runs after one queued at 100 ms with none.
        auto at = std::upper_bound(m_jobs.begin(), m_jobs.end(), job.due,
                                   [](const Time& t, const Job& j) { return t < j.due; });
        m_jobs.insert(at, std::move(job));
        // The new thread first waits for m_mutex, so it sees the job already in the queue.
        if (!m_worker.joinable()) m_worker = std::thread([this]() { workerLoop(); });
    }
    // The new job may be due before the one the worker is sleeping for, so it must look again.
    m_wake.notify_all();
}

// Holds the lock except while waiting or running a job. After each wait the loop tests everything
// afresh, which covers spurious wake-ups, an earlier job and a stop.
void JavaStandIn::workerLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_jobs.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto due = m_jobs.front().due;
        if (std::chrono::steady_clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue;
        }
        // Taken out of the queue before unlocking, because schedule() may change m_jobs while the
        // job runs.
        Job job = std::move(m_jobs.front());
        m_jobs.erase(m_jobs.begin());
        m_running = true;
        // The game may call a handler from inside its callback, and those lock m_mutex; holding it
        // here would deadlock.
        lock.unlock();
        job.run();
        lock.lock();
        m_running = false;
        m_idle.notify_all();
    }
    // Frees any waiter when a stop, not an empty queue, ended the loop.
    m_idle.notify_all();
}

void JavaStandIn::waitForAnswers() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Jobs added by a running job are waited for too. Must not be called from within a job, which
    // would wait for its own end.
    m_idle.wait(lock, [this]() { return m_stopping || (m_jobs.empty() && !m_running); });
}

size_t JavaStandIn::pendingAnswers() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A job being run has left the queue but counts until its callback returns.
    return m_jobs.size() + (m_running ? 1 : 0);
}

GameServiceRecord JavaStandIn::services() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_services;
}

bool JavaStandIn::writeServicesLog(const std::string& path) const {
    const std::string text = services().text();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered write errors may show only at the flush, so it comes before the stream is tested. A
    // failed open gives false as well.
    out.flush();
    return static_cast<bool>(out);
}

// All or nothing: out is emptied first and filled only when every line was accepted. On failure
// error names the line.
bool JavaStandIn::parseFriends(const std::string& text, const FriendListLimits& limits,
                               std::vector<FriendRecord>& out, std::string& error) {
    out.clear();
    std::vector<FriendRecord> records;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number matches the file.
        ++number;
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The code, then a comma or blanks, then the id.
        size_t end = 0;
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
        const std::string digits = line.substr(0, end);
        std::string rest = trim(line.substr(end));
        if (!rest.empty() && rest[0] == ',') rest = trim(rest.substr(1));
        // "1202, ace" and "1202 ace" both give code 1202 and id "ace", while "1202ace" is refused
        // because nothing parts the two.
        const bool separated = end < line.size() && (line[end] == ',' || line[end] == ' ' || line[end] == '\t');
        errno = 0;
        // strtol reports overflow only through errno, hence the reset before it. A missing code
        // becomes 0 and fails the range test, as do 99 (no level) and 1209 (class 9).
        const long code = digits.empty() ? 0 : std::strtol(digits.c_str(), nullptr, 10);
        // code x 10 + 2 (a resting friend's slot) must still fit an int.
        const bool inRange = errno == 0 && code / 100 >= 1 && code % 100 >= 1 && code % 100 <= 8 &&
                             code <= (INT_MAX - 2) / 10;
        if (digits.empty() || !inRange || (!rest.empty() && !separated)) {
            error = where + "the code must be level x 100 + class 1-8 (a level 12 swat is 1202)";
            return false;
        }
        if (rest.empty()) {
            error = where + "the friend's id is missing";
            return false;
        }
        // Tested before adding, so with a limit of 3 the fourth friend is an error here, whereas
        // setFriends() would cut it silently.
        if (static_cast<int>(records.size()) >= limits.records) {
            error = where + "more than " + std::to_string(limits.records) + " friends";
            return false;
        }
        records.push_back(FriendRecord{static_cast<jint>(code), utf8Prefix(rest, static_cast<size_t>(std::max(limits.idChars, 0)))});
    }
    out = std::move(records);
    return true;
}

bool JavaStandIn::loadFriends(const std::string& path, const FriendListLimits& limits,
                              std::vector<FriendRecord>& out, std::string& error) {
    out.clear();
    std::string text;
    if (!readTextFile(path, "friend list", text, error)) return false;
    if (!parseFriends(text, limits, out, error)) {
        // Puts the path before the parser's message, which knows only the line; a read error is
        // passed on as readTextFile() left it.
        error = path + ", " + error;
        return false;
    }
    return true;
}

}  // namespace eng
