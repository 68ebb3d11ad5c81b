// The main road, played by the program itself as a returning player takes
// it: headless, a pinned seed and clock, a timed script (tests/game/main_road.txt) and
// a screenshot of each screen, kept under the build tree
// (screenshots/main_road/). The player has finished the tutorial and goes
// from the title through the commander select and the loading screen into a
// battle, swipes the squad to a captive and into the enemies until the
// commander falls, sees the result, presses OK and is back on the title.
// Then a second, short run of the program on the same data folder comes to
// the title, and the progress the first run stored is read back from the
// file with the game's own reader, as a third run would find it.
//
// The script's battle was planned by tools/mainroad, which plays the same
// run in-process; when a change of the game moves the battle the test says
// which screen the run no longer reaches: run the planner again.
#if defined(SQUAD_PROGRAM)

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "engine/scene/Image.h"
#include "game/data/DataManager.h"
#include "game/data/QuestData.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// The gold a finished quest of slot 0, 1 and 2 pays.
constexpr int kQuestRewards[3] = {300, 1000, 5000};
// The clock's start for every run (--clock): 2023-11-14 22:13:20 UTC.
constexpr long long kClock = 1700000000;
// The wave-1 start is released in frame 341: the clock has run 340 frames.
constexpr long long kStartSec = 340 / 60;

// Every stored value of the store file at `path`, one line each, by key.
std::string storedValues(const std::string& path) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM entries ORDER BY key", -1, &stmt, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < 3; ++c)
                    out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))) + (c < 2 ? " " : "\n");
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

const std::string kScript = std::string(SQUAD_SOURCE_DIR) + "/tests/game/main_road.txt";

struct Shot {
    unsigned long frame = 0;
    std::string name;
};

// What the script's "#road" lines say: the seed, the frames to run and the
// screens to keep, in the order the road passes them.
struct Road {
    long seed = -1;
    unsigned long frames = 0;
    std::vector<Shot> shots;

    bool read(const std::string& path) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string mark, what;
            if (!(words >> mark >> what) || mark != "#road") continue;
            if (what == "seed") words >> seed;
            if (what == "frames") words >> frames;
            if (what == "screen") {
                Shot s;
                words >> s.frame >> s.name;
                shots.push_back(s);
            }
        }
        return seed >= 0 && frames > 0 && !shots.empty();
    }
};

// The screens of the road, with what the test knows each by.
const char* const kScreens[] = {"01_title.png", "02_start.png",  "03_select.png", "04_start.png",
                                "05_loading.png", "06_battle.png", "07_death.png", "08_result.png",
                                "09_ok.png",    "10_title.png"};

class MainRoad : public harness::GameFixture {
protected:
    std::string data;
    std::string again;  // the same road once more, without its screens
    std::string shots = harness::ScreenshotFolder() + "/main_road";
    Road road;

    void SetUp() override {
        ASSERT_TRUE(road.read(kScript)) << kScript << " lacks its #road lines";
        char pattern[] = "/tmp/squad-main-road-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data = pattern;
        char patternAgain[] = "/tmp/squad-main-road-XXXXXX";
        ASSERT_NE(mkdtemp(patternAgain), nullptr);
        again = patternAgain;
        std::error_code ignored;
        std::filesystem::remove_all(shots, ignored);
        std::filesystem::create_directories(shots);

        // A returning player: the tutorial is finished, nothing else stored.
        eng::KeyValueStore::setShared(eng::SqliteKeyValueStore::open(data + "/progress.sqlite"));
        DataManager::get_instance()->TutoSave(1);
        eng::KeyValueStore::setShared(nullptr);
        std::filesystem::copy_file(data + "/progress.sqlite", again + "/progress.sqlite");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        std::filesystem::remove_all(again, ignored);
    }

    // Runs the program for `frames` frames on `script` (none when empty),
    // writing `screens` and the game-service record; its exit status, or -1.
    int play(const std::string& script, unsigned long frames, const std::vector<Shot>& screens,
             const std::string& log, const std::string& folder = "") {
        const std::string dir = folder.empty() ? data : folder;
        std::string command = std::string("'") + SQUAD_PROGRAM + "' --headless --data-dir '" + dir + "' --seed " +
                              std::to_string(road.seed) + " --clock " + std::to_string(kClock) + " --frames " +
                              std::to_string(frames) + " --services-log '" + dir + "/" + log + ".services'";
        if (!script.empty()) command += " --script '" + script + "'";
        for (const Shot& s : screens)
            command += " --screenshot " + std::to_string(s.frame) + ":'" + shots + "/" + s.name + "'";
        command += " > '" + dir + "/" + log + ".txt' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Pixels that differ between two frames of the same size.
    static long differing(const eng::Image& a, const eng::Image& b) {
        long n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.pixelAt(x, y) != b.pixelAt(x, y)) ++n;
        return n;
    }

    // The progress a run stored, read from a copy of its closed file.
    DataManager* readBack(const std::string& name) {
        const std::string copy = data + "/" + name + ".sqlite";
        std::filesystem::copy_file(data + "/progress.sqlite", copy);
        std::unique_ptr<eng::SqliteKeyValueStore> store = eng::SqliteKeyValueStore::open(copy);
        if (!store) return nullptr;
        eng::KeyValueStore::setShared(std::move(store));
        return DataManager::get_instance();
    }

