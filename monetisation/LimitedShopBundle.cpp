#include "monetisation/LimitedShopBundle.h"

#include "core/GameTime.h"
#include "engine/data/PlayerPrefs.h"

void LimitedShopBundle::ActiveBundle() {
    if (!eng::PlayerPrefs::GetString("Shop_BundleStartTimeString").empty()) return;
    eng::PlayerPrefs::SetString("Shop_BundleStartTimeString", GameTime().GetGameTimeFull());
}
