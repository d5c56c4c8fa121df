#pragma once
// Finding the row of a level in the game's ladder tables (add-car, fuel and boost upgrades).
#include <vector>

// The row whose level is the one asked for. A level the table does not reach (a saved level from
// a longer table, say) gives the highest row below it, a level below every row the first row;
// null only for an empty table.
template <class Row, class LevelOf>
const Row* RowForLevel(const std::vector<Row>& rows, int level, LevelOf levelOf) {
    const Row* below = nullptr;
    for (const Row& row : rows) {
        const int lv = levelOf(row);
        if (lv == level) return &row;
        if (lv < level && (!below || lv > levelOf(*below))) below = &row;
    }
    if (below) return below;
    return rows.empty() ? nullptr : &rows.front();
}

// True when a row of exactly that level exists.
template <class Row, class LevelOf>
bool HasRowForLevel(const std::vector<Row>& rows, int level, LevelOf levelOf) {
    for (const Row& row : rows) {
        if (levelOf(row) == level) return true;
    }
    return false;
}
