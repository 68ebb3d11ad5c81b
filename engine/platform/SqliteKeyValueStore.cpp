#include "engine/platform/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"

namespace eng {

namespace {

// Marks a database file as a progress store of this game ("SQKV").
const int kApplicationId = 0x53514B56;
const int kSchemaVersion = 1;
const int kBusyTimeoutMs = 2000;
// The journal is folded into the file once it holds this many pages
// (SQLite's own size).
const int kCheckpointPages = 1000;

enum Kind { kInt = 1, kText = 2, kBool = 3, kDouble = 4 };

// Every statement is a literal: keys and values only ever travel as bound
// parameters.
const char* const kCreateSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";
const char* const kWriteSql = "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)";
const char* const kReadSql = "SELECT kind, value FROM entries WHERE key = ?1";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// Runs a statement that answers one row; its first column as text, or false.
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    const bool ok = rc == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

enum class FileState { Missing, Empty, Ours, Unusable };

// Looks at an existing file through a read-only connection, which cannot
// change it, and decides whether it may be opened for writing.
FileState examine(const std::string& path, std::string& why) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return FileState::Missing;
        why = std::strerror(errno);
        return FileState::Unusable;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return FileState::Unusable;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : "cannot open";
        return FileState::Unusable;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    std::string appId, tables, check;
    if (!queryText(db.get(), "PRAGMA application_id", appId, why) ||
        !queryText(db.get(), "SELECT count(*) FROM sqlite_master", tables, why))
        return FileState::Unusable;
    // An empty database (an empty file, or one whose making was cut short)
    // holds nothing to lose.
    if (appId == "0" && tables == "0") return FileState::Empty;
    if (appId != std::to_string(kApplicationId)) {
        why = "not a progress store of this game";
        return FileState::Unusable;
    }
    if (!queryText(db.get(), "PRAGMA quick_check", check, why)) return FileState::Unusable;
    if (check != "ok") {
        why = "damaged: " + check;
        return FileState::Unusable;
    }
    sqlite3_stmt* probe = nullptr;
    const bool shaped = sqlite3_prepare_v2(db.get(), kReadSql, -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!shaped) {
        why = "damaged: its table of values is missing";
        return FileState::Unusable;
    }
    return FileState::Ours;
}

bool makeSchema(sqlite3* db, std::string& why) {
    const std::string sql = "BEGIN IMMEDIATE;"
                            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";" +
                            kCreateSchema + ";COMMIT;";
    if (exec(db, sql.c_str(), why)) return true;
    std::string ignored;
    exec(db, "ROLLBACK", ignored);
    return false;
}

// Whether the store at `path` has no journal yet, or an empty one: its
// first commit then starts the journal's very first generation.
bool journalIsNew(const std::string& path) {
    struct stat st;
    if (::stat((path + "-wal").c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

// A read-write connection in WAL journal mode. With `newJournal` its first
// commit goes unsynced (SqliteKeyValueStore::settleJournal).
DbHandle openConnection(const std::string& path, bool create, bool newJournal, std::string& why) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        why = raw ? sqlite3_errmsg(raw) : "cannot open";
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    std::string mode;
    if (!queryText(db.get(), "PRAGMA journal_mode=WAL", mode, why) ||
        !exec(db.get(), newJournal ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", why))
        return nullptr;
    if (newJournal) sqlite3_wal_autocheckpoint(db.get(), 0);
    return db;
}

// Writes what the file `path` holds to the disk; false (with why) when it cannot.
bool syncFile(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot open the new store to save it: ") + std::strerror(errno);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) why = std::string("cannot save the new store: ") + std::strerror(errno);
    ::close(fd);
    return synced;
}

// Makes a complete empty store beside `path` and then moves it into place in
// one step, so that a kill while it is being made leaves either no store or
// the whole of it. The file is made with no journal and no syncs (a new file
// cut short is only ever thrown away), turned to WAL as the last step, and
// saved to the disk with one sync before it is moved: a file system that
// kept the name but not the contents after a power cut would leave a file
// that is no store, which the game never overwrites.
bool createStoreFile(const std::string& path, std::string& why) {
    const std::string temp = path + ".new";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((temp + suffix).c_str());
    {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(temp.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        DbHandle db(raw);
        if (rc != SQLITE_OK) {
            why = raw ? sqlite3_errmsg(raw) : "cannot create";
            return false;
        }
        std::string mode;
        if (!exec(db.get(), "PRAGMA synchronous=OFF", why) || !queryText(db.get(), "PRAGMA journal_mode=OFF", mode, why) ||
            !makeSchema(db.get(), why) || !queryText(db.get(), "PRAGMA journal_mode=WAL", mode, why))
            return false;
        if (mode != "wal") {
            why = "the new store cannot keep a WAL journal (" + mode + ")";
            return false;
        }
    }
    // Closed: everything is in the file itself (its WAL was folded in).
    if (!syncFile(temp, why)) return false;
    // Journal files left beside a missing or empty store belong to no data
    // (it would have been found in them); an old journal must not be
    // replayed into the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = std::string("cannot move the new store into place: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void reportUnusable(const std::string& path, std::string why) {
    // One line, however many the database's own report has.
    for (char& c : why)
        if (c == '\n' || c == '\r') c = ' ';
    if (why.size() > 160) why = why.substr(0, 160) + "...";
    logDebug("Progress store \"%s\" cannot be used (%s): playing on defaults in memory; "
             "the file is left as it is",
             path.c_str(), why.c_str());
}

// Why the store at `path` (ours, or yet to be made) cannot be written by
// this process, or "" when it can: a file or folder without write access.
std::string writeBlocker(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return std::string("the file is read-only: ") + std::strerror(errno);
    // The journal lives beside the file.
    if (::access(folder.c_str(), W_OK) != 0) return std::string("its folder is read-only: ") + std::strerror(errno);
    return std::string();
}

// Every value of the store at `path`, read through a connection that
// cannot write, into memory; null when it cannot be read.
std::unique_ptr<MemoryKeyValueStore> readIntoMemory(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbHandle db(raw);
    sqlite3_stmt* stmt = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM entries", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A read-only folder leaves no room for the journal's index: the
        // file alone, as it was last checkpointed.
        sqlite3_finalize(stmt);
        stmt = nullptr;
        db.reset();
        raw = nullptr;
        const std::string uri = "file:" + path + "?immutable=1";
        rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        db.reset(raw);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM entries", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    auto memory = std::make_unique<MemoryKeyValueStore>();
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(stmt, 0);
        if (!k) continue;
        const std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt: memory->setInt(key, sqlite3_column_int(stmt, 2)); break;
            case kBool: memory->setBool(key, sqlite3_column_int(stmt, 2) != 0); break;
            case kDouble: memory->setDouble(key, sqlite3_column_double(stmt, 2)); break;
            case kText: {
                const unsigned char* v = sqlite3_column_text(stmt, 2);
                memory->setText(key, v ? std::string(reinterpret_cast<const char*>(v),
                                                     static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))
                                       : std::string());
                break;
            }
            default: break;
        }
    }
    sqlite3_finalize(stmt);
    return memory;
}

}  // namespace

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path) {
    const bool inMemory = path == ":memory:";
    std::string why;
    bool madeHere = false;
    if (!inMemory) {
        const FileState state = examine(path, why);
        madeHere = state != FileState::Ours && state != FileState::Unusable && createStoreFile(path, why);
        if (state != FileState::Ours && !madeHere) {
            reportUnusable(path, why);
            return nullptr;
        }
    }
    const bool newJournal = !inMemory && journalIsNew(path);
    DbHandle db = openConnection(path, inMemory, newJournal, why);
    if (!db || (inMemory && !makeSchema(db.get(), why))) {
        reportUnusable(path, why);
        return nullptr;
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db.release(), path));
    store->m_unsyncedJournal = newJournal;
    store->m_madeHere = madeHere;
    if (!store->prepareStatements()) {
        reportUnusable(path, sqlite3_errmsg(store->m_db));
        return nullptr;
    }
    return store;
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::openOrMemory(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        if (!DataFolder::ensureExists(folder)) {
            reportUnusable(path, "its folder cannot be made");
            return std::make_unique<MemoryKeyValueStore>();
        }
    }
    // A store the player cannot write is told once, here; the game plays on
    // what it holds, in memory.
    const std::string blocker = writeBlocker(path);
    if (!blocker.empty()) {
        std::unique_ptr<MemoryKeyValueStore> copy = readIntoMemory(path);
        logDebug("Progress store \"%s\" cannot be written (%s): progress will not be saved; playing on %s, "
                 "in memory",
                 path.c_str(), blocker.c_str(), copy ? "what it holds" : "defaults");
        if (copy) return copy;
        return std::make_unique<MemoryKeyValueStore>();
    }
    std::unique_ptr<SqliteKeyValueStore> store = open(path);
    if (store) return store;
    return std::make_unique<MemoryKeyValueStore>();
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path)
    : m_db(db), m_path(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    flush();
    // Closing folds the journal into the file, with a sync of each. A store
    // made in this run before the player acted holds only what the game
    // wrote on its own (in its first journal, unsynced): it is closed as it
    // is, the file untouched, and the next start goes on with its journal.
    // A kill leaves the same; a power cut, the empty file and what of the
    // journal the disk kept, which starts the same defaults anew.
    if (m_madeHere && !KeyValueStore::playerHasActed())
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    else if (m_unsyncedJournal)
        settleJournal();  // nothing was committed; any folding-in keeps its syncs
    sqlite3_finalize(m_write);
    sqlite3_finalize(m_read);
    sqlite3_close_v2(m_db);
}

