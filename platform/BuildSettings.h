#pragma once
// The settings a build carries for its services. Built-in defaults, then settings.json in the
// assets folder, then settings.json in the data folder (a later file wins, key by key); secrets
// come from the environment only, never from a file of the repository:
//   {"social_app_id": "..."}                 the social service's application id
//   $CARLOT_BUFFERED_ANALYTICS_KEY           the buffered analytics service's key (secret)
// A file that cannot be read, or a value of the wrong type, keeps the earlier value with one log line.
#include <string>

struct BuildSettings {
    std::string socialAppId;
    std::string bufferedAnalyticsKey;  // a secret: never logged

    static BuildSettings Load(const std::string& dataDir);
};
