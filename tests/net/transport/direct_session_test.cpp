// Real sessions over the direct provider on loopback, each in a process of its own with its own socket.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "session_process.h"
#include "support/environment.h"

namespace {

constexpr const char* LOOPBACK = "127.0.0.1";

class DirectSessions : public testing::Test {
protected:
    DirectSessions() { EnterOwnNetwork(); }

    static std::string Join(SessionProcess& client, const char* name, const char* password = "-") {
        return client.Ask(std::string("join ") + name + " " + password + " " + LOOPBACK);
    }

    ScopedLua lua;
};

TEST_F(DirectSessions, SixPlayersMeetAndTheSeventhIsTurnedAway) {
    SessionProcess host;
    ASSERT_EQ(host.Ask("host -"), "ok 1");
    const char* names[] = {"Ann", "Bob", "Cid", "Dan", "Eve"};
    std::vector<std::unique_ptr<SessionProcess>> clients;
    for (int index = 0; index < 5; ++index) {
        clients.push_back(std::make_unique<SessionProcess>());
        ASSERT_EQ(Join(*clients.back(), names[index]), "ok " + std::to_string(index + 2)) << names[index];
    }
    const std::string everyone = "1 Host,2 Ann,3 Bob,4 Cid,5 Dan,6 Eve";
    EXPECT_EQ(host.Ask("waitslots " + everyone), everyone);
    for (auto& client : clients) EXPECT_EQ(client->Ask("waitslots " + everyone), everyone);

    SessionProcess seventh;
    EXPECT_EQ(Join(seventh, "Fay"), "error 6") << "the room is full";
    EXPECT_EQ(host.Ask("slots"), everyone);

    // From one client to another, through the host, in the order sent.
    SessionProcess& ann = *clients[0];
    SessionProcess& eve = *clients[4];
    ASSERT_EQ(ann.Ask("sendseq Eve 200"), "ok");
    EXPECT_EQ(eve.Ask("fetchseq Ann 200"), "ok");
}

TEST_F(DirectSessions, AKilledClientsSlotEmptiesEverywhereAndItsIdIsUsedAgain) {
    SessionProcess host;
    ASSERT_EQ(host.Ask("host -"), "ok 1");
    SessionProcess ann, bob, cid;
    ASSERT_EQ(Join(ann, "Ann"), "ok 2");
    ASSERT_EQ(Join(bob, "Bob"), "ok 3");
    ASSERT_EQ(Join(cid, "Cid"), "ok 4");
    const std::string all = "1 Host,2 Ann,3 Bob,4 Cid";
    for (SessionProcess* session : {&host, &ann, &bob, &cid}) ASSERT_EQ(session->Ask("waitslots " + all), all);

    // The last message that Bob sent to Ann matters, and must reach the host when she is gone.
    ASSERT_EQ(bob.Ask("send Ann I keep"), "ok");
    ASSERT_EQ(ann.Ask("fetch 1"), "Bob:keep");
    ann.Kill();

    const std::string left = "1 Host,3 Bob,4 Cid";
    for (SessionProcess* session : {&host, &bob, &cid}) EXPECT_EQ(session->Ask("waitslots " + left), left);
    EXPECT_EQ(host.Ask("fetch 1"), "Bob:keep");

    SessionProcess dan;
    EXPECT_EQ(Join(dan, "Dan"), "ok 2");
    const std::string again = "1 Host,2 Dan,3 Bob,4 Cid";
    for (SessionProcess* session : {&host, &bob, &cid, &dan}) EXPECT_EQ(session->Ask("waitslots " + again), again);

    ASSERT_EQ(host.Ask("close"), "ok");
    for (SessionProcess* session : {&bob, &cid, &dan}) EXPECT_EQ(session->Ask("waitclosed"), "closed");
}

TEST_F(DirectSessions, AWrongPasswordIsRefusedAndTheRightOneAdmitted) {
    SessionProcess host;
    ASSERT_EQ(host.Ask("host sesame"), "ok 1");

    SessionProcess ann;
    EXPECT_EQ(Join(ann, "Ann", "open-up"), "error 4");
    EXPECT_EQ(ann.Ask("open"), "closed");
    EXPECT_EQ(Join(ann, "Ann", "-"), "error 4") << "no password is a wrong one too";

    SessionProcess bob;
    EXPECT_EQ(Join(bob, "Bob", "sesame"), "ok 2");
    EXPECT_EQ(host.Ask("waitslots 1 Host,2 Bob"), "1 Host,2 Bob");
}

TEST_F(DirectSessions, AHostThatTakesNobodyMoreTurnsAJoiningPlayerAway) {
    SessionProcess host;
    ASSERT_EQ(host.Ask("host -"), "ok 1");
    ASSERT_EQ(host.Ask("closejoin"), "ok");
    SessionProcess ann;
    EXPECT_EQ(Join(ann, "Ann"), "error 3");
    EXPECT_EQ(host.Ask("slots"), "1 Host");
}

TEST_F(DirectSessions, AJoinWhereNobodyListensFails) {
    // ENet's own time-out ends the attempt, which the join reports as no connection.
    SessionProcess ann;
    EXPECT_EQ(Join(ann, "Ann"), "error 3");
    EXPECT_EQ(ann.Ask("open"), "closed");
}

}  // namespace