bool SqliteKeyValueStore::prepareStatements() {
    return sqlite3_prepare_v3(m_db, kWriteSql, -1, SQLITE_PREPARE_PERSISTENT, &m_write,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(m_db, kReadSql, -1, SQLITE_PREPARE_PERSISTENT, &m_read,
                              nullptr) == SQLITE_OK;
}

void SqliteKeyValueStore::reportFailure(const char* what) {
    // One line per run of failures, not one per write of a full disk.
    if (m_failing) return;
    m_failing = true;
    logDebug("Progress store \"%s\": %s failed: %s", m_path.c_str(), what, sqlite3_errmsg(m_db));
}

bool SqliteKeyValueStore::beginWrite() {
    if (m_inTransaction) return true;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reportFailure("starting a write");
        return false;
    }
    m_inTransaction = true;
    return true;
}

sqlite3_stmt* SqliteKeyValueStore::startWrite(const std::string& key, int kind) {
    if (!beginWrite()) return nullptr;
    const std::string k = cutAtNul(key);
    sqlite3_bind_text(m_write, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_write, 2, kind);
    return m_write;
}

void SqliteKeyValueStore::finishWrite() {
    if (sqlite3_step(m_write) == SQLITE_DONE)
        m_wroteSinceCommit = true;
    else
        reportFailure("a write");
    sqlite3_reset(m_write);
    sqlite3_clear_bindings(m_write);
    // A failed statement may have ended the transaction (a full disk does).
    if (sqlite3_get_autocommit(m_db)) m_inTransaction = false;
}

