#pragma once
// A paid ad impression as the ad mediation service reports it.
#include <string>

struct AdImpressionData {
    std::string networkName;       // the ad network that filled the impression
    std::string adUnitIdentifier;  // the ad unit it was shown in
    std::string adFormat;          // "BANNER", "INTER", "REWARDED", "MREC", "APPOPEN"
    double revenue = 0;            // in US dollars
};

// The name the ad mediation service reports itself by.
inline constexpr const char* kAdMediationName = "LocalAdMediation";
