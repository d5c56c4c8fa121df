/*
 * Resolves resource paths to files under one root folder, then reads, tests or lists them. A path
 * given by a caller first goes through Relative, which brings it to one spelling or refuses it.
 * Find then joins the result to Root() and tries the endings; LoadText and Exists build on Find.
 * The root and the set of made pictures are shared between threads under gMutex, which is released
 * before the file system is touched.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Guards gRoot and gMadePictures. It is not recursive and Root() locks it, so code holding it must
// not call Root().
std::mutex gMutex;
std::string gRoot;
std::set<std::string, std::less<>> gMadePictures;

// A variable that is set but empty counts as not set.
std::string DefaultRoot() {
    const char* fromEnvironment = std::getenv("CARLOT_ASSETS");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return CARLOT_ASSETS_DIR;
}

// Outside text in a log line shows control characters as '?'.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// The path relative to the root with "/" between its parts, or nullopt (logged) when it would reach
// outside the root. "\" counts as "/"; empty and "." parts are dropped.
std::optional<std::string> Relative(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    bool escapes = !text.empty() && text.front() == '/';
    // System calls end a path at a NUL character, so the file opened would differ from the path
    // checked here.
    escapes = escapes || text.find('\0') != std::string::npos;
    std::string relative;
    size_t start = 0;
    while (!escapes && start <= text.size()) {
        // The last part has no "/" after it; min turns npos into the text's end, and the next
        // start lies past the end, which stops the loop. "a//./b" gives the parts "a", "", "." and
        // "b", so "a/b".
        size_t end = std::min(text.find('/', start), text.size());
        std::string_view part(text.data() + start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") escapes = true;
        if (!relative.empty()) relative += '/';
        relative += part;
    }
    if (escapes) {
        Log::Warning("Resources: refused the path \"" + Printable(path) +
                     "\"; resource paths stay inside the assets folder");
        return std::nullopt;
    }
    // An empty path gives an empty text, not nullopt: Find turns it down, while List takes it as
    // the root folder.
    return relative;
}

}  // namespace

std::string Resources::Root() {
    std::lock_guard lock(gMutex);
    if (gRoot.empty()) gRoot = DefaultRoot();
    return gRoot;
}

void Resources::SetRoot(const std::string& root) {
    std::lock_guard lock(gMutex);
    gRoot = root.empty() ? DefaultRoot() : root;
    gMadePictures.clear();
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        std::initializer_list<std::string_view> endings) {
    std::optional<std::string> relative = Relative(path);
    if (!relative || relative->empty()) return std::nullopt;
    const fs::path base = fs::path(Root()) / *relative;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (std::string_view ending : endings) {
        fs::path candidate = base;
        // Appends to the file name without a separator and keeps dots already there: "Data/a.b"
        // becomes "Data/a.b.json".
        candidate += ending;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::optional<fs::path> file = Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        Log::Warning("Resources: cannot read " + file->string());
        return std::nullopt;
    }
    return text;
}

void Resources::AddMadePicture(std::string_view path) {
    std::optional<std::string> relative = Relative(path);
    if (!relative) return;
    std::lock_guard lock(gMutex);
    gMadePictures.insert(*relative);
}

bool Resources::IsMadePicture(std::string_view path) {
    std::optional<std::string> relative = Relative(path);
    if (!relative) return false;
    std::lock_guard lock(gMutex);
    return gMadePictures.count(*relative) > 0;
}

bool Resources::Exists(std::string_view path) {
    return Find(path).has_value();
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::optional<std::string> relative = Relative(folder);
    if (!relative) return {};
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, so the loop does not run and the list
    // is empty.
    for (fs::directory_iterator it(fs::path(Root()) / *relative, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        names.push_back(it->is_directory(ec) ? name : it->path().stem().string());
    }
    // unique drops equal neighbours only, so the sort must come first. "Car.json" and "Car.txt"
    // give one "Car".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace eng
