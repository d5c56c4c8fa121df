#pragma once
// The app-open ad.
class AppOpenManager {
public:
    static AppOpenManager& Instance();
    // PENDING: shows a loaded app-open ad, or starts loading one, when the remote switch allows
    void ShowAdIfReady();
};
