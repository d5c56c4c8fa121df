#pragma once
// The persistent key-value store: int, float and string values by key, held in memory and kept in
// one SQLite file (WAL mode). Reads come from memory; the writes of a frame reach the file together,
// as one transaction, at the end of the frame (and at once on pause, focus loss, scene change and
// quit), so a player action is saved whole or not at all. Reading a key stored with another type
// gives the default.
#include <functional>
#include <string>

namespace eng {

class PlayerPrefs {
public:
    // Opens (or creates) the store file, closing the one in use, and loads every value. A file that
    // cannot be opened or is damaged is moved aside with a time stamp in its name, one log line says
    // so, and a fresh store is used. Before any Open, and after Close, the store lives in memory
    // only (empty after Close).
    static void Open(const std::string& path);
    // Saves what is not saved yet and closes the file.
    static void Close();
    // The file in use; empty while the store lives in memory.
    static std::string Path();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // A Set of the value a key already holds changes nothing and writes nothing.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the writes made since the last commit as one transaction, at once. The engine calls
    // it at every save moment; call it before telling the outside world that a change is done (a
    // purchase completed, a total sent), so a killed game is never behind what others were told.
    static void Save();
    // Runs `tell` once what has been written so far is saved: at once when nothing waits to be
    // saved, else right after the commit that saves it (at the end of the frame at the latest).
    // For telling the outside world about a change in the middle of an action, which must not
    // commit half the action early.
    static void WhenSaved(std::function<void()> tell);
    // Saves, then folds the log file into the store file (done on pause and quit, and whenever the
    // log has grown past its bound).
    static void Checkpoint();

    // Tests: called after each Set or Delete that changed a value in memory, with its key, so a
    // test can stop the game between the writes of one action. Empty to remove.
    static void SetWriteObserver(std::function<void(const std::string& key)> observer);
};

}  // namespace eng
