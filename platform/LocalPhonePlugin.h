#pragma once
// The phone plug-in as a desktop can answer it. Every call is recorded (tests and the log can see
// what the game asked); what a desktop has, it does: the country comes from the desktop's locale
// (through the country table of the assets), a store page is written to the log as its web
// address and handed to Application::OpenURL, copied text is kept, the hour check reads the
// game's clock. Notifications and vibrations are only recorded.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/PhonePlugin.h"

class LocalPhonePlugin : public PhonePlugin {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<PluginValue> args;
    };

    // packageId: this app's own store id, for the no-argument store jump.
    explicit LocalPhonePlugin(std::string packageId = "");

    PluginValue CallStatic(const std::string& className, const std::string& method,
                           const std::vector<PluginValue>& args) override;

    // The most recent calls, oldest first (a long session keeps the last kKeptCalls).
    const std::deque<Call>& calls() const { return calls_; }
    // How many calls of that method were made since the plug-in was made.
    int CountOf(const std::string& method) const;
    static constexpr size_t kKeptCalls = 256;
    const std::string& clipboard() const { return clipboard_; }

    // The store page of a package id, or empty text when the id is not one (letters, digits, "_"
    // and dots between names): ids come from downloaded lists too and must not shape the address.
    static std::string StorePageOf(const std::string& packageId, bool isGoogle);

private:
    PluginValue Answer(const std::string& method, const std::vector<PluginValue>& args);

    std::string packageId_;
    std::deque<Call> calls_;
    std::map<std::string, int> counts_;
    std::string clipboard_;
};
