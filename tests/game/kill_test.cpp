// The program killed at every commit of its progress store, as a phone may
// kill the game at any moment. A table of runs, each from a prepared store
// with a pinned seed and clock and a timed script: the main road, level-ups
// and unlocks in the commander select, and the shop. Each run is played
// once for every commit N it makes, killed with SIGKILL right after the
// N-th (the program's SQUAD_KILL_AFTER_COMMIT hook). Every store a kill
// leaves must be the state before or after a whole step of the game (the
// run's own check says what that means for its steps), and the next start
// of the game must accept it.
#if defined(SQUAD_PROGRAM)

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "game/scenes/title/InappPending.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr long long kClock = 1700000000;
const std::string kMainRoadScript = std::string(SQUAD_SOURCE_DIR) + "/tests/game/main_road.txt";

// Stored keys the checks read as they stand, without the first-read rules
// of DataManager.
std::string levelKey(int k) { return "viqbnviqnbubfqbf" + std::to_string(k) + "nivnjutr"; }
std::string restKey(int k) { return "QVXfububwuquvh" + std::to_string(k) + "jb178hjdacfa"; }
std::string questKindKey(int s) { return "bbhiubujgbqg781u1nf18h" + std::to_string(s) + "aavvqveq"; }
std::string questProgressKey(int s) { return "nvunvbqinvqub" + std::to_string(s) + "gmnbivqnxaxvvxqk"; }

eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
DataManager* data() { return DataManager::get_instance(); }

// A commander's level and its rest timer come together.
std::string levelsWithTheirTimers() {
    for (int k = 0; k < 8; ++k)
        if (store().getInt(levelKey(k)) > 0 && store().getText(restKey(k)).empty())
            return "commander " + std::to_string(k + 1) + " has a level but no rest timer";
    return "";
}

struct KillRun {
    const char* name;
    std::function<void()> prepare;  // on the shared store, before the runs
    std::string script;             // the script file
    long seed;
    unsigned long frames;
    // "" when the store is a state between whole steps, else what is wrong.
    std::function<std::string()> check;
    // "" when the whole run, not killed, made all its steps.
    std::function<std::string()> reached;
};

// --- the main road --------------------------------------------------------------

// The quests the title draws first from the road's seed.
void drawnQuests(long seed, int kinds[3]) {
    eng::srand(seed);
    for (int s = 0; s < 3; ++s) kinds[s] = eng::rand() % 39 + 1;
}

std::string mainRoadCheck(long seed) {
    static const int kRewards[3] = {300, 1000, 5000};
    if (std::string e = levelsWithTheirTimers(); !e.empty()) return e;
    int drawn[3];
    drawnQuests(seed, drawn);
    const int score = data()->HighScoreLoad();
    int finished = 0;
    int rewards = 0;
    for (int s = 0; s < 3; ++s) {
        const int kind = store().getInt(questKindKey(s));
        const int progress = store().getInt(questProgressKey(s));
        if (kind == 0) continue;  // before the first title drew it
        if (progress >= QuestGoal(kind, s))
            return "quest slot " + std::to_string(s) + " is stored done and unpaid";
        if (kind != drawn[s]) {
            ++finished;
            rewards += kRewards[s];
        }
    }
    if (score == 0) {
        if (data()->GLoad() != 0 || finished != 0 || data()->ReviewLoad() != 0)
            return "gold, quests or the review counter moved without the result screen's books";
        return "";
    }
    if (data()->GLoad() != score / 10 + rewards)
        return "gold " + std::to_string(data()->GLoad()) + " is not the score's " + std::to_string(score / 10) +
               " and the rewards " + std::to_string(rewards) + " of the quests replaced";
    if (data()->ReviewLoad() != finished) return "the review counter does not count the quests replaced";
    return "";
}

// --- level-ups and unlocks -------------------------------------------------------

constexpr int kLevelGold = 5000;

// The gold a commander at `level` cost from level 1 (the rifle's start), or
// from locked (with the unlock price) when `unlockPrice` is not 0.
int spentOn(int level, int unlockPrice) {
    int spent = level >= 1 ? unlockPrice : 0;
    for (int l = 1; l < level; ++l) spent += l * (l + 1) * 100;
    return spent;
}

