// A host and a client in network namespaces of the test's own, joined by a link that loses a tenth of its packets in
// each direction: guaranteed messages still arrive whole and in order. It needs root, and skips itself without.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session_process.h"
#include "support/environment.h"

namespace {

constexpr const char* HOST_ADDRESS = "10.77.0.1";
constexpr int MESSAGES = 2000;

// Two namespaces and a veth pair between them, with nftables dropping one packet in ten that arrives on either end.
class LossyLink {
public:
    LossyLink() {
        const std::string id = std::to_string(getpid() % 100000);
        hostSide = "vg-lossy-h" + id;
        clientSide = "vg-lossy-c" + id;
        m_hostLink = "vgh" + id;
        m_clientLink = "vgc" + id;
    }
    ~LossyLink() {
        for (const std::string& name : {hostSide, clientSide}) Run("ip netns del " + name);
    }

    bool Make() {
        return Run("ip netns add " + hostSide) && Run("ip netns add " + clientSide) &&
               Run("ip link add " + m_hostLink + " type veth peer name " + m_clientLink) &&
               End(hostSide, m_hostLink, HOST_ADDRESS) && End(clientSide, m_clientLink, "10.77.0.2");
    }

    // Packets dropped so far on the host's end.
    long Dropped() const {
        const std::string command = "ip netns exec " + hostSide + " nft list chain inet lossy input";
        FILE* listing = popen(command.c_str(), "r");
        if (!listing) return -1;
        long dropped = -1;
        char line[512];
        while (fgets(line, sizeof line, listing)) {
            if (const char* packets = strstr(line, "packets ")) dropped = std::atol(packets + 8);
        }
        pclose(listing);
        return dropped;
    }

    std::string hostSide, clientSide;

private:
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

    static bool End(const std::string& space, const std::string& link, const char* address) {
        const std::string in = "ip netns exec " + space + " ";
        return Run("ip link set " + link + " netns " + space) &&
               Run(in + "ip addr add " + std::string(address) + "/30 dev " + link) &&
               Run(in + "ip link set " + link + " up") && Run(in + "ip link set lo up") &&
               Run(in + "nft add table inet lossy") &&
               Run(in + "nft add chain inet lossy input '{ type filter hook input priority 0; }'") &&
               Run(in + "nft add rule inet lossy input iifname " + link + " numgen random mod 10 0 counter drop");
    }

    std::string m_hostLink, m_clientLink;
};

TEST(LossyLink, TwoThousandGuaranteedMessagesEachWayArriveWholeAndInOrder) {
    if (geteuid() != 0) GTEST_SKIP() << "network namespaces need root";
    LossyLink link;
    if (!link.Make()) GTEST_SKIP() << "no network namespaces with nftables here";
    ScopedLua lua;

    SessionProcess host(link.hostSide);
    ASSERT_EQ(host.Ask("host -"), "ok 1");
    SessionProcess ann(link.clientSide);
    ASSERT_EQ(ann.Ask(std::string("join Ann - ") + HOST_ADDRESS), "ok 2");
    const std::string both = "1 Host,2 Ann";
    ASSERT_EQ(host.Ask("waitslots " + both), both);
    ASSERT_EQ(ann.Ask("waitslots " + both), both);

    const std::string count = std::to_string(MESSAGES);
    ASSERT_EQ(ann.Ask("sendseq Host " + count), "ok");
    ASSERT_EQ(host.Ask("sendseq Ann " + count), "ok");
    EXPECT_EQ(host.Ask("fetchseq Ann " + count, 120000), "ok");
    EXPECT_EQ(ann.Ask("fetchseq Host " + count, 120000), "ok");
    EXPECT_GT(link.Dropped(), 0) << "the link lost nothing";
}

}  // namespace
