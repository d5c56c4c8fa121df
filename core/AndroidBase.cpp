/*
 * Forwards each operation to the current phone plug-in as a method name and a list of arguments.
 * Call does the forwarding, Notify puts the arguments of the four notification kinds in order, and
 * Text reads the answers that are strings. No state is kept, and the plug-in is looked up again
 * for each call.
 */
#include "core/AndroidBase.h"

#include <vector>

#include "platform/PhonePlugin.h"

namespace {

PluginValue Call(const char* method, std::vector<PluginValue> args = {}) {
    // The method is found by its text, so case and spelling, as in setVibrator and
    // getDisplayContry, are part of the call and the compiler can't check them.
    return PhonePlugin::Current()->CallStatic(AndroidBase::fullClassName, method, args);
}

// A plug-in answer of another type than the method gives reads as empty text (or false).
std::string Text(const PluginValue& value) {
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

void Notify(const char* method, const std::string& ticker, const std::string& title, const std::string& text,
            int delay, int nid) {
    // A delay of 5 with id 12 leaves as 12, 5. Both are int, so swapping them would still compile.
    // The delay is not converted to another unit.
    Call(method, {ticker, title, text, nid, delay});
}

}  // namespace

void AndroidBase::JumpToMarket() {
    Call("JumpToMarket");
}

void AndroidBase::JumpToMarketByPackageName(const std::string& packageName, bool isGoogle) {
    Call("JumpToMarketByPackageName", {packageName, isGoogle});
}

void AndroidBase::ShowNotificationRepeat(const std::string& ticker, const std::string& title,
                                         const std::string& text, int delay, int nid) {
    Notify("SetRepeatNotification", ticker, title, text, delay, nid);
}

void AndroidBase::ShowNotification(const std::string& ticker, const std::string& title,
                                   const std::string& text, int delayDay, int nid) {
    Notify("SetNotification", ticker, title, text, delayDay, nid);
}

void AndroidBase::ShowSecondNotification(const std::string& ticker, const std::string& title,
                                         const std::string& text, int delaySec, int nid) {
    Notify("SetSecondNotification", ticker, title, text, delaySec, nid);
}

void AndroidBase::ShowHourNotification(const std::string& ticker, const std::string& title,
                                       const std::string& text, int delayHour, int nid) {
    Notify("SetHourNotification", ticker, title, text, delayHour, nid);
}

void AndroidBase::CancelShowingNotify() {
    Call("ClearShowingNotification");
}

void AndroidBase::CancelNotifyById(int id) {
    Call("CancelPendingNotification", {id});
}

bool AndroidBase::IsLaterTo19() {
    PluginValue answer = Call("IsLaterTo19");
    // get_if gives null for an answer of another type, where std::get would throw, so such an
    // answer reads as false.
    const bool* later = std::get_if<bool>(&answer);
    return later && *later;
}

void AndroidBase::CopyText(const std::string& stext) {
    Call("CopyString", {stext});
}

void AndroidBase::SetVibrator(int index) {
    Call("setVibrator", {index});
}

std::string AndroidBase::GetCountryZipCode() {
    return Text(Call("getCountryZipCode"));
}

std::string AndroidBase::GetCountry() {
    return Text(Call("getCountry"));
}

std::string AndroidBase::GetDisplayContry() {
    return Text(Call("getDisplayContry"));
}

std::string AndroidBase::GetISO3Country() {
    return Text(Call("getISO3Country"));
}
