/*
 * Checks how a list of network interfaces is turned into a reachability answer, and which source
 * that answer comes from. Handmade ifaddrs lists cover the rules without depending on the machine,
 * and one test compares the real list with the machine's own checker. The installed checker and
 * the override are shared by the whole process, so the test that sets them must also undo both.
 */
#include "engine/platform/network_reachability.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <vector>

namespace {

using engine::Reachability;

// One interface entry with an address (null family: none).
struct FakeInterface {
    unsigned flags;
    int family;  // AF_INET, AF_INET6, or 0 for no address
    const char* address;
};

// Links the fakes into a list like the one getifaddrs returns. All three vectors get their full
// size first and never grow, because the entries hold raw pointers into them.
Reachability Classify(const std::vector<FakeInterface>& fakes) {
    std::vector<ifaddrs> list(fakes.size());
    std::vector<sockaddr_in> v4(fakes.size());
    std::vector<sockaddr_in6> v6(fakes.size());
    for (size_t i = 0; i < fakes.size(); ++i) {
        // Zeroing leaves ifa_addr null, which is how an entry with family 0 ends up without an
        // address.
        std::memset(&list[i], 0, sizeof(ifaddrs));
        list[i].ifa_flags = fakes[i].flags;
        list[i].ifa_next = i + 1 < fakes.size() ? &list[i + 1] : nullptr;
        if (fakes[i].family == AF_INET) {
            v4[i] = {};
            v4[i].sin_family = AF_INET;
            inet_pton(AF_INET, fakes[i].address, &v4[i].sin_addr);
            list[i].ifa_addr = reinterpret_cast<sockaddr*>(&v4[i]);
        } else if (fakes[i].family == AF_INET6) {
            v6[i] = {};
            v6[i].sin6_family = AF_INET6;
            inet_pton(AF_INET6, fakes[i].address, &v6[i].sin6_addr);
            list[i].ifa_addr = reinterpret_cast<sockaddr*>(&v6[i]);
        }
    }
    // No interfaces means a null list, so that case also covers a null argument.
    return engine::ReachabilityOfInterfaces(list.empty() ? nullptr : list.data());
}

// Both flags are needed to count as reachable; two of the cases below carry just one of them and
// must fail.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

TEST(NetworkReachability, OnlyARunningNonLoopbackInterfaceWithAnAddressCounts) {
    struct Case {
        const char* what;
        std::vector<FakeInterface> interfaces;
        Reachability expected;
    };
    const Case cases[] = {
        {"no interfaces", {}, Reachability::NotReachable},
        {"loopback only",
         {{kUp | IFF_LOOPBACK, AF_INET, "127.0.0.1"}, {kUp | IFF_LOOPBACK, AF_INET6, "::1"}},
         Reachability::NotReachable},
        {"up without carrier", {{IFF_UP, AF_INET, "192.168.1.5"}}, Reachability::NotReachable},
        {"running but down", {{IFF_RUNNING, AF_INET, "192.168.1.5"}}, Reachability::NotReachable},
        {"no address", {{kUp, 0, nullptr}}, Reachability::NotReachable},
        {"link-local IPv6 only", {{kUp, AF_INET6, "fe80::1"}}, Reachability::NotReachable},
        {"IPv4",
         {{kUp | IFF_LOOPBACK, AF_INET, "127.0.0.1"}, {kUp, AF_INET, "10.0.0.2"}},
         Reachability::ReachableViaLocalAreaNetwork},
        {"global IPv6",
         {{kUp, AF_INET6, "fe80::1"}, {kUp, AF_INET6, "2001:db8::5"}},
         Reachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Classify(c.interfaces), c.expected) << c.what;
    }
}

// Gives a fixed answer and counts how often it is asked, so a test can tell whether the checker
// was consulted at all.
class FixedChecker : public engine::NetworkReachability {
public:
    explicit FixedChecker(Reachability a) : answer(a) {}
    Reachability Check() override {
        ++checks;
        return answer;
    }
    Reachability answer;
    int checks = 0;
};

TEST(NetworkReachability, OverrideWinsOverTheCheckerUntilCleared) {
    FixedChecker carrier(Reachability::ReachableViaCarrierDataNetwork);
    engine::SetNetworkReachability(&carrier);
    EXPECT_EQ(engine::InternetReachability(), Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(engine::IsNetworkReachable());

    engine::SetReachabilityOverride(Reachability::NotReachable);
    EXPECT_FALSE(engine::IsNetworkReachable());
    // The two calls before the override made one check each; the call under the override must
    // leave the count at 2.
    EXPECT_EQ(carrier.checks, 2) << "the override answers without a check";

    // An empty value removes the override, and the answer comes from the installed checker again.
    engine::SetReachabilityOverride(std::nullopt);
    EXPECT_TRUE(engine::IsNetworkReachable());
    // The checker is a local object, so the global pointer must not outlive it.
    engine::SetNetworkReachability(nullptr);
}

TEST(NetworkReachability, MachineCheckAgreesWithItsOwnInterfaceList) {
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    // The list must be classified before it is freed. The answer itself depends on the machine, so
    // the test compares results and names no expected value.
    const Reachability expected = engine::ReachabilityOfInterfaces(list);
    freeifaddrs(list);
    engine::InterfaceReachability machine;
    EXPECT_EQ(machine.Check(), expected);
    // Reaches the default checker only while no other checker or override is installed, which is
    // why the test above clears both.
    EXPECT_EQ(engine::InternetReachability(), expected) << "the default checker";
}

}  // namespace
