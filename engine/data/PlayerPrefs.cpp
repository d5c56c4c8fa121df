#include "engine/data/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// What wrote a value; a Get of another kind answers with its default.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Another copy of the game may hold the file for a moment; wait for it rather than fail a save.
constexpr int kBusyTimeoutMs = 2000;

enum class Fault { None, Damaged, Unavailable };

struct Opened {
    sqlite3* db = nullptr;
    Fault fault = Fault::None;
    std::string reason;
};

// A busy or locked file is healthy but held elsewhere; anything else means the file cannot serve.
Fault FaultOf(int rc) {
    int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM)
        return Fault::Unavailable;
    return Fault::Damaged;
}

std::string ErrorText(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Runs a statement and gives the text of its first row's first column ("" without rows).
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    text.clear();
    if (rc == SQLITE_ROW) {
        if (auto* t = sqlite3_column_text(stmt, 0)) text = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The file must be an intact SQLite database that holds our table, or nothing at all (a new store).
std::pair<Fault, std::string> CheckShape(sqlite3* db) {
    std::string answer;
    // The first fault is enough to know; the log gets one line.
    int rc = QueryText(db, "PRAGMA quick_check(1)", answer);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    if (answer != "ok") {
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        return {Fault::Damaged, "integrity check failed: " + answer};
    }

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    static const std::pair<std::string_view, int> expected[] = {{"key", 1}, {"type", 0}, {"value", 0}};
    size_t columns = 0;
    bool sameShape = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        int pk = sqlite3_column_int(stmt, 5);
        if (columns >= std::size(expected) || !name || expected[columns].first != name ||
            expected[columns].second != pk)
            sameShape = false;
        ++columns;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return {FaultOf(rc), ErrorText(db, rc)};
    if (columns == std::size(expected) && sameShape) return {Fault::None, {}};
    if (columns > 0) return {Fault::Damaged, "its table of saved values has another shape"};

    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", answer);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    if (answer != "0") return {Fault::Damaged, "it is a database of something else"};
    return {Fault::None, {}};
}

// WAL with synchronous=NORMAL: a commit is in the log file before Set returns, which survives a killed
// process; only a power cut can lose the last commits, and that costs no fsync per save.
std::pair<Fault, std::string> Configure(sqlite3* db) {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    if (mode != "wal") Log::Warning("PlayerPrefs: the store runs in " + mode + " journal mode, not WAL");
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    }
    return {Fault::None, {}};
}

Opened OpenDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = ErrorText(db, rc);
        sqlite3_close_v2(db);
        std::error_code ec;
        return {nullptr, fs::exists(path, ec) ? Fault::Damaged : Fault::Unavailable, reason};
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        return {nullptr, Fault::Unavailable, "the file is read-only"};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not fold a log file into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto [fault, reason] = CheckShape(db);
    if (fault == Fault::None) std::tie(fault, reason) = Configure(db);
    if (fault != Fault::None) {
        sqlite3_close_v2(db);
        return {nullptr, fault, reason};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {db, Fault::None, {}};
}

std::string TimeStamp() {
    DateTime t = Clock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// Renames the damaged file (and the log files beside it) to "<name>.damaged-<stamp>", never over an
// earlier damaged copy. Gives the new name, or "" with the reason when the file could not be moved.
std::string MoveAside(const std::string& path, std::string& reason) {
    std::error_code ec;
    const std::string base = path + ".damaged-" + TimeStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        reason = ec.message();
        return {};
    }
    // A log file left behind would be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            reason = "cannot remove " + side + ": " + ec.message();
            return {};
        }
    }
    fs::remove(path + "-shm", ec);
    return target;
}

class Store {
public:
    std::mutex mutex;

    ~Store() { Shut(); }

    void OpenFile(const std::string& path) {
        Shut();
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);

