#include "monetisation/AdsShowManager.h"

AdsShowManager* AdsShowManager::adsMgr = nullptr;

void AdsShowManager::ShowInterstitial() {}

void AdsShowManager::ShowPopAdWithLoad() {}
