#pragma once
// The bridge to the phone plug-in: each operation is one static call of the plug-in class's
// method of that name, with its arguments in the plug-in's order.
#include <string>
#include <vector>

class AndroidBase {
public:
    static inline const std::string fullClassName = "com.game.kelvo.androidbase.AndroidBase";

    static void JumpToMarket();
    static void JumpToMarketByPackageName(const std::string& packageName, bool isGoogle);
    // The notification calls take the delay before the id; the plug-in wants the id first.
    static void ShowNotificationRepeat(const std::string& ticker, const std::string& title, const std::string& text,
                                       int delay, int nid);
    static void ShowNotification(const std::string& ticker, const std::string& title, const std::string& text,
                                 int delayDay, int nid);
    static void ShowSecondNotification(const std::string& ticker, const std::string& title, const std::string& text,
                                       int delaySec, int nid);
    static void ShowHourNotification(const std::string& ticker, const std::string& title, const std::string& text,
                                     int delayHour, int nid);
    static void CancelShowingNotify();
    static void CancelNotifyById(int id);
    static bool IsLaterTo19();
    static void CopyText(const std::string& stext);
    static void SetVibrator(int index);
    static std::string GetCountryZipCode();
    static std::string GetCountry();
    static std::string GetDisplayContry();
    // The device's ISO 3166 three-letter country code.
    static std::string GetISO3Country();
};
