#pragma once
// The normal car model grid "UICollection" with its grid (CarUnlockScrollContent) and cells
// (CarUnlockUnit): 68 models, 4 colours of each level, a shown model bought for 60 gems; and the
// small information pop-up "UIInformation" it opens (also opened by the Monster collection).
#include "park/CarCollectionGrid.h"

CollectionPolicy& NormalCollection();

class CarUnlockUnit : public CollectionCell {
public:
    CarUnlockUnit();
};

class CarUnlockScrollContent : public CollectionGrid {
public:
    CarUnlockScrollContent();
};

class UICollection : public CollectionPanel {
public:
    UICollection();
};

class UIInformation : public UIBase {
public:
    bool EnableColse = false;

    void OnCreate(const std::string& UITag) override;
    void OnFocused() override;
    void OnHide() override;
};
