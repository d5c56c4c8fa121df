#pragma once
// The shop's limited bundle; its clock starts the first time the game runs.
class LimitedShopBundle {
public:
    // Stamps "Shop_BundleStartTimeString" with now when it is still empty.
    static void ActiveBundle();
};