std::string levelUpCheck() {
    if (std::string e = levelsWithTheirTimers(); !e.empty()) return e;
    const int rifle = std::max(store().getInt(levelKey(0)), 1);
    const int swat = store().getInt(levelKey(1));
    const int expected = kLevelGold - spentOn(rifle, 0) - spentOn(swat, 500);
    if (data()->GLoad() != expected)
        return "gold " + std::to_string(data()->GLoad()) + " with the rifle at " + std::to_string(rifle) +
               " and the swat at " + std::to_string(swat) + ", not " + std::to_string(expected);
    return "";
}

// The title's start button, the select popup's level-up button three times
// (the rifle to level 4), the swat's portrait, its unlock, and two level-ups
// (to 3); no level sum on the way opens a feature notice.
const char* const kLevelUpScript =
    "300 down 284 90\n301 up 284 90\n"
    "340 down 424 111\n341 up 424 111\n"
    "360 down 424 111\n361 up 424 111\n"
    "380 down 424 111\n381 up 424 111\n"
    "400 down 149 200\n401 up 149 200\n"
    "420 down 424 111\n421 up 424 111\n"
    "440 down 424 111\n441 up 424 111\n"
    "460 down 424 111\n461 up 424 111\n";

// --- the shop --------------------------------------------------------------------

constexpr int kShopBucks = 1200;

std::string shopCheck() {
    const int gold = data()->GLoad();
    const int bucks = data()->CLoad();
    const int pending = store().getInt(InappPending::StoredKey(2));
    // Gold pack 0 gives 3000 gold for 10 bucks, pack 1 31000 for 100.
    const int big = gold / 31000;
    const int small = gold % 31000 / 3000;
    if (gold % 31000 % 3000 != 0) return "gold " + std::to_string(gold) + " is no number of whole gold packs";
    const int credited = bucks - (kShopBucks - 10 * small - 100 * big);
    if (credited != 0 && credited != 200)
        return "bucks " + std::to_string(bucks) + " do not match the gold packs bought for gold " +
               std::to_string(gold);
    if (pending < 0 || pending + credited / 200 > 1) return "the bucks pack is counted twice";
    return "";
}

// The shop button; gold pack 0 three times and pack 1 once; bucks pack 2
// (input is off for 2 s); gold pack 0 once more.
const char* const kShopScript =
    "300 down 314 35\n301 up 314 35\n"
    "340 down 184 220\n341 up 184 220\n"
    "350 down 184 220\n351 up 184 220\n"
    "360 down 184 220\n361 up 184 220\n"
    "370 down 184 160\n371 up 184 160\n"
    "380 down 384 160\n381 up 384 160\n"
    "520 down 184 220\n521 up 184 220\n";

// --- the runs --------------------------------------------------------------------

class KillTest : public harness::GameFixture {
protected:
    std::string root;

    KillTest() {
        char pattern[] = "/tmp/squad-kill-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "";
    }
    ~KillTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = root + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // The program on `folder`; its exit: 0.. its status, -9 killed.
    static int play(const std::string& folder, const KillRun& run, unsigned long frames, long killAfter) {
        std::string command;
        if (killAfter > 0) command = "SQUAD_KILL_AFTER_COMMIT=" + std::to_string(killAfter) + " ";
        command += std::string("'") + SQUAD_PROGRAM + "' --headless --data-dir '" + folder + "' --seed " +
                   std::to_string(run.seed) + " --clock " + std::to_string(kClock) + " --frames " +
                   std::to_string(frames);
        if (killAfter >= 0 && !run.script.empty()) command += " --script '" + run.script + "'";
        command += " > '" + folder + "/run.txt' 2>&1";
        const int status = std::system(command.c_str());
        if (WIFSIGNALED(status)) return -WTERMSIG(status);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code == 128 + SIGKILL ? -SIGKILL : code;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Plays `run` killed after every commit it makes; the commits counted.
    int killAtEveryCommit(const KillRun& run) {
        const std::string base = root + "/" + run.name;
        std::filesystem::create_directories(base);
        eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::open(base + "/progress.sqlite"));
        run.prepare();
        eng::KeyValueStore::setShared(nullptr);

        const unsigned jobs = std::max(2u, std::thread::hardware_concurrency());
        struct Outcome {
            int exit = 0;
            std::string folder;
        };
        std::vector<Outcome> outcomes;
        for (long first = 1;; first += jobs) {
            std::vector<Outcome> batch(jobs);
            std::vector<std::thread> workers;
            for (unsigned j = 0; j < jobs; ++j) {
                batch[j].folder = base + "-" + std::to_string(first + j);
                std::filesystem::copy(base, batch[j].folder);
                workers.emplace_back([&, j] { batch[j].exit = play(batch[j].folder, run, run.frames, first + j); });
            }
            for (std::thread& w : workers) w.join();
            bool ended = false;
            for (Outcome& o : batch) {
                if (o.exit != -SIGKILL) {
                    EXPECT_EQ(o.exit, 0) << "see " << o.folder << "/run.txt";
                    eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::open(o.folder + "/progress.sqlite"));
                    EXPECT_EQ(run.reached(), "") << "the whole run, see " << o.folder << "/run.txt";
                    eng::KeyValueStore::setShared(nullptr);
                    ended = true;
                    break;
                }
                outcomes.push_back(o);
            }
            if (ended) break;
            if (outcomes.size() > 2000) {
                ADD_FAILURE() << "the run never ends";
                break;
            }
        }

