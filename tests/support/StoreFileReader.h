#pragma once
// What the next launch would find in a store file: the saved state, not the store's memory. The
// game holds its store file for itself while it is open, so each read looks at a copy of the file
// and its log taken at that moment, which is what a game killed then leaves behind.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "tests/support/TempDir.h"

class FileReader {
public:
    explicit FileReader(std::string path) : path_(std::move(path)) {}
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The stored value as text, "absent" when the key is not there, or "unreadable: <why>" when
    // the copy cannot be read (so a failed read never passes for an absent key).
    std::string Value(const std::string& key) const {
        namespace fs = std::filesystem;
        TempDir copy;
        const std::string file = (copy / "prefs.db").string();
        std::error_code ec;
        for (const char* suffix : {"", "-wal"}) {
            if (!fs::exists(path_ + suffix, ec)) continue;
            fs::copy_file(path_ + suffix, file + suffix, ec);
            if (ec) return "unreadable: cannot copy " + path_ + suffix + ": " + ec.message();
        }
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::string out = "absent";
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
            out = "unreadable: " + std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        return out;
    }

private:
    std::string path_;
};
