#pragma once
// The lucky-upgrade offer of the Pass park copy: the shared offer with the copy's best level,
// shown in the normal "UILuckyUpgrade" panel in place of the Pass home screen. A scene component
// that no scene places.
#include "park/LuckyUpgradeMgr.h"

class PMLuckyUpgradeMgr : public SceneLuckyUpgrade<PMLuckyUpgradeMgr> {
public:
    int CurrentMaxLv() const override;

    // Becomes the scene's offer with nothing offered yet.
    void Awake() override;

protected:
    void ShowOfferPanel() override;
};
