#pragma once
// A paid ad impression as the ad mediation service reports it.
#include <optional>
#include <string>

// The waterfall an impression was filled through, when the service says.
struct AdWaterfallInfo {
    std::string name;
    std::string testName;
};

struct AdImpressionData {
    std::string networkName;       // the ad network that filled the impression
    std::string adUnitIdentifier;  // the ad unit it was shown in
    std::string adFormat;          // "BANNER", "INTER", "REWARDED", "MREC", "APPOPEN"
    double revenue = 0;            // in US dollars
    std::string placement;         // the placement the game named, often empty
    std::string revenuePrecision;  // how exact the revenue is: "exact", "estimated", ...
    std::string dspName;           // the buyer behind the network, often empty
    std::optional<AdWaterfallInfo> waterfall;
};

// The name the ad mediation service reports itself by.
inline constexpr const char* kAdMediationName = "LocalAdMediation";