void SqliteKeyValueStore::setInt(const std::string& key, std::int32_t value) {
    if (sqlite3_stmt* stmt = startWrite(key, kInt)) {
        sqlite3_bind_int(stmt, 3, value);
        finishWrite();
    }
}

void SqliteKeyValueStore::setText(const std::string& key, const std::string& value) {
    if (sqlite3_stmt* stmt = startWrite(key, kText)) {
        const std::string v = cutAtNul(value);
        sqlite3_bind_text(stmt, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        finishWrite();
    }
}

void SqliteKeyValueStore::setBool(const std::string& key, bool value) {
    if (sqlite3_stmt* stmt = startWrite(key, kBool)) {
        sqlite3_bind_int(stmt, 3, value ? 1 : 0);
        finishWrite();
    }
}

void SqliteKeyValueStore::setDouble(const std::string& key, double value) {
    if (sqlite3_stmt* stmt = startWrite(key, kDouble)) {
        sqlite3_bind_double(stmt, 3, std::isnan(value) ? 0.0 : value);
        finishWrite();
    }
}

bool SqliteKeyValueStore::startRead(const std::string& key, int kind) {
    const std::string k = cutAtNul(key);
    sqlite3_bind_text(m_read, 1, k.data(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_read);
    if (rc == SQLITE_ROW) return sqlite3_column_int(m_read, 0) == kind;
    if (rc != SQLITE_DONE) reportFailure("a read");
    return false;
}

void SqliteKeyValueStore::finishRead() {
    sqlite3_reset(m_read);
    sqlite3_clear_bindings(m_read);
}

std::int32_t SqliteKeyValueStore::getInt(const std::string& key) {
    std::int32_t value = 0;
    if (startRead(key, kInt)) value = sqlite3_column_int(m_read, 1);
    finishRead();
    return value;
}

std::string SqliteKeyValueStore::getText(const std::string& key) {
    std::string value;
    if (startRead(key, kText)) {
        const unsigned char* text = sqlite3_column_text(m_read, 1);
        const int bytes = sqlite3_column_bytes(m_read, 1);
        if (text) value.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
    }
    finishRead();
    return value;
}

bool SqliteKeyValueStore::getBool(const std::string& key) {
    bool value = false;
    if (startRead(key, kBool)) value = sqlite3_column_int(m_read, 1) != 0;
    finishRead();
    return value;
}

double SqliteKeyValueStore::getDouble(const std::string& key) {
    double value = 0.0;
    if (startRead(key, kDouble)) value = sqlite3_column_double(m_read, 1);
    finishRead();
    return value;
}

void SqliteKeyValueStore::settleJournal() {
    // The first commit into a new journal went unsynced. SQLite syncs a
    // journal's header as it starts each generation of it, lest the frames of
    // the generation before be taken for the new one's after a power cut; the
    // first generation of a new file has none before it. Nor is the file
    // itself written before the journal is first folded into it, which from
    // here on runs with its syncs, as every later commit does.
    if (sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reportFailure("settling the journal");
        return;
    }
    sqlite3_wal_autocheckpoint(m_db, kCheckpointPages);
    m_unsyncedJournal = false;
}

void SqliteKeyValueStore::flush() {
    if (!m_inTransaction) return;
    m_inTransaction = false;
    const bool wrote = m_wroteSinceCommit;
    m_wroteSinceCommit = false;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // A run of failures ends with a commit that saved something.
        if (wrote) m_failing = false;
        if (m_unsyncedJournal) settleJournal();
        return;
    }
    reportFailure("saving");
    if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace eng
