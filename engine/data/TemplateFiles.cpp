/*
 * Finds a template's file under one root folder and reads it whole. Load passes the path through
 * Relative, joins it to Root() and returns the first candidate that ReadFile can read, with the
 * file's name for messages. The root is filled in on first use.
 */
#include "engine/data/TemplateFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng::TemplateFiles {
namespace {

namespace fs = std::filesystem;

std::string gRoot;

std::string DefaultRoot() {
    const char* fromEnvironment = std::getenv("CARLOT_ASSETS");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return CARLOT_ASSETS_DIR;
}

// "a\b/c" as "a/b/c"; nullopt when the path is absolute or has a ".." part.
std::optional<std::string> Relative(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.empty() || text.front() == '/' || text.find('\0') != std::string::npos) return std::nullopt;
    std::string out;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!out.empty()) out += '/';
        out += part;
    }
    // A path with no real part, such as "." or "//", names no file and is refused like one that
    // leaves the folder.
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    // On POSIX systems opening a directory can succeed and only reading it fails, so the kind is
    // checked first.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string Root() {
    if (gRoot.empty()) gRoot = DefaultRoot();
    return gRoot;
}

void SetRoot(const std::string& root) {
    gRoot = root.empty() ? DefaultRoot() : root;
}

std::optional<Text> Load(std::string_view path) {
    auto relative = Relative(path);
    if (!relative) {
        Log::Warning("templates: refused the path \"" + std::string(path) +
                     "\"; it must stay inside the assets folder");
        return std::nullopt;
    }
    fs::path base = fs::path(Root()) / *relative;
    fs::path withEnding = base;
    withEnding += ".json";
    // The ending is tried first: "a" reads "a.json" before "a", and "a.json" is found on the
    // second try, after "a.json.json".
    for (const fs::path& file : {withEnding, base})
        if (auto text = ReadFile(file)) return Text{std::move(*text), file.string()};
    return std::nullopt;
}

}  // namespace eng::TemplateFiles