        // What each kill left, then the next start on it.
        for (size_t i = 0; i < outcomes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << run.name << ", killed after commit " << i + 1);
            const std::string& folder = outcomes[i].folder;
            std::unique_ptr<eng::SqliteKeyValueStore> killed = eng::SqliteKeyValueStore::open(folder + "/progress.sqlite");
            if (!killed) {
                ADD_FAILURE() << "the store a kill left does not open";
                continue;
            }
            eng::KeyValueStore::setShared(std::move(killed));
            EXPECT_EQ(run.check(), "");
            eng::KeyValueStore::setShared(nullptr);
        }
        std::vector<std::thread> starts;
        std::atomic<size_t> next{0};
        std::vector<int> exits(outcomes.size(), 0);
        for (unsigned j = 0; j < jobs; ++j)
            starts.emplace_back([&] {
                for (size_t i = next++; i < outcomes.size(); i = next++)
                    exits[i] = play(outcomes[i].folder, run, 30, -1);
            });
        for (std::thread& s : starts) s.join();
        for (size_t i = 0; i < outcomes.size(); ++i) {
            SCOPED_TRACE(testing::Message() << run.name << ", next start after the kill at commit " << i + 1);
            EXPECT_EQ(exits[i], 0);
            EXPECT_EQ(readFile(outcomes[i].folder + "/run.txt").find("cannot be used"), std::string::npos);
        }
        return static_cast<int>(outcomes.size());
    }
};

TEST_F(KillTest, EveryStoreAKillLeavesIsAWholeStepAndTheNextStartTakesIt) {
    const KillRun runs[] = {
        {"main-road", [] { data()->TutoSave(1); }, kMainRoadScript, 7, 8559, [] { return mainRoadCheck(7); },
         [] { return data()->HighScoreLoad() > 0 ? "" : "no result screen"; }},
        // The same road with the first quest one battle short of done: the
        // result screen pays and replaces it.
        {"main-road-with-a-quest-done",
         [] {
             data()->TutoSave(1);
             const int kinds[3] = {34, 36, 38};
             for (int s = 0; s < 3; ++s) quest_data[s] = {kinds[s], 0, s == 0 ? 1 : 0};
             for (int s = 0; s < 3; ++s) data()->QuestSave(s);
         },
         kMainRoadScript, 7, 8559, [] { return mainRoadCheck(7); },
         [] { return data()->HighScoreLoad() > 0 && store().getInt(questKindKey(0)) != 34 ? "" : "no quest paid"; }},
        {"level-ups",
         [] {
             data()->TutoSave(1);
             data()->GSave(kLevelGold);
         },
         write("levelups.txt", kLevelUpScript), 1, 500, levelUpCheck,
         [] {
             return store().getInt(levelKey(0)) == 4 && store().getInt(levelKey(1)) == 3 ? ""
                                                                                           : "not rifle 4, swat 3";
         }},
        {"shop",
         [] {
             data()->TutoSave(1);
             data()->CSave(kShopBucks);
         },
         write("shop.txt", kShopScript), 1, 560, shopCheck,
         [] {
             return data()->GLoad() == 43000 && data()->CLoad() == kShopBucks - 140 + 200 ? ""
                                                                                          : "not every pack bought";
         }},
    };
    for (const KillRun& run : runs) {
        SCOPED_TRACE(run.name);
        const int commits = killAtEveryCommit(run);
        RecordProperty(std::string(run.name) + "_commits", commits);
        std::printf("%s: killed after each of its %d commits\n", run.name, commits);
        // Each run makes its steps: a run that never reached them shows here.
        EXPECT_GT(commits, 5);
    }
}

}  // namespace

#endif
