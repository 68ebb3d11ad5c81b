// The main road, played by the program itself as a player would on a fresh
// install: headless, a pinned seed, a timed script (tests/game/main_road.txt)
// and a screenshot of each screen, kept under the build tree
// (screenshots/main_road/). Then the progress the run stored is read back
// from its file with the game's own reader, as the next run would find it.
//
// The road runs title, start, select, start, loading and the battle; it
// goes on with swipes, the commander's death, the result, OK and the title
// again once the battle plays, and the read-back then finds the gold paid,
// the best wave and the quests.
#if defined(SQUAD_PROGRAM)

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <ctime>
#include <filesystem>
#include <memory>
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

namespace {

constexpr long kSeed = 7;

struct Shot {
    unsigned long frame;
    const char* name;
};

// One a screen, in the order the road passes them.
const Shot kShots[] = {
    {290, "01_title.png"},   {300, "02_start.png"},    {335, "03_select.png"},
    {340, "04_start.png"},   {400, "05_loading.png"},  {500, "06_battle.png"},
};

class MainRoad : public harness::GameFixture {
protected:
    std::string data;
    std::string shots = std::string(SQUAD_BINARY_DIR) + "/screenshots/main_road";
    g_QuestData questsBefore[3] = {};

    void SetUp() override {
        char pattern[] = "/tmp/squad-main-road-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        data = pattern;
        std::error_code ignored;
        std::filesystem::remove_all(shots, ignored);
        std::filesystem::create_directories(shots);
        for (int s = 0; s < 3; ++s) questsBefore[s] = quest_data[s];
    }
    void TearDown() override {
        for (int s = 0; s < 3; ++s) quest_data[s] = questsBefore[s];
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    // Runs the program on the road's script; its exit status, or -1.
    int play() {
        std::string command = std::string("'") + SQUAD_PROGRAM + "' --headless --data-dir '" + data +
                              "' --seed " + std::to_string(kSeed) + " --script '" + SQUAD_SOURCE_DIR +
                              "/tests/game/main_road.txt' --frames 520";
        for (const Shot& s : kShots)
            command += " --screenshot " + std::to_string(s.frame) + ":'" + shots + "/" + s.name + "'";
        command += " > '" + data + "/out.txt' 2>&1";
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
};

TEST_F(MainRoad, AFreshPlayerGoesFromTheTitleIntoTheBattleAndTheNextRunFindsWhatWasStored) {
    ASSERT_EQ(play(), 0) << "see " << data << "/out.txt";

    // Every screen was drawn, and each differs from the one before it.
    std::vector<std::unique_ptr<eng::Image>> frames;
    for (const Shot& s : kShots) {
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
    // Title, select popup, loading screen and battle are wholly different
    // screens; the presses only grow their buttons.
    EXPECT_GT(differing(*frames[1], *frames[2]), 100000);
    EXPECT_GT(differing(*frames[3], *frames[4]), 100000);
    EXPECT_GT(differing(*frames[4], *frames[5]), 100000);

    // The stored progress, read from a copy of the file the run closed.
    const std::string copy = data + "/read-back.sqlite";
    std::filesystem::copy_file(data + "/progress.sqlite", copy);
    std::unique_ptr<eng::SqliteKeyValueStore> store = eng::SqliteKeyValueStore::open(copy);
    ASSERT_NE(store, nullptr);
    eng::KeyValueStore::setShared(std::move(store));
    clock().set(static_cast<std::int64_t>(std::time(nullptr)));
    DataManager* progress = DataManager::get_instance();

    EXPECT_EQ(progress->CLVLoad(0), 1);
    for (int k = 1; k < 8; ++k) EXPECT_EQ(progress->CLVLoad(k), 0) << k;
    EXPECT_EQ(progress->RecentSelectCharLoad(), 1);
    EXPECT_EQ(progress->GLoad(), 0);
    EXPECT_EQ(progress->CLoad(), 0);
    EXPECT_EQ(progress->WaveLoad(), 0);
    EXPECT_EQ(progress->HighScoreLoad(), 0);
    // The first battle is the tutorial's until one is finished.
    EXPECT_EQ(progress->TutoLoad(), 0);
    // The rifle rests for 2 hours from its start.
    EXPECT_FALSE(progress->CBestLoad(0));
    clock().advance(7201);
    EXPECT_TRUE(progress->CBestLoad(0));
    // The title drew the three quests from the pinned seed, first thing.
    eng::srand(kSeed);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(testing::Message() << "quest slot " << s);
        const int kind = eng::rand() % 39 + 1;
        progress->QuestLoad(s, false);
        EXPECT_EQ(quest_data[s].kind, kind);
        EXPECT_EQ(quest_data[s].progress, 0);
    }
}

}  // namespace

#endif