        Opened opened = OpenDatabase(path);
        if (opened.fault == Fault::Damaged) {
            opened = Recover(path, opened.reason);
        } else if (opened.fault == Fault::Unavailable) {
            Log::Warning("PlayerPrefs: cannot use the saved data file " + path + " (" + opened.reason +
                         "); this session keeps its values in memory only");
        }
        if (opened.db && Adopt(opened.db, path)) return;
        OpenMemory();
    }

    void Shut() {
        for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
    }

    const std::string& Path() const { return path_; }
    sqlite3* Db() { return Ready() ? db_ : nullptr; }
    sqlite3_stmt* Select() { return Ready() ? select_ : nullptr; }
    sqlite3_stmt* Upsert() { return Ready() ? upsert_ : nullptr; }
    sqlite3_stmt* Delete() { return Ready() ? delete_ : nullptr; }
    sqlite3_stmt* DeleteAll() { return Ready() ? deleteAll_ : nullptr; }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;

    // Before any Open the store lives in memory, so code that never opens a file still works.
    bool Ready() {
        if (!db_) OpenMemory();
        return db_ != nullptr;
    }

    // One warning line tells the whole story: what was wrong, where the file went, what happens now.
    Opened Recover(const std::string& path, const std::string& fault) {
        std::string line = "PlayerPrefs: the saved data file " + path + " is damaged (" + fault + ")";
        std::string reason;
        std::string aside = MoveAside(path, reason);
        Opened fresh;
        if (aside.empty()) {
            line += "; it could not be moved aside (" + reason + ")";
        } else {
            line += "; moved it to " + aside;
            fresh = OpenDatabase(path);
            if (!fresh.db) line += "; a new file could not be made (" + fresh.reason + ")";
        }
        line += fresh.db ? "; starting with defaults" : "; starting with defaults kept in memory only";
        Log::Warning(line);
        return fresh;
    }

    void OpenMemory() {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("PlayerPrefs: cannot make an in-memory store: " + std::string(sqlite3_errmsg(db)));
            sqlite3_close_v2(db);
            return;
        }
        Adopt(db, "");
    }

    bool Adopt(sqlite3* db, const std::string& path) {
        db_ = db;
        path_ = path;
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kSelect, &select_}, {kUpsert, &upsert_}, {kDelete, &delete_}, {kDeleteAll, &deleteAll_}};
        for (auto [sql, stmt] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK)
                continue;
            Log::Error("PlayerPrefs: cannot prepare the store's statements: " +
                       std::string(sqlite3_errmsg(db)));
            Shut();
            return false;
        }
        return true;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

template <class T, class Read>
T Get(const std::string& key, Kind kind, int columnType, const T& defaultValue, Read read) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3_stmt* stmt = store.Select();
    if (!stmt) return defaultValue;
    BindKey(stmt, key);
    T result = defaultValue;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_int(stmt, 0) == static_cast<int>(kind) &&
        sqlite3_column_type(stmt, 1) == columnType)
        result = read(stmt);
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("PlayerPrefs: cannot read \"" + key + "\": " + sqlite3_errmsg(store.Db()));
    sqlite3_reset(stmt);
    return result;
}

// Runs one write statement for a key; each is its own transaction, committed when the step returns.
template <class Bind>
void Write(sqlite3_stmt* (Store::*which)(), const std::string& key, Bind bindRest) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3_stmt* stmt = (store.*which)();
    if (!stmt) return;
    BindKey(stmt, key);
    bindRest(stmt);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        Log::Error("PlayerPrefs: cannot save \"" + key + "\": " + sqlite3_errmsg(store.Db()));
    sqlite3_reset(stmt);
}

template <class Bind>
void Set(const std::string& key, Kind kind, Bind bindValue) {
    Write(&Store::Upsert, key, [&](sqlite3_stmt* stmt) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
        bindValue(stmt);
    });
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.OpenFile(path);
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.Shut();
}

std::string PlayerPrefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Path();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, Kind::Int, SQLITE_INTEGER, defaultValue,
               [](sqlite3_stmt* stmt) { return sqlite3_column_int(stmt, 1); });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, Kind::Float, SQLITE_FLOAT, defaultValue,
               [](sqlite3_stmt* stmt) { return static_cast<float>(sqlite3_column_double(stmt, 1)); });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, Kind::String, SQLITE_TEXT, defaultValue, [](sqlite3_stmt* stmt) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, Kind::Int, [&](sqlite3_stmt* stmt) { sqlite3_bind_int(stmt, 3, value); });
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, Kind::Float,
        [&](sqlite3_stmt* stmt) { sqlite3_bind_double(stmt, 3, static_cast<double>(value)); });
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, Kind::String, [&](sqlite3_stmt* stmt) {
        sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3_stmt* stmt = store.Select();
    if (!stmt) return false;
    BindKey(stmt, key);
    bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    return found;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Write(&Store::Delete, key, [](sqlite3_stmt*) {});
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    sqlite3_stmt* stmt = store.DeleteAll();
    if (!stmt) return;
    if (sqlite3_step(stmt) != SQLITE_DONE)
        Log::Error("PlayerPrefs: cannot delete the saved values: " + std::string(sqlite3_errmsg(store.Db())));
    sqlite3_reset(stmt);
}

void PlayerPrefs::Save() {}

}  // namespace eng
