#pragma once
// Starts the analytics and remote-configuration service once per launch: waits for its
// availability, registers the defaults of every remote setting, fetches the remote values and
// activates them, switches analytics on and logs the login. Its two flags tell the game that
// analytics may be sent and that the first fetch has ended.
#include <memory>

#include "engine/core/Component.h"
#include "platform/RemoteConfigService.h"

class AnalyticsManager : public eng::Behaviour {
public:
    AnalyticsManager();

    // On its first frame, once per launch. The availability check continues on the service's
    // thread; the fetch result comes back to the main thread through eng::MainThread. A new game
    // (eng::Singletons::ResetAll) starts with both flags down again.
    void Start() override;

    // The last availability status the service reported.
    DependencyStatus dependencyStatus() const;

    // True once analytics collection is on (written on the service's thread).
    static bool FirebaseInitialized();
    // True once the first fetch has ended, however it ended.
    static bool FirebaseRetchToTheEnd();

    // The registered defaults of every remote setting, in the order they are registered.
    static const ::RemoteDefaults& RegisteredDefaults();

private:
    // The part the service's completions reach; they hold it only while they run.
    struct Core;
    std::shared_ptr<Core> core_;
};
