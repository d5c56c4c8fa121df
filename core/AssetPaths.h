#pragma once
// How the caches turn names into asset paths: a name from a table or a save becomes one part of a
// path only when it cannot step into another folder, and a picture is found by its resource path.
#include <string>
#include <string_view>

namespace AssetPaths {

// Not empty, not "." or "..", and without "/", "\" or control characters.
bool IsPlainName(std::string_view name);

// The resource path itself when a picture file is there (".png") or the window made one there,
// else empty text: no picture.
std::string PictureAt(const std::string& path);

}  // namespace AssetPaths
