#pragma once
// Stand-in for the auto-merge buy panel: only the saved flag of its first free claim, which the
// auto-merge budget reads.
#include "engine/data/PlayerPrefs.h"

// PENDING: the auto-merge buy panel itself (time left, free claim, video and gem offers)
class UIBuyAutoMerge {
public:
    // 1 once the first free claim was taken in the buy panel (saved "FreeAutoMergeClicked").
    static int FreeAutoMergeClicked() { return eng::PlayerPrefs::GetInt("FreeAutoMergeClicked", 0); }
    static void SetFreeAutoMergeClicked(int value) {
        eng::PlayerPrefs::SetInt("FreeAutoMergeClicked", value);
    }
};
