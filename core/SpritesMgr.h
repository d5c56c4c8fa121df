#pragma once
// Pictures by resource path, loaded once and kept.
#include <string>

namespace eng {
class Sprite;
}

class SpritesMgr {
public:
    static SpritesMgr& Mgr();

    // PENDING: load the picture at the resource path once and cache it; no picture loads yet
    const eng::Sprite* LoadSprite(const std::string& path);
};
