#include "engine/data/PlayerPrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Player.h"
#include "engine/data/StoreFileCheck.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// What wrote a value; a Get of another kind answers with its default.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

// `sum` is a check sum of the row's key, type and value (RowSum), so a value damaged on disk is
// caught rather than read.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum INTEGER) "
    "WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value, sum FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, type, value, sum) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value, sum = excluded.sum";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// The data folder's lock keeps other copies of the game out; a tool reading the file may still
// hold it for a moment.
constexpr int kBusyTimeoutMs = 2000;

// The game holds its store for itself from the first read to Close (the data folder's lock keeps
// other copies of the game out anyway): the log's index then lives in the game's memory instead of
// a shared "-shm" file, and a commit takes no file locks. It takes hold only when set before the
// first read of a file in WAL mode. Another connection cannot read the file while the game has it;
// what it would find is what a killed game leaves, the file and its log.
constexpr const char* kHoldFile = "PRAGMA locking_mode=EXCLUSIVE";

// A commit writes the pages it changed; a driven level changes one small value a frame, so small
// pages keep each commit's write (and the log the next fold syncs) small. Set when a store is made;
// a store made with other pages keeps them.
constexpr const char* kPageSize = "PRAGMA page_size=1024";

enum class Fault { None, Damaged, Unavailable };

