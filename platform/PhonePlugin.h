#pragma once
// The phone plug-in: static methods of a class on the device, called by name with boxed
// arguments (store pages, local notifications, clipboard, vibration, country codes). The game's
// bridge (AndroidBase) makes one call per operation; a local stand-in answers on a desktop and
// tests install a recording fake.
#include <memory>
#include <string>
#include <variant>
#include <vector>

// An argument or answer of a plug-in method; monostate for a method that answers nothing.
using PluginValue = std::variant<std::monostate, bool, int, std::string>;

class PhonePlugin {
public:
    virtual ~PhonePlugin() = default;
    // Main thread. A method the plug-in does not have answers monostate.
    virtual PluginValue CallStatic(const std::string& className, const std::string& method,
                                   const std::vector<PluginValue>& args) = 0;

    // The plug-in the game talks to; a local one unless another was installed.
    static std::shared_ptr<PhonePlugin> Current();
    static void Install(std::shared_ptr<PhonePlugin> plugin);
};
