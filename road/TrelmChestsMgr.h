#pragma once
// The road's level chests: a newly passed numbered level leaves a 15-energy chest in the first
// empty one of three slots ("PlayerTrelmChests"); the first chest opened pays 5 gems. The home
// screen's chest row (TrelmChests) shows and opens them.
#include "core/ChestRow.h"
#include "core/ChestStore.h"
#include "engine/core/Singleton.h"

class TrelmChestsMgr : public ChestStore {
public:
    static TrelmChestsMgr& Instance() { return eng::Lazy<TrelmChestsMgr>::Get(); }
    TrelmChestsMgr();
};

class TrelmChests : public ChestRow {
public:
    ChestStore& Store() const override { return TrelmChestsMgr::Instance(); }
};

class TrelmChestItem : public ChestRowItem {
public:
    eng::Ref<::TrelmChests> TrelmChests;

protected:
    ChestRow* Row() const override { return TrelmChests.get(); }
};
