/*
 * Answers the game's phone plug-in calls by method name. CallStatic records and counts a call
 * before Answer walks its chain of name checks, so even an unknown method leaves a trace; the
 * class name is recorded but plays no part in the choice. Country names come from a table searched
 * by region code, and a store id has to pass IsPackageId before an address is built and opened.
 * Calls with nothing to tell return a default PluginValue.
 */
#include "platform/LocalPhonePlugin.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "platform/SystemInfo.h"

namespace {

// Null stands both for a missing argument and for one that is not text. The pointer leads into
// args, so it is good only while args lives.
const std::string* TextArg(const std::vector<PluginValue>& args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// The row of the country table for a two-letter code: {three-letter code, English name}.
std::pair<std::string, std::string> CountryOf(const std::string& alpha2) {
    auto text = eng::Resources::LoadText("Data/Country");
    if (!text) return {};
    auto table = eng::ParseJson(*text, "Data/Country");
    if (!table || !table->is_object() || !table->contains("Infos") || !(*table)["Infos"].is_array())
        return {};
    for (const eng::Json& row : (*table)["Infos"]) {
        // Codes are compared exactly, case included, and the first matching row wins; a code
        // without a row ends in two empty texts.
        if (!row.is_object() || row.value("cID_2", "") != alpha2) continue;
        return {row.value("cID_3", ""), row.value("cName", "")};
    }
    return {};
}

// Passes com.example.game and also a single name such as game, but refuses com..game, a leading or
// trailing dot, and a-b.
bool IsPackageId(const std::string& id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
    char last = 0;
    for (char c : id) {
        if (c == '.' && last == '.') return false;
        if (c != '.' && c != '_' && !std::isalnum(static_cast<unsigned char>(c))) return false;
        last = c;
    }
    return true;
}

}  // namespace

LocalPhonePlugin::LocalPhonePlugin(std::string packageId) : packageId_(std::move(packageId)) {}

PluginValue LocalPhonePlugin::CallStatic(const std::string& className, const std::string& method,
                                         const std::vector<PluginValue>& args) {
    calls_.push_back({className, method, args});
    if (calls_.size() > kKeptCalls) calls_.pop_front();
    // Counts go by method name across classes and are not trimmed with calls_: after 300 calls of
    // one method 256 are kept, yet CountOf gives 300.
    ++counts_[method];
    return Answer(method, args);
}

int LocalPhonePlugin::CountOf(const std::string& method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

std::string LocalPhonePlugin::StorePageOf(const std::string& packageId, bool isGoogle) {
    if (!IsPackageId(packageId)) return {};
    return (isGoogle ? "https://play.google.com/store/apps/details?id=" : "market://details?id=") + packageId;
}

PluginValue LocalPhonePlugin::Answer(const std::string& method, const std::vector<PluginValue>& args) {
    if (method == "getCountry") return SystemInfo::RegionCode();
    if (method == "getISO3Country") return CountryOf(SystemInfo::RegionCode()).first;
    if (method == "getDisplayContry") return CountryOf(SystemInfo::RegionCode()).second;
    // A desktop has no telephone network to tell its calling code.
    if (method == "getCountryZipCode") return std::string();
    // The hour 19 itself counts: 18:59 gives false, 19:00 gives true.
    if (method == "IsLaterTo19") return eng::Clock::Now().hour >= 19;
    if (method == "CopyString") {
        if (const std::string* text = TextArg(args, 0)) clipboard_ = *text;
        return {};
    }
    if (method == "JumpToMarket" || method == "JumpToMarketByPackageName") {
        // A missing or non-text id becomes empty text, which StorePageOf refuses, so nothing is
        // opened. The store flag is the second argument and counts as true when absent or not a
        // bool.
        const std::string* id = method == "JumpToMarket" ? &packageId_ : TextArg(args, 0);
        const bool* google = args.size() > 1 ? std::get_if<bool>(&args[1]) : nullptr;
        std::string page = StorePageOf(id ? *id : "", google ? *google : true);
        if (page.empty()) {
            eng::Log::Warning("phone plug-in: no store page for a package id that is not one");
            return {};
        }
        eng::Log::Info("phone plug-in: store page " + page);
        eng::Application::OpenURL(page);
        return {};
    }
    // These names return quietly; a name neither listed here nor handled above gets the warning
    // below.
    static const char* const kRecordedOnly[] = {"SetRepeatNotification",
                                                "SetNotification",
                                                "SetSecondNotification",
                                                "SetHourNotification",
                                                "ClearShowingNotification",
                                                "CancelPendingNotification",
                                                "setVibrator"};
    for (const char* name : kRecordedOnly)
        if (method == name) return {};
    eng::Log::Warning("phone plug-in: it has no method " + method);
    return {};
}
