#pragma once
// The three energy chests a won level leaves: one saved record of slots that the road's level
// chests and the Monster chests share, each mode with its own key, opened flag, message channel and
// gem draw. Opening a chest spends its energy and pays a few gems through the gem reward panel.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct ChestUnit {
    int ChestId = 0;
    // Energy that opens the chest; -1 in a slot that never held one.
    int OpenEnergy = 0;
    bool Enable = false;

    ChestUnit Clone() const { return *this; }
};
CARLOT_JSON_RECORD(ChestUnit, ChestId, OpenEnergy, Enable)

struct Chests {
    std::vector<ChestUnit> Items;
};
CARLOT_JSON_RECORD(Chests, Items)

struct ChestStoreConfig {
    std::string key;             // the record
    std::string clickedKey;      // 1 once a chest of this mode was opened
    std::string claimedChannel;  // told the opened chest's id (key "Claimed")
    // The gem draw: r in [0, 1] picks the bound (below 0.5, 0.75, 0.9, else the last), then the
    // whole part of a draw in [1, bound].
    std::array<float, 4> drawBounds;
    // Whether the draw is made before the first-chest rule replaces it.
    bool drawBeforeFirstRule = false;
};

class ChestStore {
public:
    static constexpr int MaxChestCout = 3;
    static constexpr int FirstChestGems = 5;
    static constexpr int MinOpenEnergy = 15;

    explicit ChestStore(ChestStoreConfig config) : config_(std::move(config)) {}
    virtual ~ChestStore() = default;

    // Reads the record; a first run (or a record that cannot be read) gets three empty slots, saved.
    void Init();
    // The first empty slot gets a chest of that price; with every slot full the chest is lost.
    void AddChest(int openEnergy);
    void RemoveChest(int id);
    std::optional<ChestUnit> GetChestInfo(int id) const;
    bool IsChestEnable(int id) const;
    // List index of the first slot holding a chest, -1 for none.
    int GetFirstEnableChestIndex() const;
    // Pays the gems of one opened chest and returns them.
    int OnClaimChest();
    void SaveChestInfo() const;

    const ::Chests& Chests() const { return chests_; }
    int ChestCount() const { return chestCount_; }
    bool ClickedChest() const;
    bool EnableOpenChest() const;
    const ChestStoreConfig& Config() const { return config_; }

private:
    int DrawGems() const;

    ChestStoreConfig config_;
    ::Chests chests_;
    int chestCount_ = 0;
};
