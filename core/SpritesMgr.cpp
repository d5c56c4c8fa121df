#include "core/SpritesMgr.h"

#include "engine/core/Singleton.h"

SpritesMgr& SpritesMgr::Mgr() {
    return eng::Lazy<SpritesMgr>::Get();
}

const eng::Sprite* SpritesMgr::LoadSprite(const std::string&) {
    return nullptr;
}
