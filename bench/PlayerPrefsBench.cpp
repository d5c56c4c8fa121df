// The store's saves and reads on a real file, next to bare SQLite with the same file settings (WAL,
// synchronous=NORMAL, prepared statements) in the same run: a Get against a select of the same key
// (the store answers from memory), a frame of 20 Sets and its commit against one transaction of 20
// upserts, and a Set against one autocommit upsert (a Set now only changes memory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using eng::PlayerPrefs;

// Loops pick a key with n % kKeys, so after the first 256 rounds each write replaces a value that
// exists instead of adding one.
constexpr int kKeys = 256;
// One more text than keys, so every save changes the stored text (SQLite skips writing a row that
// stays the same, which would measure nothing).
constexpr int kTexts = kKeys + 1;

// Owns one fresh temporary directory: the constructor creates it on disk and the destructor
// deletes it with everything inside.
class Folder {
public:
    Folder() {
        // mkdtemp writes the real name over the six X characters, so the pattern has to be a
        // writable string, and it holds the finished path only once the call has succeeded.
        std::string pattern = (fs::temp_directory_path() / "carlot-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec instead of throwing,
        // since an exception leaving a destructor would end the program.
        fs::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

// The folder is made on first use and lives until the program exits. The benchmark library may
// call a function several times while it looks for an iteration count, so a later call can find
// its database already filled by an earlier one. Each benchmark has its own file name, which keeps
// the cases apart.
const Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// Built on the first call and shared afterwards. Callers fetch the list before their loop, so
// building the strings stays out of the measured time.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kKeys; ++i)
            out.push_back("PlayerKey_" + std::to_string(i));
        return out;
    }();
    return keys;
}

const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kTexts; ++i)
            out.push_back("{\"ParkId\":\"Park_" + std::to_string(i) + "\",\"Level\":12}");
        return out;
    }();
    return texts;
}

// The bare reference: the same table and settings the store uses, nothing around it.
class RawStore {
public:
    explicit RawStore(const std::string& path) {
        // NOMUTEX drops SQLite's own lock on the connection, so one store may be used by only one
        // thread at a time.
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // The table has to exist before the upsert below is prepared, because preparing checks
        // names against the schema. IF NOT EXISTS lets a repeated run reopen the same file.
        Check(
            sqlite3_exec(db_,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                         "NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr));
        Check(sqlite3_prepare_v3(
            db_,
            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
            "UPDATE SET type = excluded.type, value = excluded.value",
            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr));
    }
    ~RawStore() {
        // Statements go before the connection they belong to. Finalizing null does nothing, which
        // covers a store that never read and so never prepared select_.
        sqlite3_finalize(select_);
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    void SetInt(const std::string& key, int value) {
        Bind(key, 1);
        sqlite3_bind_int(upsert_, 3, value);
        Step();
    }
    void SetString(const std::string& key, const std::string& value) {
        Bind(key, 3);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the string
        // must stay alive and unchanged until Step has run, which happens within this call.
        sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Step();
    }
    // Prepares the select on the first read and reuses it later. A missing key, or a row whose
    // type is not the 1 that SetInt writes, gives 0.
    int GetInt(const std::string& key) {
        if (!select_)
            Check(sqlite3_prepare_v3(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1,
                                     SQLITE_PREPARE_PERSISTENT, &select_, nullptr));
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = 0;
        if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_int(select_, 0) == 1)
            value = sqlite3_column_int(select_, 1);
        // Without the reset the statement would stay in the middle of its read, and the next bind
        // on it would be refused.
        sqlite3_reset(select_);
        return value;
    }
    void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;

    void Check(int rc) {
        // Only SQLITE_OK passes, so the result of sqlite3_step, which reports success as ROW or
        // DONE, must not go through this check.
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Fills the first two parameters, counted from 1; the caller then binds the third and calls
    // Step.
    void Bind(const std::string& key, int type) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, type);
    }
    void Step() {
        // An upsert returns no rows, so DONE is its one good result. Outside an explicit
        // transaction the write commits as part of this step.
        if (sqlite3_step(upsert_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(upsert_);
    }
};

void BM_PlayerPrefsSetInt(benchmark::State& state) {
    PlayerPrefs::Open(TheFolder().File("prefs_int.db"));
    const auto& keys = Keys();
    int n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(keys[n % kKeys], n);
        ++n;
    }
    PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations());
}

void BM_RawSqliteUpsertInt(benchmark::State& state) {
    RawStore store(TheFolder().File("raw_int.db"));
    const auto& keys = Keys();
    int n = 0;
    for (auto _ : state) {
        store.SetInt(keys[n % kKeys], n);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayerPrefsSetString(benchmark::State& state) {
    PlayerPrefs::Open(TheFolder().File("prefs_string.db"));
    const auto& keys = Keys();
    const auto& texts = Texts();
    int n = 0;
    for (auto _ : state) {
        // With 256 keys and 257 texts, key 0 gets text 0 at n = 0, text 256 at n = 256 and text
        // 255 at n = 512, so within a run a key's next text differs from its last.
        PlayerPrefs::SetString(keys[n % kKeys], texts[n % kTexts]);
        ++n;
    }
    PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations());
}

void BM_RawSqliteUpsertString(benchmark::State& state) {
    RawStore store(TheFolder().File("raw_string.db"));
    const auto& keys = Keys();
    const auto& texts = Texts();
    int n = 0;
    for (auto _ : state) {
        store.SetString(keys[n % kKeys], texts[n % kTexts]);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayerPrefsGetInt(benchmark::State& state) {
    PlayerPrefs::Open(TheFolder().File("prefs_get.db"));
    const auto& keys = Keys();
    for (int i = 0; i < kKeys; ++i)
        PlayerPrefs::SetInt(keys[i], i);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[n % kKeys]));
        ++n;
    }
    PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations());
}

