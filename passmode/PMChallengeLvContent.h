#pragma once
// The Pass home screen's list of challenge levels: the main mode's level list over the Pass
// challenge counter, the Pass best stars and gifts; a tap that starts a level says "PMChallengePlay".
// With no challenge table the list stays empty.
#include "road/ChallengeLvContent.h"

class PMChallengeLvItem : public ChallengeLvItem {
protected:
    LevelListMode Mode() const override;
};

class PMChallengeLvContent : public ChallengeLvContent {
public:
    PMChallengeLvContent() { LvItemPrefab = "UIPrefab/PassModeUI/PMChallengeLvItem"; }

protected:
    int CurrentLv() const override;
    bool HasLevels() const override;
};
