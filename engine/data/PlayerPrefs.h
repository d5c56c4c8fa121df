#pragma once
// The persistent key-value store: int, float and string values by key in one SQLite file
// (WAL mode, prepared statements). Every Set is committed before it returns, so a killed
// process loses nothing it wrote. Reading a key stored with another type gives the default.
#include <string>

namespace eng {

class PlayerPrefs {
public:
    // Opens (or creates) the store file, closing the one in use. A file that cannot be opened or is
    // damaged is moved aside with a time stamp in its name, one log line says so, and a fresh store
    // is used. Before any Open, and after Close, the store lives in memory (empty after Close).
    static void Open(const std::string& path);
    static void Close();
    // The file in use; empty while the store lives in memory.
    static std::string Path();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every Set is already durable; kept for callers that save explicitly.
    static void Save();
};

}  // namespace eng