struct Opened {
    sqlite3* db = nullptr;
    Fault fault = Fault::None;
    std::string reason;
    // A store from before rows carried a check sum: its rows are summed as they load.
    bool unsummed = false;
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
std::pair<Fault, std::string> CheckShape(sqlite3* db, bool& unsummed) {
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
    static const std::pair<std::string_view, int> expected[] = {
        {"key", 1}, {"type", 0}, {"value", 0}, {"sum", 0}};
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
    if (columns == std::size(expected) - 1 && sameShape) {
        unsummed = true;
        return {Fault::None, {}};
    }
    if (columns > 0) return {Fault::Damaged, "its table of saved values has another shape"};

    rc = QueryText(db, "SELECT count(*) FROM sqlite_schema", answer);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    if (answer != "0") return {Fault::Damaged, "it is a database of something else"};
    return {Fault::None, {}};
}

// WAL with synchronous=NORMAL: a commit is in the log file once it returns, which survives a killed
// process; only a power cut can lose the last commits, and that costs no fsync per commit.
std::pair<Fault, std::string> Configure(sqlite3* db, bool unsummed) {
    std::string mode;
    int rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    if (mode != "wal") Log::Warning("PlayerPrefs: the store runs in " + mode + " journal mode, not WAL");
    for (const char* sql : {"PRAGMA synchronous=NORMAL", kCreateTable}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return {FaultOf(rc), ErrorText(db, rc)};
    }
    if (unsummed) {
        rc = sqlite3_exec(db, "ALTER TABLE prefs ADD COLUMN sum INTEGER", nullptr, nullptr, nullptr);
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
    bool unsummed = false;
    rc = sqlite3_exec(db, kHoldFile, nullptr, nullptr, nullptr);
    auto [fault, reason] =
        rc == SQLITE_OK ? CheckShape(db, unsummed) : std::pair{FaultOf(rc), ErrorText(db, rc)};
    if (fault == Fault::None) std::tie(fault, reason) = Configure(db, unsummed);
    if (fault != Fault::None) {
        sqlite3_close_v2(db);
        return {nullptr, fault, reason};
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {db, Fault::None, {}, unsummed};
}

std::string TimeStamp() {
    DateTime t = Clock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Renames the store file and the log and index files beside it to "<name>.damaged-<stamp>" (plus
// each one's ending), never over an earlier damaged copy, and never removes any of them: the log
// may hold the last saves. Gives the new name, or "" with the reason when a file could not be
// moved (the game then leaves all of them as they are).
std::string MoveAside(const std::string& path, std::string& reason) {
    std::error_code ec;
    const std::string base = path + ".damaged-" + TimeStamp();
    std::string target = base;
    auto taken = [&](const std::string& name) {
        if (fs::exists(fs::symlink_status(name, ec))) return true;
        for (const char* suffix : kSideFiles)
            if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
        return false;
    };
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);
    std::vector<std::pair<std::string, std::string>> moves;
    if (fs::exists(fs::symlink_status(path, ec))) moves.emplace_back(path, target);
    for (const char* suffix : kSideFiles)
        if (fs::exists(fs::symlink_status(path + suffix, ec))) moves.emplace_back(path + suffix, target + suffix);
    for (const auto& [from, to] : moves) {
        fs::rename(from, to, ec);
        if (ec) {
            reason = "cannot move " + from + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// A new store is made whole under another name and then takes the store's name, so a store file of
// 0 bytes is never one of ours cut short by a kill while it was being made.
std::string MakeStoreFile(const std::string& path) {
    const std::string making = path + ".new";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(making + suffix, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(making.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string mode;
    for (const char* sql : {kHoldFile, kPageSize})
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    std::string reason = rc == SQLITE_OK ? "" : ErrorText(db, rc);
    sqlite3_close_v2(db);  // the last connection folds the log into the file and removes it
    if (reason.empty()) {
        fs::rename(making, path, ec);
        if (ec) reason = ec.message();
    }
    if (!reason.empty())
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            fs::remove(making + suffix, ec);
    return reason;
}

// FNV-1a over the row's key, type and value as the game wrote them.
int64_t RowSum(const std::string& key, Kind kind, const void* value, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const void* data, size_t n) {
        for (const auto* p = static_cast<const unsigned char*>(data); n--; ++p)
            h = (h ^ *p) * 0x100000001b3ull;
    };
    const unsigned char head[2] = {0, static_cast<unsigned char>(kind)};
    mix(key.data(), key.size());
    mix(head, sizeof head);
    mix(value, size);
    return static_cast<int64_t>(h);
}

// One saved value as the game wrote it.
struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0.0f;
    std::string s;

    bool operator==(const Value& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case Kind::Int: return i == o.i;
            // Bit for bit: a NaN written again is unchanged, and 0.0 and -0.0 are two values.
            case Kind::Float: return std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(o.f);
            case Kind::String: return s == o.s;
        }
        return false;
    }

    int64_t Sum(const std::string& key) const {
        switch (kind) {
            case Kind::Int: return RowSum(key, kind, &i, sizeof i);
            case Kind::Float: return RowSum(key, kind, &f, sizeof f);
            case Kind::String: break;
        }
        return RowSum(key, kind, s.data(), s.size());
    }
};

// Past this many pages (about 1 MB, or 4 MB in a store made with 4 KB pages) in the log a commit
// folds it into the file, so the log stays bounded and a launch does not replay a long one. Folding
// syncs the file to disk, so it is kept rare: a game saving a page every frame folds every 15 s or
// so, besides on pause and quit.
constexpr int kCheckpointPages = 1000;

class Store {
public:
    std::mutex mutex;

    ~Store() { Shut(); }

    void OpenFile(const std::string& path) {
        Shut();
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);

        // Damage in the log or index files is found before SQLite opens them, since SQLite would
        // quietly drop a damaged log and rebuild the index.
        Opened opened;
        if (auto damage = StoreFileCheck::Examine(path)) {
            opened = Recover(path, damage->file, damage->reason);
        } else {
            std::string reason;
            if (!fs::exists(fs::symlink_status(path, ec))) reason = MakeStoreFile(path);
            opened = reason.empty() ? OpenDatabase(path) : Opened{nullptr, Fault::Unavailable, reason};
            if (opened.fault == Fault::Damaged) {
                opened = Recover(path, path, opened.reason);
            } else if (opened.fault == Fault::Unavailable) {
                Log::Warning("PlayerPrefs: cannot use the saved data file " + path + " (" + opened.reason +
                             "); this session keeps its values in memory only");
            }
        }
        if (opened.db) Adopt(opened.db, path, opened.unsummed);
    }

    // Saves what is pending and closes the file; the store then lives in memory, empty. What waited
    // for a commit that failed is dropped with the writes: the outside world hears nothing of them.
    void Shut() {
        auto told = Commit();
        if (!told.empty()) closing_.insert(closing_.end(), told.begin(), told.end());
        for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db_);
        db_ = nullptr;
        path_.clear();
        values_.clear();
        pending_.clear();
        clearAll_ = false;
        failing_ = false;
        waiting_.clear();
    }

    // What the last Shut saved and still has to tell.
    std::vector<std::function<void()>> TakeClosing() { return std::exchange(closing_, {}); }

    const std::string& Path() const { return path_; }

    const Value* Find(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    // False when the key already held this value.
    bool Put(const std::string& key, Value value) {
        auto [it, added] = values_.try_emplace(key);
        if (!added && it->second == value) return false;
        it->second = std::move(value);
        pending_.insert(key);
        return true;
    }

    bool Remove(const std::string& key) {
        if (values_.erase(key) == 0) return false;
        pending_.insert(key);
        return true;
    }

    void RemoveAll() {
        values_.clear();
        pending_.clear();
        clearAll_ = true;
    }

    bool Unsaved() const { return !pending_.empty() || clearAll_; }

    // One transaction for everything written since the last commit. A commit that fails keeps its
    // writes pending, so the next save moment tries again; the log says so once until one succeeds.
    // Gives what was waiting for the commit, to be told outside the lock.
    std::vector<std::function<void()>> Commit() {
        if (!Unsaved()) return std::exchange(waiting_, {});
        if (!db_) {  // in memory only: nothing to write to
            pending_.clear();
            clearAll_ = false;
            return std::exchange(waiting_, {});
        }
        std::string failure;
        // One row is a transaction of its own; more are wrapped in one.
        if (pending_.size() == 1 && !clearAll_) {
            if (!WriteRow(*pending_.begin(), failure)) return Failed(failure);
        } else {
            if (!Step(begin_, failure)) return Failed(failure);
            bool ok = !clearAll_ || Step(deleteAll_, failure);
            for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = WriteRow(*it, failure);
            if (ok) ok = Step(commit_, failure);
            if (!ok) {
                std::string ignored;
                Step(rollback_, ignored);
                return Failed(failure);
            }
        }
        pending_.clear();
        clearAll_ = false;
        if (failing_) Log::Info("PlayerPrefs: saving works again");
        failing_ = false;
        if (logPages_ >= kCheckpointPages) FoldLog();
        return std::exchange(waiting_, {});
    }

    void Wait(std::function<void()> tell) { waiting_.push_back(std::move(tell)); }

    void FoldLog() {
        if (!db_) return;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc == SQLITE_OK)
            logPages_ = 0;
        else if (!failing_)
            Log::Warning("PlayerPrefs: cannot fold the log into " + path_ + ": " + ErrorText(db_, rc));
    }

private:
    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    // Keys written since the last commit: saved as they are in values_, or deleted when absent.
    std::unordered_set<std::string> pending_;
    bool clearAll_ = false;
    bool failing_ = false;
    int logPages_ = 0;
    std::vector<std::function<void()>> waiting_;
    std::vector<std::function<void()>> closing_;

    // One warning line tells the whole story: what was wrong, where the file went, what happens now.
    // Nothing is written to a damaged file: it is moved aside first, or, when it cannot be, left as
    // it is while the session keeps its values in memory.
    Opened Recover(const std::string& path, const std::string& file, const std::string& fault) {
        std::string line = "PlayerPrefs: the saved data file " + file + " is damaged (" + fault + ")";
        std::string reason;
        std::string aside = MoveAside(path, reason);
        Opened fresh;
        if (aside.empty()) {
            line += "; the files could not be moved aside (" + reason + ")";
        } else {
            line += "; moved " + fs::path(path).filename().string() + " and the files beside it to " + aside;
            reason = MakeStoreFile(path);
            fresh = reason.empty() ? OpenDatabase(path) : Opened{nullptr, Fault::Unavailable, reason};
            if (!fresh.db) line += "; a new file could not be made (" + fresh.reason + ")";
        }
        line += fresh.db ? "; starting with defaults" : "; starting with defaults kept in memory only";
        Log::Warning(line);
        return fresh;
    }

    void Adopt(sqlite3* db, const std::string& path, bool unsummed) {
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {kUpsert, &upsert_},          {kDelete, &delete_},    {kDeleteAll, &deleteAll_},
            {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
        std::string failure;
        for (auto [sql, stmt] : statements) {
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) continue;
            failure = sqlite3_errmsg(db);
            break;
        }
        db_ = db;
        path_ = path;
        if (failure.empty() && !Load(unsummed, failure)) failure = "cannot read the saved values: " + failure;
        if (!failure.empty()) {
            Log::Error("PlayerPrefs: " + path + ": " + failure + "; this session keeps its values in memory only");
            pending_.clear();
            Shut();
            return;
        }
        // The store folds its log itself, at its own bound and at pause and quit.
        sqlite3_wal_autocheckpoint(db_, 0);
        sqlite3_wal_hook(
            db_,
            [](void* self, sqlite3*, const char*, int pages) {
                static_cast<Store*>(self)->logPages_ = pages;
                return SQLITE_OK;
            },
            this);
    }

    // Loads every row. A row whose value is not of its type's storage kind, or fails its check sum,
    // is reported once (one line per key), copied as text to "<key>_Damaged" and dropped, so the game
    // reads its default; the copy and the drop are saved at once. A store from before check sums
    // gets them now.
    bool Load(bool unsummed, std::string& failure) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
            failure = sqlite3_errmsg(db_);
            return false;
        }
        struct Damaged {
            std::string key, text, reason;
        };
        std::vector<Damaged> damaged;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string key = ColumnText(stmt, 0);
            Value value;
            std::string reason;
            if (!ReadValue(stmt, value, reason)) {
            } else if (unsummed) {
                pending_.insert(key);
            } else if (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER) {
                reason = "it has no check sum";
            } else if (sqlite3_column_int64(stmt, 3) != value.Sum(key)) {
                reason = "it fails its check sum";
            }
            if (reason.empty())
                values_.emplace(std::move(key), std::move(value));
            else
                damaged.push_back({std::move(key), ColumnText(stmt, 2), std::move(reason)});
        }
        if (rc != SQLITE_DONE) failure = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return false;
        for (Damaged& d : damaged) {
            const std::string copy = d.key + "_Damaged";
            Log::Warning("PlayerPrefs: the saved value \"" + d.key + "\" in " + path_ + " is damaged (" + d.reason +
                         "); copied it to \"" + copy + "\" and using the default");
            values_[copy] = Value{Kind::String, 0, 0.0f, std::move(d.text)};
            pending_.insert(copy);
            pending_.insert(d.key);
        }
        Commit();
        return true;
    }

    static std::string ColumnText(sqlite3_stmt* stmt, int column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    }

    // The row's value as the game wrote it; false with the reason when the stored value is not of
    // the kind its type says.
    static bool ReadValue(sqlite3_stmt* stmt, Value& value, std::string& reason) {
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        if (type == static_cast<int>(Kind::Int) && storage == SQLITE_INTEGER) {
            sqlite3_int64 wide = sqlite3_column_int64(stmt, 2);
            if (wide < INT_MIN || wide > INT_MAX) {
                reason = "a whole number too large to be one of the game's";
                return false;
            }
            value.kind = Kind::Int;
            value.i = static_cast<int>(wide);
            return true;
        }
        if (type == static_cast<int>(Kind::Float) && storage == SQLITE_FLOAT) {
            value.kind = Kind::Float;
            value.f = static_cast<float>(sqlite3_column_double(stmt, 2));
            return true;
        }
        if (type == static_cast<int>(Kind::String) && storage == SQLITE_TEXT) {
            value.kind = Kind::String;
            value.s = ColumnText(stmt, 2);
            return true;
        }
        static const char* const kStorage[] = {"", "a whole number", "a number", "text", "bytes", "nothing"};
        reason = (type >= 1 && type <= 3 ? "saved as " + std::string(kStorage[type]) + " but stored as "
                                         : "saved with an unknown type " + std::to_string(type) + " and stored as ") +
                 kStorage[std::clamp(storage, 1, 5)];
        return false;
    }

    bool WriteRow(const std::string& key, std::string& failure) {
        const Value* value = Find(key);
        sqlite3_stmt* stmt = value ? upsert_ : delete_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->kind));
            sqlite3_bind_int64(stmt, 4, value->Sum(key));
            switch (value->kind) {
                case Kind::Int: sqlite3_bind_int(stmt, 3, value->i); break;
                case Kind::Float: sqlite3_bind_double(stmt, 3, static_cast<double>(value->f)); break;
                case Kind::String:
                    sqlite3_bind_text(stmt, 3, value->s.data(), static_cast<int>(value->s.size()), SQLITE_STATIC);
                    break;
            }
        }
        bool ok = Step(stmt, failure);
        if (!ok) failure = "\"" + key + "\": " + failure;
        return ok;
    }

    bool Step(sqlite3_stmt* stmt, std::string& failure) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        failure = ErrorText(db_, rc);
        return false;
    }

    std::vector<std::function<void()>> Failed(const std::string& failure) {
        if (!failing_) Log::Error("PlayerPrefs: cannot save to " + path_ + ": " + failure + "; will try again");
        failing_ = true;
        return {};
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

std::function<void(const std::string&)>& WriteObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// The store commits at every save moment; pause and quit also fold the log into the file, since
// the game may not come back.
const bool kHooked = [] {
    Player::OnSaveMoment([](SaveMoment moment) {
        if (moment == SaveMoment::Pause || moment == SaveMoment::Quit)
            PlayerPrefs::Checkpoint();
        else
            PlayerPrefs::Save();
    });
    return true;
}();

void Changed(bool changed, const std::string& key) {
    if (changed && WriteObserver()) WriteObserver()(key);
}

template <class T, class Read>
T Get(const std::string& key, Kind kind, const T& defaultValue, Read read) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const Value* value = store.Find(key);
    return value && value->kind == kind ? read(*value) : defaultValue;
}

