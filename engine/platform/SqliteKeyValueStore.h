#pragma once
#include <memory>
#include <string>

#include "engine/platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The store kept in one SQLite database file (WAL journal).
//
// Writes between two flushes form one transaction; flush() commits it. A
// killed process therefore loses at most the writes after its last flush, and
// the file stays whole. Commits are not synced to the disk one by one (the
// journal is synced at its checkpoints: when it has grown to SQLite's
// checkpoint size, and when the store is closed), so a power cut may also
// take back the last few flushes, but never damages the file either.
//
// A new store is made complete beside its path and then moved into place, so
// a kill while it is being made leaves no half-made file; it holds nothing
// yet, so neither this nor the first commit into its new journal waits for
// the disk. Closed before the player has acted (KeyValueStore::
// playerHasActed), a store made by this open keeps its journal as it is, with
// no sync: it holds only what the game wrote on its own. A file that is
// damaged, not a store of ours, or cannot be read is never written to: open()
// reports it in one log line and gives up.
class SqliteKeyValueStore : public KeyValueStore {
public:
    // Opens the store at `path`, creating the file when there is none
    // (":memory:" gives a store that lives in memory). Null, after one log
    // line, when the file cannot be used; the file is then left as it was.
    static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path);
    // open(), making the file's folder first when it is missing; when the
    // file cannot be used, an empty in-memory store in its place. A store
    // that this process may not write (a read-only file or folder) is said
    // in one log line, and its values are copied into an in-memory store,
    // which the game plays on without saving.
    static std::unique_ptr<KeyValueStore> openOrMemory(const std::string& path);

    // Commits what was written since the last flush and closes the file.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    void setInt(const std::string& key, std::int32_t value) override;
    void setText(const std::string& key, const std::string& value) override;
    void setBool(const std::string& key, bool value) override;
    void setDouble(const std::string& key, double value) override;

    std::int32_t getInt(const std::string& key) override;
    std::string getText(const std::string& key) override;
    bool getBool(const std::string& key) override;
    double getDouble(const std::string& key) override;

    void flush() override;

    const std::string& path() const { return m_path; }

private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    bool prepareStatements();
    bool beginWrite();
    // Binds key and kind to the write statement; the caller binds the value.
    sqlite3_stmt* startWrite(const std::string& key, int kind);
    void finishWrite();
    // Steps the read statement for `key`; true when it holds a value of `kind`.
    bool startRead(const std::string& key, int kind);
    void finishRead();
    void reportFailure(const char* what);
    // After the first commit into a new journal: the syncs of every later one.
    void settleJournal();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_write = nullptr;
    sqlite3_stmt* m_read = nullptr;
    std::string m_path;
    bool m_inTransaction = false;
    bool m_failing = false;  // a failure was logged and no write has been saved since
    bool m_wroteSinceCommit = false;  // a write of the open transaction went through
    bool m_unsyncedJournal = false;   // a new journal's first commit is yet to come
    bool m_madeHere = false;          // the file was made by this process's open()
};

}  // namespace eng
