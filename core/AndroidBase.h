#pragma once
// The phone plug-in's calls the game makes, answered on the desktop.
#include <string>
#include <vector>

class AndroidBase {
public:
    // PENDING: the device's ISO 3166 three-letter country code from the phone plug-in bridge
    static std::string GetISO3Country() { return ""; }
    // PENDING: the store page through the phone plug-in bridge; until it is there the calls are
    // only recorded.
    static void JumpToMarketByPackageName(const std::string& packageName, bool isGoogle) {
        StoreCalls().push_back(packageName + (isGoogle ? "|google" : "|other"));
    }
    static std::vector<std::string>& StoreCalls() {
        static std::vector<std::string> calls;
        return calls;
    }
};
