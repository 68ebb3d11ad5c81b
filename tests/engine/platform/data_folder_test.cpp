/*
 * Checks how the data folder is chosen from an override and three environment variables, and how a
 * missing folder is created. Environment and override belong to the whole process, so the fixture
 * records the variables before each test and restores them afterwards, while the creation test
 * works in a temporary folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/engine/platform/TempFolder.h"

using eng::DataFolder;

namespace {

// Sets the variables a case names and puts the old values back afterwards.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = ::getenv(name);
            // The flag tells a variable that was unset from one set to an empty value, so that
            // TearDown can restore either state.
            m_saved.push_back(value ? std::make_pair(true, std::string(value))
                                    : std::make_pair(false, std::string()));
        }
        DataFolder::setOverride("");
    }
    void TearDown() override {
        // Values are matched to names by position, which relies on SetUp having stored them in the
        // order of kNames.
        for (size_t i = 0; i < m_saved.size(); ++i) set(kNames[i], m_saved[i]);
        DataFolder::setOverride("");
    }
    static void set(const char* name, const std::pair<bool, std::string>& value) {
        if (value.first)
            ::setenv(name, value.second.c_str(), 1);
        else
            ::unsetenv(name);
    }

    // A variable that a test changes must be listed here, or its change leaks into later tests.
    static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "SQUAD_DATA_DIR"};

private:
    std::vector<std::pair<bool, std::string>> m_saved;
};

}  // namespace

TEST_F(DataFolderTest, PicksTheFolderByPrecedence) {
    const std::pair<bool, std::string> unset{false, ""};
    // The override wins, then SQUAD_DATA_DIR, then XDG_DATA_HOME, then HOME. The first two are
    // used as they stand, while the others get squad-battle added below them: /data/xdg becomes
    // /data/xdg/squad-battle.
    struct Case {
        const char* what;
        std::pair<bool, std::string> xdg, squad;
        std::string override_;
        std::string expected;
    } cases[] = {
        {"home only", unset, unset, "", "/home/ann/.local/share/squad-battle"},
        {"XDG data home", {true, "/data/xdg"}, unset, "", "/data/xdg/squad-battle"},
        {"empty XDG is ignored", {true, ""}, unset, "", "/home/ann/.local/share/squad-battle"},
        {"relative XDG is ignored", {true, "rel/dir"}, unset, "", "/home/ann/.local/share/squad-battle"},
        {"environment beats XDG", {true, "/data/xdg"}, {true, "/srv/saves"}, "", "/srv/saves"},
        {"empty environment is ignored", unset, {true, ""}, "", "/home/ann/.local/share/squad-battle"},
        {"option beats environment", {true, "/data/xdg"}, {true, "/srv/saves"}, "/opt/cli", "/opt/cli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("HOME", "/home/ann", 1);
        set("XDG_DATA_HOME", c.xdg);
        set("SQUAD_DATA_DIR", c.squad);
        // The option is set anew in each case, also when empty, so none inherits it from the case
        // before.
        DataFolder::setOverride(c.override_);
        EXPECT_EQ(DataFolder::path(), c.expected);
        EXPECT_EQ(DataFolder::storeFilePath(), c.expected + "/progress.sqlite");
    }
    // This relies on the last case in the table, which leaves SQUAD_DATA_DIR at /srv/saves.
    DataFolder::setOverride("");  // clearing the option gives the environment's folder back
    EXPECT_EQ(DataFolder::path(), "/srv/saves");
}

TEST_F(DataFolderTest, EnsureExistsMakesEveryMissingParent) {
    TempFolder dir;
    const std::string deep = dir.file("x/y/z");
    EXPECT_TRUE(DataFolder::ensureExists(deep));
    struct stat st;
    // Stops the test here on failure, because st is filled in only when stat succeeds.
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(DataFolder::ensureExists(deep));  // already there

    // A plain file in the way must be reported as a failure, both as the folder itself and as a
    // parent of it.
    writeBytes(dir.file("plain"), "a file");
    EXPECT_FALSE(DataFolder::ensureExists(dir.file("plain")));
    EXPECT_FALSE(DataFolder::ensureExists(dir.file("plain/below")));
}
