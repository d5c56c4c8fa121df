#pragma once
// The Monster market's skip pop-up for a truck build: the shared skip panel on the Monster market;
// too few gems close it with the Monster market for the gem shop. No guide hints.
#include "park/UISkipDeveloping.h"

class UIMonsterSkipDeveloping : public SkipDevelopingPanel {
public:
    UIMonsterSkipDeveloping();
};