void Set(const std::string& key, Value value) {
    bool changed;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        changed = store.Put(key, std::move(value));
    }
    Changed(changed, key);
}

void Tell(const std::vector<std::function<void()>>& told) {
    for (const auto& tell : told)
        tell();
}

}  // namespace

void PlayerPrefs::Open(const std::string& path) {
    Store& store = TheStore();
    std::vector<std::function<void()>> told;
    {
        std::lock_guard lock(store.mutex);
        store.OpenFile(path);
        told = store.TakeClosing();
    }
    Tell(told);
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::vector<std::function<void()>> told;
    {
        std::lock_guard lock(store.mutex);
        store.Shut();
        told = store.TakeClosing();
    }
    Tell(told);
}

std::string PlayerPrefs::Path() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Path();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, Kind::Int, defaultValue, [](const Value& v) { return v.i; });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, Kind::Float, defaultValue, [](const Value& v) { return v.f; });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, Kind::String, defaultValue, [](const Value& v) { return v.s; });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, Value{Kind::Int, value, 0.0f, {}});
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, Value{Kind::Float, 0, value, {}});
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, Value{Kind::String, 0, 0.0f, value});
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    bool changed;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        changed = store.Remove(key);
    }
    Changed(changed, key);
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.RemoveAll();
}

void PlayerPrefs::Save() {
    Store& store = TheStore();
    std::vector<std::function<void()>> told;
    {
        std::lock_guard lock(store.mutex);
        told = store.Commit();
    }
    Tell(told);
}

void PlayerPrefs::WhenSaved(std::function<void()> tell) {
    if (!tell) return;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        if (store.Unsaved()) return store.Wait(std::move(tell));
    }
    tell();
}

void PlayerPrefs::Checkpoint() {
    Store& store = TheStore();
    std::vector<std::function<void()>> told;
    {
        std::lock_guard lock(store.mutex);
        told = store.Commit();
        store.FoldLog();
    }
    Tell(told);
}

void PlayerPrefs::SetWriteObserver(std::function<void(const std::string& key)> observer) {
    WriteObserver() = std::move(observer);
}

}  // namespace eng
