/*
 * Works out which folder holds the player's data, creates it and locks it. The path is worked out
 * afresh on each call, so a changed override shows at once in storeFilePath() too. Neither creates
 * the folder, so ensureExists() comes before acquire().
 */
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace eng {

namespace {

const char* const kGameFolder = "squad-battle";
const char* const kStoreFile = "progress.sqlite";

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string homeFolder() {
    std::string home = envText("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()))
        if (pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string DataFolder::defaultPath() {
    std::string base = envText("XDG_DATA_HOME");
    // A relative path would depend on the working directory, so it counts as unset.
    if (base.empty() || base[0] != '/') base = homeFolder() + "/.local/share";
    return base + "/" + kGameFolder;
}

std::string DataFolder::path() {
    {
        std::lock_guard<std::mutex> lock(overrideMutex());
        if (!overrideFolder().empty()) return overrideFolder();
    }
    const std::string fromEnv = envText("SQUAD_DATA_DIR");
    if (!fromEnv.empty()) return fromEnv;
    return defaultPath();
}

void DataFolder::setOverride(const std::string& folder) {
    std::lock_guard<std::mutex> lock(overrideMutex());
    overrideFolder() = folder;
}

std::string DataFolder::storeFilePath() { return path() + "/" + kStoreFile; }

bool DataFolder::ensureExists(const std::string& folder) {
    if (folder.empty()) return false;
    if (isFolder(folder)) return true;
    // Make each missing parent in turn, from the top down.
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        // For "/a/b" this makes "/a", then "/a/b"; starting at 1 skips the empty prefix before the
        // root slash.
        if (pos != folder.size() && folder[pos] != '/') continue;
        const std::string part = folder.substr(0, pos);
        // EEXIST is normal for parents, but a plain file gives it too, hence the final isFolder
        // check.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isFolder(folder);
}

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder, bool& heldElsewhere) {
    heldElsewhere = false;
    // O_CLOEXEC keeps an exec'd program from inheriting the descriptor and with it the lock.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close(), which may overwrite it.
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock, so no explicit unlock is needed.
DataFolderLock::~DataFolderLock() { ::close(m_fd); }

}  // namespace eng
