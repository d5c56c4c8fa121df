#pragma once
// The game's assets by resource path ("Data/MergeInfo", "UIPrefab\UIStart"): text tables, templates
// and folder listings under one root folder. Paths never reach outside that folder.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
public:
    // The assets folder: $CARLOT_ASSETS when set, else the build's assets folder. An empty root
    // goes back to that default.
    static std::string Root();
    static void SetRoot(const std::string& root);

    // The text of a resource. The ending may be left out: the path as given, then ".json", then
    // ".txt" is tried. A missing resource gives nullopt without a log line; a path that would leave
    // the root (absolute, or with a ".." part) gives nullopt and one log line.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);

    // Pictures the window makes while it runs (car icons drawn from the car models) have a
    // resource path but no file; they count as pictures there until the assets folder changes.
    static void AddMadePicture(std::string_view path);
    static bool IsMadePicture(std::string_view path);
    // The names in a folder without their endings, sorted, each once; hidden entries are left out.
    static std::vector<std::string> List(std::string_view folder);

    // The file a resource path names: the path as given, then with each ending in turn.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> endings = {
                                                         ".json", ".txt"});
};

}  // namespace eng
