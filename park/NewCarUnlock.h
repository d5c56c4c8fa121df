#pragma once
// Opens the new-car pop-up when a car id is owned for the first time: the panel is shown and then
// told the car on its channel. After a merge the pop-up waits 0.1 s (real time) behind the input
// mask, so the merge effect is seen first.
#include <string>

class NewCarUnlock {
public:
    static NewCarUnlock& Instance();

    // Set by the slot machine's first roll; nothing reads it.
    bool MustShowRate = false;

    void ShowNewCarUnlock(const std::string& cid, int clv, bool isFromMerge);
    // Shows "UINewCarUnlock", then sends "NewCarUnlock" {"CarInfo": [cid, clv, isFromMerge]} as a
    // std::vector<std::any> of std::string, int and bool.
    void ShowNewCarUnlockTip(const std::string& cid, int clv, bool isFromMerge);
    // The Monster form: "UIMonsterNewCarUnlock" and "MonsterNewCarUnlock", never from a merge.
    void ShowMonsterNewCarUnlock(const std::string& cid, int clv);
};
