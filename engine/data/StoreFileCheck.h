#pragma once
// Looks at the saved data file's log (-wal) and index (-shm) files, and at the file itself, before
// SQLite opens them: SQLite quietly drops a damaged log (and the saves in it) and rebuilds the
// index, so damage there has to be found first.
#include <optional>
#include <string>

namespace eng {

struct StoreDamage {
    std::string file;    // the damaged file's path
    std::string reason;  // what is wrong with it, in a few words
};

class StoreFileCheck {
public:
    // The first damage found in `path`, `path`-wal or `path`-shm; none when they are sound or absent.
    // What a killed game leaves behind (a log ending in a half-written frame, an index in the middle
    // of an update) is sound.
    static std::optional<StoreDamage> Examine(const std::string& path);
};

}  // namespace eng