    // The three quests the title draws first thing from the pinned seed.
    void questsDrawnFromTheSeed(int kinds[3]) {
        eng::srand(road.seed);
        for (int s = 0; s < 3; ++s) kinds[s] = eng::rand() % 39 + 1;
    }
};

TEST_F(MainRoad, AReturningPlayerFightsABattleToTheCommandersDeathAndTheNextRunFindsWhatItEarned) {
    ASSERT_EQ(road.shots.size(), std::size(kScreens)) << "the #road screens of " << kScript;
    for (size_t i = 0; i < road.shots.size(); ++i) ASSERT_EQ(road.shots[i].name, kScreens[i]);
    ASSERT_EQ(play(kScript, road.frames, road.shots, "road"), 0) << "see " << data << "/road.txt";

    // Every screen was drawn, and each differs from the one before it.
    std::vector<std::unique_ptr<eng::Image>> frames;
    for (const Shot& s : road.shots) {
        SCOPED_TRACE(s.name);
        auto image = std::make_unique<eng::Image>();
        ASSERT_TRUE(image->initWithFile(shots + "/" + s.name));
        ASSERT_EQ(image->getWidth(), 1136);
        ASSERT_EQ(image->getHeight(), 640);
        if (!frames.empty()) {
            EXPECT_GT(differing(*frames.back(), *image), 0) << "the same as the screen before";
        }
        frames.push_back(std::move(image));
    }

    // The same seed, script and clock store the same, to the last value.
    ASSERT_EQ(play(kScript, road.frames, {}, "road", again), 0) << "see " << again << "/road.txt";
    const std::string values = storedValues(data + "/progress.sqlite");
    ASSERT_NE(values.find("QVXoinviubqubaxq"), std::string::npos) << "no gold stored:\n" << values;
    EXPECT_EQ(storedValues(again + "/progress.sqlite"), values);

    // What the first run stored, before any other run has opened it.
    DataManager* progress = readBack("after-battle");
    ASSERT_NE(progress, nullptr);
    const int score = progress->HighScoreLoad();
    ASSERT_GT(score, 0) << "the commander did not fall: no result screen stored a score (the script's battle "
                           "no longer plays as planned: run tools/mainroad's plan_main_road on "
                        << kScript << ")";
    ASSERT_EQ(progress->TutoLoad(), 1);
    const int gold = progress->GLoad();
    const int bestWave = progress->WaveLoad();
    const int review = progress->ReviewLoad();
    g_QuestData stored[3];
    for (int s = 0; s < 3; ++s) {
        progress->QuestLoad(s, false);
        stored[s] = quest_data[s];
    }
    eng::KeyValueStore::setShared(nullptr);

    // The second run comes to the title on what the first left. The OK of
    // the first left the result screen for that same title (the letters of
    // its name still coming in).
    const std::vector<Shot> again = {{300, "11_next_run_title.png"}};
    ASSERT_EQ(play("", 310, again, "next-run"), 0) << "see " << data << "/next-run.txt";
    eng::Image nextTitle;
    ASSERT_TRUE(nextTitle.initWithFile(shots + "/11_next_run_title.png"));
    const long wholeScreen = 1136L * 640L;
    EXPECT_LT(differing(*frames[9], nextTitle), wholeScreen / 5) << "the OK of the result screen did not lead "
                                                                     "back to the title";
    EXPECT_GT(differing(*frames[8], *frames[9]), wholeScreen / 5) << "the result screen is still up";

    progress = readBack("read-back");
    ASSERT_NE(progress, nullptr);
    clock().set(kClock);

    // The score, and the gold: a tenth of it, and the reward of each quest
    // the battle finished. A finished quest was replaced by a new one at
    // progress 0; one not finished kept its kind and the progress it made.
    EXPECT_EQ(progress->HighScoreLoad(), score);
    EXPECT_GE(bestWave, 2) << "the planned battle sees a boss fall in its first wave";
    EXPECT_EQ(progress->WaveLoad(), bestWave);
    int kinds[3];
    questsDrawnFromTheSeed(kinds);
    int expectedGold = score / 10;
    int finished = 0;
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(testing::Message() << "quest slot " << s);
        progress->QuestLoad(s, false);
        EXPECT_EQ(quest_data[s].kind, stored[s].kind) << "the next run changed the quest";
        EXPECT_EQ(quest_data[s].progress, stored[s].progress) << "the next run changed the quest";
        const int goal = QuestGoal(kinds[s], s);
        if (quest_data[s].kind == kinds[s] && quest_data[s].progress < goal) continue;  // not finished
        EXPECT_EQ(quest_data[s].progress, 0) << "a finished quest is replaced by a new one";
        expectedGold += kQuestRewards[s];
        ++finished;
    }
    EXPECT_EQ(progress->GLoad(), gold);
    EXPECT_EQ(gold, expectedGold) << finished << " quests finished";
    // Each finished quest the result screen shows counts towards the review
    // request.
    EXPECT_EQ(review, finished);
    EXPECT_EQ(progress->ReviewLoad(), review);

    // The rifle commander played; its best condition rests for 2 hours
    // from its start, to the second of the pinned clock.
    EXPECT_EQ(progress->RecentSelectCharLoad(), 1);
    EXPECT_EQ(progress->CLVLoad(0), 1);
    clock().set(kClock + kStartSec + 7200);
    EXPECT_FALSE(progress->CBestLoad(0));
    clock().advance(1);
    EXPECT_TRUE(progress->CBestLoad(0));
}

}  // namespace

#endif
