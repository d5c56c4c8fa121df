#pragma once
// Where template files come from: "<assets>/<path>.json", with "\" or "/" between the parts.
// Kept to this one seam so templates read through the game's resource loader once it is in.
#include <optional>
#include <string>
#include <string_view>

namespace eng::TemplateFiles {

struct Text {
    std::string text;
    std::string file;  // the file it was read from, for messages
};

// The assets folder: $CARLOT_ASSETS when set, else the build's assets folder; "" restores that.
std::string Root();
void SetRoot(const std::string& root);

// nullopt when there is no such file, or (with a log line) when the path would leave the folder.
std::optional<Text> Load(std::string_view path);

}  // namespace eng::TemplateFiles
