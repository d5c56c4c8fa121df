#pragma once
// Whether the device can reach the internet, as the game asks it after every frame. The local
// stand-in is reachable unless the launch says offline (--offline); tests switch it.
#include <atomic>
#include <memory>

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class ReachabilityService {
public:
    virtual ~ReachabilityService() = default;
    // Any thread.
    virtual NetworkReachability internetReachability() const = 0;

    static std::shared_ptr<ReachabilityService> Current();
    static void Install(std::shared_ptr<ReachabilityService> service);
    // Shorthand for the game's question: any reachability at all.
    static bool Reachable() { return Current()->internetReachability() != NetworkReachability::NotReachable; }
};

// A desktop is on its local network unless told otherwise.
class LocalReachabilityService : public ReachabilityService {
public:
    NetworkReachability internetReachability() const override { return reach_.load(); }
    void SetReachability(NetworkReachability reach) { reach_.store(reach); }

private:
    std::atomic<NetworkReachability> reach_{NetworkReachability::ReachableViaLocalAreaNetwork};
};
