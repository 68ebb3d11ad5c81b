// A progress store the player may not write: a read-only file, or a file in
// a read-only folder. It is told once when the store is opened, the game
// plays on what it holds without saving, and a store that keeps failing to
// write says so once per run of failures, not once per write.
//
// Each case runs in a child process as an unprivileged user (the test
// machines run as root, which may write anything), and the child tells the
// test what it found through a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/SqliteKeyValueStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;

// Runs `check` in a child as an unprivileged user; the text it returns, ""
// when all was as expected.
std::string runAsPlayer(const std::function<std::string()>& check) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string result;
        if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            result = "cannot become an unprivileged user";
        else
            result = check();
        if (!result.empty() && ::write(fds[1], result.data(), result.size()) < 0) ::_exit(3);
        ::_exit(result.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child died";
    if (WEXITSTATUS(status) != 0 && out.empty()) return "the child failed";
    return out;
}

int linesWith(const eng::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : log.debugLines())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// A folder for the store that the unprivileged user owns, in `dir`.
std::string playerFolder(const TempFolder& dir) {
    const std::string folder = dir.file("data");
    ::chmod(dir.path().c_str(), 0755);
    ::mkdir(folder.c_str(), 0755);
    if (::getuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return "";
    return folder;
}

// A store with gold 1500 at `path`, owned by the unprivileged user.
void makeStore(const std::string& path) {
    {
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        store->setInt("gold", 1500);
        store->flush();
    }
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
}

}  // namespace

TEST(ReadOnlyStore, IsToldOnceAtTheStartAndThePlayerKeepsWhatItHolds) {
    struct Case {
        const char* name;
        bool folderReadOnly;
    };
    for (const Case c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string folder = playerFolder(dir);
        ASSERT_FALSE(folder.empty());
        const std::string path = folder + "/progress.sqlite";
        makeStore(path);
        ASSERT_EQ(::chmod(path.c_str(), c.folderReadOnly ? 0644 : 0444), 0);
        if (c.folderReadOnly) {
            ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        }

        EXPECT_EQ(runAsPlayer([&]() -> std::string {
                      eng::setLogQuiet(true);
                      eng::LogCapture log;
                      std::unique_ptr<eng::KeyValueStore> store = eng::SqliteKeyValueStore::openOrMemory(path);
                      if (!store) return "no store";
                      if (store->getInt("gold") != 1500) return "the stored gold is not there";
                      for (int i = 0; i < 40; ++i) {
                          store->setInt("gold", i);
                          store->flush();
                      }
                      if (log.debugLines().size() != 1 || linesWith(log, "progress will not be saved") != 1)
                          return "not one line: " + std::to_string(log.debugLines().size());
                      return "";
                  }),
                  "");
        ::chmod(folder.c_str(), 0755);
        // The file is as it was.
        auto store = eng::SqliteKeyValueStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->getInt("gold"), 1500);
    }
}

// The store opened as it is (not through openOrMemory) on a file it cannot
// write: every write of a battle fails, and one line says so.
TEST(ReadOnlyStore, ARunOfFailedWritesIsOneLine) {
    TempFolder dir;
    const std::string folder = playerFolder(dir);
    ASSERT_FALSE(folder.empty());
    const std::string path = folder + "/progress.sqlite";
    makeStore(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(runAsPlayer([&]() -> std::string {
                  eng::setLogQuiet(true);
                  eng::LogCapture log;
                  auto store = eng::SqliteKeyValueStore::open(path);
                  if (!store) return "not opened";
                  for (int i = 0; i < 43; ++i) {
                      store->setInt("gold", i);
                      store->getInt("gold");
                      store->flush();
                  }
                  const int failed = linesWith(log, "failed");
                  if (failed != 1) return std::to_string(failed) + " lines of failed writes";
                  return "";
              }),
              "");
}
