/*
 * Guards and looks up asset paths, so that a name cannot change the folder it is searched in.
 */
#include "core/AssetPaths.h"

#include "engine/data/Resources.h"

namespace AssetPaths {

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // The cast keeps UTF-8 bytes from 0x80 up out of the control range where char is signed.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    return true;
}

std::string PictureAt(const std::string& path) {
    return eng::Resources::IsMadePicture(path) || eng::Resources::Find(path, {".png"}) ? path : std::string();
}

}  // namespace AssetPaths
