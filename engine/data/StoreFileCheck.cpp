#include "engine/data/StoreFileCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace eng {
namespace {

namespace fs = std::filesystem;

// SQLite's log and index formats (the file format documentation of WAL mode).
constexpr size_t kLogHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kLogMagic = 0x377f0682;  // the low bit says which byte order the sums use
constexpr uint32_t kLogVersion = 3007000;
constexpr size_t kIndexHeaderSize = 48;      // one copy; the index starts with two
constexpr size_t kIndexSummedBytes = 40;     // the copy's fields before its sum
constexpr uint32_t kIndexVersion = 3007000;

uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}
uint32_t Native32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// SQLite's running sum over pairs of 32-bit words.
struct Sum {
    uint32_t s1 = 0, s2 = 0;
    template <class Word>
    void Add(const uint8_t* data, size_t bytes, Word word) {
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            s1 += word(data + i) + s2;
            s2 += word(data + i + 4) + s1;
        }
    }
    bool operator==(const Sum&) const = default;
};

std::vector<uint8_t> ReadAll(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the log holds: its salts and how many frames stand before the first unsound one.
struct LogState {
    bool present = false;
    std::array<uint8_t, 8> salt{};
    uint32_t soundFrames = 0;
};

std::optional<StoreDamage> Damage(const fs::path& file, std::string reason) {
    return StoreDamage{file.string(), std::move(reason)};
}

std::optional<StoreDamage> NotAFile(const fs::path& file, std::error_code& ec) {
    fs::file_status status = fs::symlink_status(file, ec);
    if (ec || !fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) return Damage(file, "it is not a file but a directory or another kind of entry");
    return std::nullopt;
}

std::optional<StoreDamage> CheckLog(const fs::path& file, bool haveStore, LogState& state) {
    std::error_code ec;
    if (auto damage = NotAFile(file, ec)) return damage;
    if (!fs::exists(file, ec)) return std::nullopt;
    bool ok = false;
    const std::vector<uint8_t> log = ReadAll(file, ok);
    if (!ok) return Damage(file, "it cannot be read");
    if (log.empty()) return std::nullopt;  // folded and emptied: nothing in it
    if (!haveStore) return Damage(file, "it is a log of saves without the file they belong to");
    if (log.size() < kLogHeaderSize) return Damage(file, "it is cut short inside its header");
    const uint32_t magic = Big32(log.data());
    const uint32_t pageSize = Big32(log.data() + 8);
    if ((magic & ~1u) != kLogMagic || Big32(log.data() + 4) != kLogVersion)
        return Damage(file, "it does not start as a log of saves");
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return Damage(file, "its header names an impossible page size");
    const bool bigEndian = magic & 1;
    auto add = [bigEndian](Sum& sum, const uint8_t* data, size_t bytes) {
        bigEndian ? sum.Add(data, bytes, Big32) : sum.Add(data, bytes, Little32);
    };
    Sum running;
    add(running, log.data(), 24);
    if (!(running == Sum{Big32(log.data() + 24), Big32(log.data() + 28)}))
        return Damage(file, "its header fails its check sum");

    state.present = true;
    std::memcpy(state.salt.data(), log.data() + 16, 8);
    const size_t frameSize = kFrameHeaderSize + pageSize;
    size_t at = kLogHeaderSize;
    // The store empties the log whenever it folds it, so frames are only ever appended: every whole
    // frame that carries this log's salts was written whole, and must pass its sum. Only the last
    // frame may be half written, by a game killed while writing it.
    for (; at + frameSize <= log.size(); at += frameSize) {
        const uint8_t* frame = log.data() + at;
        if (std::memcmp(frame + 8, state.salt.data(), 8) != 0) break;
        Sum next = running;
        add(next, frame, 8);
        add(next, frame + kFrameHeaderSize, pageSize);
        if (Big32(frame) == 0 || !(next == Sum{Big32(frame + 16), Big32(frame + 20)}))
            return Damage(file, "frame " + std::to_string(state.soundFrames + 1) + " fails its check sum");
        running = next;
        ++state.soundFrames;
    }
    // Frames of an earlier round of the log may follow; one of this round after them means the frame
    // in between lost its salts.
    for (size_t later = at + frameSize; later + frameSize <= log.size(); later += frameSize)
        if (std::memcmp(log.data() + later + 8, state.salt.data(), 8) == 0)
            return Damage(file, "frame " + std::to_string(state.soundFrames + 1) + " has lost its salts");
    return std::nullopt;
}

std::optional<StoreDamage> CheckIndex(const fs::path& file, const fs::path& logFile, const LogState& log) {
    std::error_code ec;
    if (auto damage = NotAFile(file, ec)) return damage;
    if (!fs::exists(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec) return Damage(file, "it cannot be read");
    if (size == 0) return std::nullopt;  // made and not yet filled
    if (size < 2 * kIndexHeaderSize) return Damage(file, "it is cut short inside its header");
    std::ifstream in(file, std::ios::binary);
    std::array<uint8_t, 2 * kIndexHeaderSize> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return Damage(file, "it cannot be read");
    const uint8_t* first = head.data();
    const uint8_t* second = head.data() + kIndexHeaderSize;
    for (const uint8_t* copy : {first, second}) {
        const uint32_t version = Native32(copy);
        if (version != kIndexVersion && (version != 0 || copy[12] != 0))
            return Damage(file, "its header is not that of a log index");
    }
    // The game writes the second copy, then the first: copies that differ are an update a kill cut
    // short, which SQLite rebuilds from the log. Equal copies were written whole.
    if (std::memcmp(first, second, kIndexHeaderSize) != 0 || first[12] != 1) return std::nullopt;
    Sum sum;
    sum.Add(first, kIndexSummedBytes, Native32);
    if (!(sum == Sum{Native32(first + 40), Native32(first + 44)})) return Damage(file, "its header fails its check sum");
    // The index names the last committed frame of the log it belongs to; a log of that round that
    // ends soundly before it has lost committed saves.
    const uint32_t lastCommitted = Native32(first + 16);
    if (log.present && std::memcmp(first + 32, log.salt.data(), 8) == 0 && lastCommitted > log.soundFrames)
        return Damage(logFile, "it lost saves its index says were committed (frames " +
                                   std::to_string(log.soundFrames + 1) + " to " + std::to_string(lastCommitted) +
                                   ")");
    return std::nullopt;
}

}  // namespace

std::optional<StoreDamage> StoreFileCheck::Examine(const std::string& path) {
    std::error_code ec;
    const fs::path store(path);
    if (auto damage = NotAFile(store, ec)) return damage;
    const bool haveStore = fs::exists(store, ec);
    // The store makes a new file whole before it takes its name, so an empty one was emptied.
    if (haveStore && fs::file_size(store, ec) == 0 && !ec) return Damage(store, "it is empty (0 bytes)");
    LogState log;
    const fs::path logFile(path + "-wal");
    if (auto damage = CheckLog(logFile, haveStore, log)) return damage;
    return CheckIndex(path + "-shm", logFile, log);
}

}  // namespace eng
