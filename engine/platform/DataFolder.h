#pragma once
#include <memory>
#include <string>

namespace eng {

// Where the player's data lives. In order of precedence:
//  1. the folder given to setOverride (the programs' --data-dir option),
//  2. the environment variable SQUAD_DATA_DIR,
//  3. the default: $XDG_DATA_HOME/squad-battle, or ~/.local/share/squad-battle
//     when XDG_DATA_HOME is unset, empty or not an absolute path.
class DataFolder {
public:
    static std::string defaultPath();
    // The folder in use (see the order above).
    static std::string path();
    // An empty text clears the override.
    static void setOverride(const std::string& folder);
    // The progress database in the folder in use: path() + "/progress.sqlite".
    static std::string storeFilePath();
    // Makes `folder` and any missing parents (mode 0700); true when it exists
    // as a folder afterwards.
    static bool ensureExists(const std::string& folder);
};

// A program's hold on a data folder, so that a second game on the same
// folder can be refused. The hold is the system's lock on the folder itself
// (no file is added to it); it ends with the object or with the process,
// however that ends.
class DataFolderLock {
public:
    // The hold on `folder`, which must exist. Null when another process (or
    // another hold of this one) has it, with `heldElsewhere` set; null with
    // `heldElsewhere` false when the folder cannot be locked at all (then
    // nothing can be told, and the caller goes on).
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, bool& heldElsewhere);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace eng
