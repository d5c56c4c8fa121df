/*
 * Turns WAV files under the assets folder into mono float clips and keeps them for the rest of the
 * run or until they are unloaded. Load and LoadAll both check the path with Relative, join it to
 * the resource root and hand each file to LoadFile. LoadFile answers from the shared store or
 * reads the bytes and passes them to FromWav, which can also be called directly and never touches
 * the store. Failures come back as null or an empty list instead of exceptions.
 */
#include "engine/media/AudioClip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

struct ClipStore {
    // Keyed by the normalized file path, so "Music/./click.wav" and "Music/click.wav" under one
    // root share an entry.
    std::map<std::string, AudioClipPtr> byFile;
};

ClipStore& Store() {
    static ClipStore store;
    return store;
}

// "Music\click" and "Music/click" name the same clip; a path may not leave the assets folder.
std::optional<fs::path> Relative(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    fs::path rel(p);
    // Joining a rooted path to the resource root would replace the root. On Windows "C:click" and
    // "/click" are not absolute, hence the two further tests.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Any ".." part is refused, even in "a/../b", which would stay inside the folder.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

bool IsWav(const fs::path& p) {
    std::string ext = p.extension().string();
    // The parameter is unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav";
}

// Binary mode keeps the bytes unchanged on Windows. An empty file yields an empty string, which
// FromWav refuses as too short.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

AudioClipPtr LoadFile(const fs::path& file) {
    auto& store = Store();
    std::string key = file.lexically_normal().string();
    if (auto it = store.byFile.find(key); it != store.byFile.end()) return it->second;
    auto bytes = ReadFile(file);
    if (!bytes) {
        Log::Warning("cannot read the sound file " + key);
        return nullptr;
    }
    std::string error;
    AudioClipPtr clip = AudioClips::FromWav(file.stem().string(), *bytes, &error);
    if (!clip) {
        Log::Warning("the sound file " + key + " is not usable: " + error);
        return nullptr;
    }
    // Only a decoded clip is stored, so a file that failed is read and logged again on the next
    // request.
    store.byFile[key] = clip;
    return clip;
}

// Little-endian reads inside a checked range.
struct Reader {
    std::string_view bytes;
    // Callers check that at + 4 lies within bytes. The cast to uint8_t keeps a byte of 0x80 or
    // more from spreading its sign over the higher bits.
    uint32_t U32(size_t at) const {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    }
    uint16_t U16(size_t at) const {
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                     (static_cast<uint8_t>(bytes[at + 1]) << 8));
    }
};

// Expects bits / 8 readable bytes at p and a size FromWav has accepted. Integers are divided by
// half their range: in 8 bits 0 gives -1, 128 gives 0 and 255 about 0.992.
float SampleAt(const char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // A NaN or infinity would spoil the whole mixed frame, so it becomes silence.
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        case 8:
            return (static_cast<uint8_t>(p[0]) - 128) / 128.0f;
        case 16: {
            auto v = static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
            return v / 32768.0f;
        }
        case 24: {
            int32_t v = static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8) |
                        (static_cast<uint8_t>(p[2]) << 16);
            // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return v / 8388608.0f;
        }
        default: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v / 2147483648.0);
        }
    }
}

}  // namespace

// A rate of zero or less becomes 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency > 0 ? frequency : 1) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(samples_.size()) / frequency_);
}

AudioClipPtr AudioClips::Load(std::string_view path) {
    auto rel = Relative(path);
    if (!rel) {
        Log::Warning("a sound path may not leave the assets folder: " + std::string(path));
        return nullptr;
    }
    fs::path base = fs::path(Resources::Root()) / *rel;
    std::error_code ec;
    if (IsWav(base) && fs::is_regular_file(base, ec)) return LoadFile(base);
    fs::path withEnding = base;
    // Appends instead of replacing an ending, so "step.left" finds "step.left.wav".
    withEnding += ".wav";
    if (fs::is_regular_file(withEnding, ec)) return LoadFile(withEnding);
    return nullptr;
}

std::vector<AudioClipPtr> AudioClips::LoadAll(std::string_view folder) {
    std::vector<AudioClipPtr> out;
    auto rel = Relative(folder);
    if (!rel) {
        Log::Warning("a sound folder may not leave the assets folder: " + std::string(folder));
        return out;
    }
    fs::path dir = fs::path(Resources::Root()) / *rel;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> files;
    // An error while opening or stepping ends the walk; files found before it are still loaded.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().starts_with(".")) continue;
        if (it->is_regular_file(ec) && IsWav(p)) files.push_back(p);
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        if (AudioClipPtr clip = LoadFile(f)) out.push_back(std::move(clip));
    return out;
}

// Clips still held by callers live on through their shared pointers; a later Load makes a separate
// object.
void AudioClips::Unload() {
    Store().byFile.clear();
}

AudioClipPtr AudioClips::FromWav(const std::string& name, std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> AudioClipPtr {
        if (error) *error = why;
        return nullptr;
    };
    Reader r{bytes};
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::string_view data;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        size_t size = r.U32(at + 4);
        size_t body = at + 8;
        size_t avail = std::min(size, bytes.size() - body);  // a cut-off last chunk keeps what is there
        if (id == "fmt ") {
            if (avail < 16) return fail("format chunk too short");
            format = r.U16(body);
            channels = r.U16(body + 2);
            rate = r.U32(body + 4);
            bits = r.U16(body + 14);
            // The sub-format occupies bytes 24 and 25 of the chunk. With fewer than 26 bytes the
            // format stays 0xFFFE and is refused below as not PCM.
            if (format == 0xFFFE && avail >= 26) format = r.U16(body + 24);  // extensible: the sub-format
        } else if (id == "data") {
            data = bytes.substr(body, avail);
            // A separate flag, because a data chunk may be present yet empty; that gives a clip
            // with no samples.
            haveData = true;
        }
        if (size > bytes.size() - body) break;
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    if (format == 0) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) return fail("not PCM");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return fail("unsupported sample size");
    if (channels < 1 || channels > 16) return fail("bad channel count");
    if (rate < 1000 || rate > 384000) return fail("bad sample rate");
    // The checks above keep this at 1 or more, so the division below is defined.
    const size_t frameBytes = static_cast<size_t>(bits / 8) * channels;
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames and
    // leave 2 bytes unused.
    const size_t frames = data.size() / frameBytes;
    std::vector<float> mono(frames);
    for (size_t f = 0; f < frames; ++f) {
        const char* p = data.data() + f * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += SampleAt(p + c * (bits / 8), bits, isFloat);
        // Averaging instead of summing keeps the mix within [-1, 1].
        mono[f] = sum / channels;
    }
    return std::make_shared<const AudioClip>(name, std::move(mono), static_cast<int>(rate));
}

}  // namespace eng
