/*
 * Answers whether a network is there by walking the machine's interface list, unless an override
 * or an installed checker takes precedence. InternetReachability picks the source on each call and
 * caches nothing, so a changed override or checker counts from the next call.
 */
#include "engine/platform/network_reachability.h"

#include "engine/core/log.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {
namespace {

struct ReachabilityState {
    InterfaceReachability interfaces;
    NetworkReachability* checker = nullptr;
    std::optional<Reachability> override;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

// Entries without an address and families other than IPv4 and IPv6 do not count.
bool HasRoutableAddress(const sockaddr* address) {
    if (address == nullptr) {
        return false;
    }
    if (address->sa_family == AF_INET) {
        return true;
    }
    if (address->sa_family == AF_INET6) {
        // fe80::/10 exists on every interface that is up, with or without a network.
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const unsigned char* b = v6->sin6_addr.s6_addr;
        // The mask keeps the top two bits of the second byte, so fe80 to febf are rejected while
        // fec0 passes (0xc0 is not 0x80).
        return !(b[0] == 0xfe && (b[1] & 0xc0) == 0x80);
    }
    return false;
}

}  // namespace

Reachability ReachabilityOfInterfaces(const ifaddrs* first) {
    for (const ifaddrs* i = first; i != nullptr; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // getifaddrs lists an interface once per address, so an entry skipped here or below does
        // not rule out a later one for the same interface.
        if ((flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 || (flags & IFF_RUNNING) == 0) {
            continue;
        }
        if (HasRoutableAddress(i->ifa_addr)) {
            return Reachability::ReachableViaLocalAreaNetwork;
        }
    }
    return Reachability::NotReachable;
}

Reachability InterfaceReachability::Check() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        EngineLogWarning(std::string("NetworkReachability: getifaddrs failed (") +
                         std::strerror(errno) + "); reporting NotReachable");
        return Reachability::NotReachable;
    }
    const Reachability answer = ReachabilityOfInterfaces(list);
    // The list belongs to the caller of getifaddrs; the answer is a plain value, so it outlives
    // the list.
    freeifaddrs(list);
    return answer;
}

Reachability InternetReachability() {
    ReachabilityState& s = State();
    if (s.override) {
        return *s.override;
    }
    return s.checker != nullptr ? s.checker->Check() : s.interfaces.Check();
}

void SetNetworkReachability(NetworkReachability* checker) {
    State().checker = checker;
}

void SetReachabilityOverride(std::optional<Reachability> answer) {
    State().override = answer;
}

}  // namespace engine
