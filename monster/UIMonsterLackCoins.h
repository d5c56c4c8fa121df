#pragma once
// The Monster lack-of-coins pop-ups: the shared panels whose play button asks the Monster home
// panel to start a Monster level ("GoToMonsterPlay" {"Play"}; nothing happens while that panel
// is hidden). UIMonsterLackOfMoney is the staged variant no screen opens.
#include "park/UILackCoins.h"

namespace MonsterPlayRequest {
void Send();
}

class UIMonsterLackCoins : public UILackCoins {
public:
    UIMonsterLackCoins() : UILackCoins(&MonsterPlayRequest::Send) {}
};

class UIMonsterLackOfMoney : public UILackOfMoney {
public:
    UIMonsterLackOfMoney() : UILackOfMoney(&MonsterPlayRequest::Send) {}
};
