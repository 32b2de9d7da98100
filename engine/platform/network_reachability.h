// NetworkReachability: whether the device can currently reach some network. One process-wide
// current checker answers (the machine's own network interfaces unless another is installed);
// an override pins the answer for tests and offline runs. The answer says nothing about a
// server being up, only that a network is there. Main thread only.
#pragma once

#include <optional>

struct ifaddrs;

namespace engine {

enum class Reachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// A backend's check. Check may make a system call: call it every few seconds, not every frame.
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual Reachability Check() = 0;
};

// Desktop backend: reachable when a non-loopback interface is up and running and has an IPv4
// address or an IPv6 address that is not link-local. It cannot tell a carrier from a LAN and
// reports ReachableViaLocalAreaNetwork.
class InterfaceReachability : public NetworkReachability {
public:
    Reachability Check() override;
};

// The same rule over an interface list (as returned by getifaddrs; null is an empty list).
Reachability ReachabilityOfInterfaces(const ifaddrs* first);

// The answer of the override when set, else of the current checker.
Reachability InternetReachability();
inline bool IsNetworkReachable() {
    return InternetReachability() != Reachability::NotReachable;
}

// Not owned; null restores the interface check. Clear it before the checker is destroyed.
void SetNetworkReachability(NetworkReachability* checker);
// An empty override gives the answer back to the checker.
void SetReachabilityOverride(std::optional<Reachability> answer);

}  // namespace engine
