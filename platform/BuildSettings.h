#pragma once
// The settings a build carries for its services. Built-in defaults, then settings.json in the
// assets folder, then settings.json in the data folder, then the file $CARLOT_SETTINGS_FILE names
// (a local leaderboard server's, say; a later file wins, key by key); secrets
// come from the environment only, never from a file of the repository:
//   {"social_app_id": "..."}                 the social service's application id
//   {"ad_key": "...", "ad_unit_interstitial": "0123456789abcdef", ...}
//                                            the ad service's key and the game's six ad units
//   {"cross_promotion_url": "https://..."}   the list of our other apps the game promotes
//   {"package_id": "com.carlot.game"}        this app's id in the store (its store page)
//   {"privacy_url": "https://..."}           the privacy-policy page the privacy panels open
//   $CARLOT_BUFFERED_ANALYTICS_KEY           the buffered analytics service's key (secret)
//   $CARLOT_AD_KEY                           the ad service's key, over the files' (never logged)
//   {"ranking_server": "127.0.0.1", "ranking_port": "3306", "ranking_database": "carlot_rank",
//    "ranking_user": "carlot_game", "ranking_timeout_seconds": 5}   the leaderboard's server
//   $CARLOT_RANKING_PASSWORD                 the leaderboard account's password (secret)
// A file that cannot be read, or a value of the wrong type or form, keeps the earlier value with one
// log line.
#include <string>

// The ad service's key and the ids of the game's ad units. A unit id is 16 lowercase hex digits;
// the key is letters, digits and underscores. Empty: the build has none, the unit is not used.
struct AdSettings {
    std::string appKey;  // never logged
    std::string interstitial;
    std::string rewarded;
    std::string banner;
    std::string mrecBottom;
    std::string mrecTop;
    std::string appOpen;
};

struct BuildSettings {
    std::string socialAppId;
    std::string bufferedAnalyticsKey;  // a secret: never logged
    AdSettings ads;
    std::string crossPromotionUrl;  // a web address, or empty: nothing is promoted
    std::string packageId = "com.carlot.game";
    std::string rankingServer = "127.0.0.1";
    std::string rankingPort = "3306";
    std::string rankingDatabase = "carlot_rank";
    std::string rankingUser = "carlot_game";
    std::string rankingPassword;  // a secret: never logged
    int rankingTimeoutSeconds = 5;
    std::string privacyUrl = "https://carlot.example.com/privacy.html";

    static BuildSettings Load(const std::string& dataDir);
    // The settings of this launch (the built-in defaults until the launch sets them).
    static const BuildSettings& Current();
    static void SetCurrent(BuildSettings settings);
};
