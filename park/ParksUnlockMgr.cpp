#include "park/ParksUnlockMgr.h"

#include "engine/core/Singleton.h"

ParksUnlockMgr& ParksUnlockMgr::Instance() {
    return eng::Lazy<ParksUnlockMgr>::Get();
}

void ParksUnlockMgr::OnAllUnlocked() {}
