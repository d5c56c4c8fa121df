#pragma once
// The Monster chests: a won Monster level leaves a 15-energy chest in the first empty one of three
// slots ("PlayerMonsterChests"); opening one pays 1 to 4 gems, 5 for the very first. The chest row
// (MonsterChests with its MonsterChestItem) sits in the event's entry pop-up.
#include "core/ChestRow.h"
#include "core/ChestStore.h"
#include "engine/core/Singleton.h"

class MonsterChestsMgr : public ChestStore {
public:
    static MonsterChestsMgr& Instance() { return eng::Lazy<MonsterChestsMgr>::Get(); }
    MonsterChestsMgr();

    static constexpr int MaxChestCout = ChestStore::MaxChestCout;
    int ChestMinGem() const;
    int ChestMaxGem() const;
};

class MonsterChests : public ChestRow {
public:
    ChestStore& Store() const override { return MonsterChestsMgr::Instance(); }
};

class MonsterChestItem : public ChestRowItem {
public:
    eng::Ref<::MonsterChests> MonsterChests;

protected:
    ChestRow* Row() const override { return MonsterChests.get(); }
};
