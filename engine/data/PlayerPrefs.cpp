#include "engine/data/PlayerPrefs.h"

#include <map>
#include <mutex>
#include <variant>

// Interim in-memory store; the SQLite-backed store replaces this file.
namespace eng {
namespace {
using Value = std::variant<int, float, std::string>;
std::mutex gMutex;
std::map<std::string, std::map<std::string, Value>> gFiles;  // one map per store path
std::string gPath;
#define gValues gFiles[gPath]

template <class T>
T Get(const std::string& key, const T& def) {
    std::lock_guard lock(gMutex);
    auto it = gValues.find(key);
    if (it == gValues.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
template <class T>
void Set(const std::string& key, const T& value) {
    std::lock_guard lock(gMutex);
    gValues[key] = value;
}
}  // namespace

void PlayerPrefs::Open(const std::string& path) { gPath = path; }
void PlayerPrefs::Close() {}
std::string PlayerPrefs::Path() { return gPath; }
int PlayerPrefs::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return Get<std::string>(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    return gValues.count(key) > 0;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(gMutex);
    gValues.erase(key);
}
void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(gMutex);
    gValues.clear();
}
void PlayerPrefs::Save() {}

}  // namespace eng