void BM_RawSqliteSelectInt(benchmark::State& state) {
    RawStore store(TheFolder().File("raw_get.db"));
    const auto& keys = Keys();
    // The fill is untimed, but the first GetInt also prepares the select, and that single cost
    // falls inside the loop.
    for (int i = 0; i < kKeys; ++i)
        store.SetInt(keys[i], i);
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[n % kKeys]));
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}

// A busy frame of the game: 20 values change (ten counters, ten records), then the frame's end
// commits them together.
constexpr int kFrameSets = 20;

void BM_PlayerPrefsFrameOf20Sets(benchmark::State& state) {
    PlayerPrefs::Open(TheFolder().File("prefs_frame.db"));
    const auto& keys = Keys();
    const auto& texts = Texts();
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFrameSets / 2; ++i)
            PlayerPrefs::SetInt(keys[i], n);
        // Keys 0 to 9 take numbers and keys 10 to 19 take texts in each frame, so no key changes
        // type. Key 10 gets text 10 in frame 0 and text 11 in frame 1.
        for (int i = kFrameSets / 2; i < kFrameSets; ++i)
            PlayerPrefs::SetString(keys[i], texts[(n + i) % kTexts]);
        PlayerPrefs::Save();
        ++n;
    }
    PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations() * kFrameSets);
}

void BM_RawSqliteTransactionOf20Upserts(benchmark::State& state) {
    RawStore store(TheFolder().File("raw_frame.db"));
    const auto& keys = Keys();
    const auto& texts = Texts();
    int n = 0;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at once rather than at the first upsert. Until COMMIT the
        // 20 steps share this transaction, so none of them commits alone.
        store.Exec("BEGIN IMMEDIATE");
        for (int i = 0; i < kFrameSets / 2; ++i)
            store.SetInt(keys[i], n);
        for (int i = kFrameSets / 2; i < kFrameSets; ++i)
            store.SetString(keys[i], texts[(n + i) % kTexts]);
        store.Exec("COMMIT");
        ++n;
    }
    state.SetItemsProcessed(state.iterations() * kFrameSets);
}

// A driven level's frame: one value (the level's progress) changes, and the frame's end commits it.
void BM_PlayerPrefsFrameOf1Set(benchmark::State& state) {
    PlayerPrefs::Open(TheFolder().File("prefs_frame1.db"));
    const auto& keys = Keys();
    for (int i = 0; i < kKeys; ++i)
        PlayerPrefs::SetInt(keys[i], i);
    // Saving here keeps the 256 starting values out of the first timed Save.
    PlayerPrefs::Save();
    int n = 0;
    for (auto _ : state) {
        PlayerPrefs::SetFloat("GameLvProgress", static_cast<float>(n));
        PlayerPrefs::Save();
        ++n;
    }
    PlayerPrefs::Close();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PlayerPrefsSetInt);
BENCHMARK(BM_RawSqliteUpsertInt);
BENCHMARK(BM_PlayerPrefsSetString);
BENCHMARK(BM_RawSqliteUpsertString);
BENCHMARK(BM_PlayerPrefsGetInt);
BENCHMARK(BM_RawSqliteSelectInt);
BENCHMARK(BM_PlayerPrefsFrameOf20Sets);
BENCHMARK(BM_RawSqliteTransactionOf20Upserts);
BENCHMARK(BM_PlayerPrefsFrameOf1Set);

}  // namespace

BENCHMARK_MAIN();
