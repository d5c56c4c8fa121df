#pragma once
// The phone plug-in's calls the game makes, answered on the desktop.
#include <string>

class AndroidBase {
public:
    // PENDING: the device's ISO 3166 three-letter country code from the phone plug-in bridge
    static std::string GetISO3Country() { return ""; }
};
