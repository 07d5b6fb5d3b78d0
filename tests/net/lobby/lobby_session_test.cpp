// Players meeting through a real lobby: a chat server and a relay on the test's own loopback, and each player a
// session object in a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <agent.h>
#include <glib.h>
#include <strophe.h>

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/tunnel.h"
#include "net/lobby/xmpp_handler.h"
#include "net/transport/dp_wrapper.h"
#include "net/transport/session_list.h"
#include "net/transport/session_process.h"
#include "support/environment.h"
#include "support/game/tunnel_frames.h"
#include "support/lobby_servers.h"

namespace {

class LobbySessions : public testing::Test {
protected:
    void SetUp() override {
        if (!EnterOwnNetwork()) GTEST_SKIP() << "no network namespace of the test's own";
        // As the program does: a server that has gone is an error to handle in the lobby's clients of this process.
        std::signal(SIGPIPE, SIG_IGN);
        LobbyServers::DefineSessionScripts();
    }

    // A player in the lobby, ready to host or to look for rooms.
    static void EnterLobby(SessionProcess& player) { ASSERT_EQ(player.Ask("lobby"), "ready"); }

    // Finds the room "Game" and joins it; the answer of the join.
    static std::string FindAndJoin(SessionProcess& player, const char* name, const char* password) {
        const std::string found = player.Ask("lobbyfind Game");
        if (found.rfind("found ", 0) != 0) return found;
        return player.Ask(std::string("lobbyjoin ") + name + " " + password + " " + found.substr(6));
    }

    // The host's room "Game", without a password; a player who joins it as Ann.
    static void HostsOpenRoom(SessionProcess& host) {
        EnterLobby(host);
        ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    }
    static void JoinsOpenRoom(SessionProcess& client) {
        EnterLobby(client);
        ASSERT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
    }

    ScopedLua lua;
};

TEST_F(LobbySessions, AHostedRoomIsListedJoinedWithItsPasswordAndCarriesTheGame) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost sesame"), "ok 1");

    SessionProcess client;
    EnterLobby(client);
    EXPECT_EQ(FindAndJoin(client, "Ann", "wrong"), "error 4") << "a wrong password is refused";
    EnterLobby(client);
    ASSERT_EQ(FindAndJoin(client, "Ann", "sesame"), "ok 2");

    const std::string both = "1 Host,2 Ann";
    EXPECT_EQ(host.Ask("waitslots " + both), both);
    EXPECT_EQ(client.Ask("waitslots " + both), both);
    // Both ways through the tunnel, in the order sent.
    ASSERT_EQ(client.Ask("sendseq Host 300"), "ok");
    EXPECT_EQ(host.Ask("fetchseq Ann 300"), "ok");
    ASSERT_EQ(host.Ask("sendseq Ann 300"), "ok");
    EXPECT_EQ(client.Ask("fetchseq Host 300"), "ok");

    ASSERT_EQ(host.Ask("close"), "ok");
    EXPECT_EQ(client.Ask("waitclosed"), "closed");
}

TEST_F(LobbySessions, TheRelayCarriesTheGameWhereNoDirectPathExists) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    if (!LobbyServers::BlockDirectPaths()) GTEST_SKIP() << "no nftables here";
    SessionProcess host;
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
    ASSERT_EQ(client.Ask("sendseq Host 100"), "ok");
    EXPECT_EQ(host.Ask("fetchseq Ann 100"), "ok");
    ASSERT_EQ(host.Ask("sendseq Ann 100"), "ok");
    EXPECT_EQ(client.Ask("fetchseq Host 100"), "ok");
}

TEST_F(LobbySessions, WithoutEncryptionAPasswordIsNeverSentButAnOpenRoomWorks) {
    LobbyServers servers({.encrypted = false});
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    EXPECT_EQ(host.Ask("lobbyhost sesame"), "fail");
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    EnterLobby(client);
    const std::string found = client.Ask("lobbyfind Game");
    ASSERT_EQ(found.rfind("found ", 0), 0u) << found;
    EXPECT_EQ(client.Ask("lobbyjoin Ann sesame " + found.substr(6)), "error 3") << "no password in the clear";
    EnterLobby(client);
    EXPECT_EQ(FindAndJoin(client, "Ann", "-"), "ok 2");
}

// The server compares the names of its services without regard to case, and so must the lobby: its host knows the
// occupants of its room, and takes their tunnels, by the addresses that the server writes.
TEST_F(LobbySessions, AConferenceServiceTypedWithCapitalsCarriesTheGame) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    TQWritePrivateProfileString("Multiplayer", "Lobby Conference", "Conference.LOBBY.test");
    SessionProcess host;
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
    EXPECT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");
}

TEST_F(LobbySessions, ARoomThatCannotBeConfiguredIsNoSession) {
    LobbyServers servers({.roomsForAdminsOnly = true});
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    EXPECT_EQ(host.Ask("lobbyhost sesame"), "fail");
    EXPECT_EQ(host.Ask("slots"), "");
}

// Another user of the lobby, in the test's own process: it signs on as any player can, holds back every request that
// reaches it until the test answers, and sends whatever stanza the test gives it (the server puts its own address on
// each).
class Bystander {
public:
    struct Request {
        std::string id;
        std::string from;
    };

    explicit Bystander(const std::string& authority, const std::string& password = {}) {
        m_thread.Start();
        buzz::XmppClientSettings settings;
        settings.user = "anonymous";
        settings.host = LobbyServers::DOMAIN;
        settings.server = "127.0.0.1";
        settings.resource = "dpwrapper";
        settings.password = password;
        settings.certificate_authority = authority;
        m_thread.Post([this] {
            m_thread.pump().SignalStateChange = [this](buzz::XmppEngine::State state) {
                if (state == buzz::XmppEngine::STATE_OPEN) {
                    m_thread.pump().AddTask(std::make_unique<Catcher>(m_thread.pump(), *this));
                }
            };
        });
        m_thread.Login(settings);
    }
    ~Bystander() {
        m_thread.Post([this] {
            if (m_tunnels) m_tunnels->CloseAll();
            m_tunnels.reset();
        });
        m_thread.Stop();
    }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

    // Waits until the sign-in has ended one way or the other: "open", or why it failed.
    std::string SignIn() {
        std::string outcome;
        Until(
            [&] {
                return OnThread([&] {
                    const buzz::XmppEngine::State state = m_thread.pump().GetState();
                    if (state == buzz::XmppEngine::STATE_OPEN) outcome = "open";
                    if (state == buzz::XmppEngine::STATE_CLOSED) outcome = m_thread.pump().LoginFailure();
                    return !outcome.empty() || state == buzz::XmppEngine::STATE_CLOSED;
                });
            },
            15000);
        return outcome;
    }
    std::string Address() {
        return OnThread([this] { return m_thread.pump().OwnJid().Str(); });
    }
    // The oldest request that has reached it and is not yet taken.
    std::optional<Request> TakeRequest() {
        const std::lock_guard guard(m_lock);
        if (m_requests.empty()) return std::nullopt;
        Request request = m_requests.front();
        m_requests.pop_front();
        return request;
    }
    void Send(const std::string& text) {
        OnThread([&] {
            const buzz::Stanza stanza = buzz::Stanza::Parse(m_thread.pump().Context(), text);
            return stanza && m_thread.pump().SendStanza(stanza.get()) == 0;
        });
    }
    // Sends a request of that type and payload to `to`, and waits for the reply from there: its text, or empty.
    std::string Ask(const std::string& to, const char* type, const std::string& payload) {
        std::promise<std::string> reply;
        OnThread([&] {
            buzz::XmppPump& pump = m_thread.pump();
            const std::string id = pump.NextId();
            const buzz::Stanza stanza =
                buzz::Stanza::Parse(pump.Context(), "<iq type='" + std::string(type) + "' id='" + id + "' to='" + to +
                                                        "'>" + payload + "</iq>");
            pump.ExpectReply(id, buzz::Jid(to), 5000, [&reply](buzz::XmlElement* answer) {
                reply.set_value(answer ? buzz::Stanza(xmpp_stanza_copy(answer)).Text() : std::string());
            });
            return pump.SendStanza(stanza.get()) == 0;
        });
        return reply.get_future().get();
    }

    // Offers `host` a tunnel: true once it has ended, false when it opened or nothing came of it in time.
    bool OfferIsRefused(const std::string& host) {
        Offer(host);
        Until([this] { return m_closed || m_opened; }, 15000);
        return m_closed && !m_opened;
    }
    // Offers `host` a tunnel and sends nothing through it: how many milliseconds it stayed open, or -1 when it did not
    // open, or did not end within `milliseconds`.
    int OpenTunnelLasts(const std::string& host, int milliseconds) {
        Offer(host);
        if (!Until([this] { return m_opened || m_closed; }, 15000) || !m_opened) return -1;
        const auto opened = std::chrono::steady_clock::now();
        if (!Until([this] { return m_closed.load(); }, milliseconds)) return -1;
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - opened).count());
    }

    // Whether a tunnel offered to `host` opens.
    bool TunnelOpens(const std::string& host) {
        Offer(host);
        return Until([this] { return m_opened || m_closed; }, 15000) && m_opened && !m_closed;
    }
    // Writes to the open tunnel.
    void Write(const Bytes& bytes) {
        OnThread([&] {
            size_t written = 0;
            return m_stream && m_stream->WriteAll(bytes.data(), bytes.size(), &written) == talk_base::SR_SUCCESS;
        });
    }
    // When control packets of that type came through the tunnel, from the first one on, at most `count` of them
    // awaited for that long.
    std::vector<std::chrono::steady_clock::time_point> ControlTimes(uint16_t type, size_t count, int milliseconds) {
        Until(
            [&] {
                const std::lock_guard guard(m_lock);
                return m_controlTimes[type].size() >= count;
            },
            milliseconds);
        const std::lock_guard guard(m_lock);
        return m_controlTimes[type];
    }
    // Whether the tunnel has ended, waiting at most that long for it.
    bool TunnelEnds(int milliseconds) {
        return Until([this] { return m_closed.load(); }, milliseconds);
    }

private:
    // Takes every request but the tunnels', so that the pump leaves them unanswered.
    class Catcher : public buzz::XmppTask {
    public:
        Catcher(buzz::XmppPump& pump, Bystander& owner) : XmppTask(pump), m_owner(owner) {}
        bool HandleStanza(buzz::XmlElement* stanza) override {
            const char* name = xmpp_stanza_get_name(stanza);
            const std::string type = buzz::xml::AttrText(stanza, "type");
            if (!name || std::string_view(name) != "iq" || (type != "get" && type != "set")) return false;
            if (buzz::xml::Child(stanza, "tunnel", buzz::NS_TUNNEL)) return false;
            const std::lock_guard guard(m_owner.m_lock);
            m_owner.m_requests.push_back({buzz::xml::AttrText(stanza, "id"), buzz::xml::AttrText(stanza, "from")});
            return true;
        }
        State ProcessStart() override { return STATE_BLOCKED; }

    private:
        Bystander& m_owner;
    };

    void Offer(const std::string& host) {
        m_opened = m_closed = false;
        m_received.clear();
        OnThread([this, host] {
            buzz::XmppPump& pump = m_thread.pump();
            if (!m_tunnels) {
                m_tunnels =
                    std::make_unique<cricket::TunnelSessionClient>(m_thread, pump.OwnJid(), cricket::RelaySettings{});
                pump.AddTask(std::make_unique<cricket::TunnelTask>(pump, *m_tunnels));
            }
            m_stream = m_tunnels->CreateTunnel(buzz::Jid(host), "dpwrapper");
            m_stream->SignalEvent = [this](talk_base::StreamInterface* stream, int events, int) {
                if (events & talk_base::SE_OPEN) m_opened = true;
                if (events & (talk_base::SE_OPEN | talk_base::SE_READ)) ReadFrames(*stream);
                if (events & talk_base::SE_CLOSE) {
                    m_closed = true;
                    m_stream = nullptr;
                }
            };
            return true;
        });
    }

    // Notes when each control packet arrives, by type.
    void ReadFrames(talk_base::StreamInterface& stream) {
        uint8_t chunk[4096];
        size_t read = 0;
        while (stream.Read(chunk, sizeof chunk, &read) == talk_base::SR_SUCCESS) {
            m_received.insert(m_received.end(), chunk, chunk + read);
        }
        while (m_received.size() >= 8) {
            ByteReader header(m_received);
            const auto length = header.Read<uint32_t>();
            const auto channel = header.Read<uint8_t>();
            if (m_received.size() < 8 + length) break;
            if (channel != 0 && length >= 2) {
                const uint16_t type = ByteReader(ByteSpan(m_received).subspan(8)).Read<uint16_t>();
                const std::lock_guard guard(m_lock);
                m_controlTimes[type].push_back(std::chrono::steady_clock::now());
            }
            m_received.erase(m_received.begin(), m_received.begin() + 8 + length);
        }
    }

    template <typename Ask>
    std::invoke_result_t<Ask> OnThread(Ask ask) {
        std::promise<std::invoke_result_t<Ask>> answer;
        m_thread.Post([&] { answer.set_value(ask()); });
        return answer.get_future().get();
    }
    static bool Until(const std::function<bool()>& done, int milliseconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    buzz::XmppThread m_thread;
    std::mutex m_lock;
    std::deque<Request> m_requests;
    std::unique_ptr<cricket::TunnelSessionClient> m_tunnels;
    std::atomic<bool> m_opened = false;
    std::atomic<bool> m_closed = false;
    talk_base::StreamInterface* m_stream = nullptr;
    Bytes m_received;
    std::map<uint16_t, std::vector<std::chrono::steady_clock::time_point>> m_controlTimes;
};

// Pumps the provider until `done`, at most that long; the lobby's answers come in real time.
bool PumpUntil(DPProviderJingle& provider, const std::function<bool()>& done, int milliseconds = 15000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        DP_Event event;
        provider.Pump(event);
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool Listed(const char* name) {
    for (int index = 1; index <= session_list::Length(); ++index) {
        if (session_list::Text(index, "name") == CString(name)) return true;
    }
    return false;
}

std::string RoomList(const std::string& node, const std::string& name) {
    return "<query xmlns='http://jabber.org/protocol/disco#items'><item jid='vantgard-test-1-" + node +
           "@conference.lobby.test' name='" + name + " (1)'/></query>";
}

TEST_F(LobbySessions, ATunnelFromSomeoneOutsideTheRoomIsRefused) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost sesame"), "ok 1");
    const std::string address = host.Ask("lobbyaddress");
    ASSERT_NE(address.find('@'), std::string::npos) << address;

    // Someone signed on to the lobby who never entered the room, and offers the host a tunnel all the same.
    Bystander stranger(servers.CertificateAuthority());
    ASSERT_EQ(stranger.SignIn(), "open");
    EXPECT_TRUE(stranger.OfferIsRefused(address)) << "the room's password stands between the lobby and the game";
    EXPECT_EQ(host.Ask("slots"), "1 Host");
}

// The room list comes from whatever the settings name as the conference service: here another user, who answers
// when the test says so, while a third forges the answer with the very id of the request.
TEST_F(LobbySessions, AReplyIsTakenOnlyFromTheOneAskedAndEveryRequestGetsAnAnswer) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    Bystander asked(servers.CertificateAuthority());
    Bystander forger(servers.CertificateAuthority());
    ASSERT_EQ(asked.SignIn(), "open");
    ASSERT_EQ(forger.SignIn(), "open");
    LobbySettings settings = LobbySettings::FromOptions();
    settings.conference = asked.Address();
    DPProviderJingle lobby{settings};
    // With a version the room list is asked for at once, and again only five seconds later.
    ASSERT_TRUE(PumpUntil(lobby, [&] { return lobby.IsBackendConnected(); }));
    lobby.SetVersion("vantgard-test-1");

    std::optional<Bystander::Request> request;
    ASSERT_TRUE(PumpUntil(lobby, [&] { return (request = asked.TakeRequest()).has_value(); }));
    forger.Send("<iq type='result' id='" + request->id + "' to='" + request->from + "'>" +
                RoomList("forged", "Forged") + "</iq>");
    // The lobby answers a request only after what came before it from the same sender: the forgery has been read.
    const std::pair<const char*, const char*> requests[] = {
        {"get", "<ping xmlns='urn:xmpp:ping'/>"},
        {"set", "<query xmlns='jabber:iq:roster'/>"},
    };
    for (auto [type, payload] : requests) {
        const std::string reply = forger.Ask(request->from, type, payload);
        EXPECT_NE(reply.find("type=\"error\""), std::string::npos) << type << ": " << reply;
        EXPECT_NE(reply.find("<service-unavailable"), std::string::npos) << type << ": " << reply;
    }
    PumpUntil(
        lobby, [] { return false; }, 200);
    EXPECT_FALSE(Listed("Forged")) << "a room list from someone other than the conference service";

    asked.Send("<iq type='result' id='" + request->id + "' to='" + request->from + "'>" + RoomList("real", "Real") +
               "</iq>");
    EXPECT_TRUE(PumpUntil(
        lobby, [] { return Listed("Real"); }, 5000));
}

// Without anonymous logins the sign-in offers PLAIN as the anonymous user with an empty password, which a server
// refuses as malformed; a password is never sent on a stream without TLS.
TEST_F(LobbySessions, WithoutAnonymousLoginsTheSignInTriesPlainAndNeverSendsASecretInTheClear) {
    struct Case {
        LobbyChat chat;
        const char* password;
        const char* outcome;
    };
    const Case cases[] = {
        {{.anonymous = false}, "", "malformed-request"},
        {{.encrypted = false, .anonymous = false, .plainInTheClear = true}, "", "malformed-request"},
        {{.encrypted = false, .anonymous = false, .plainInTheClear = true},
         "secret",
         "the server offers no mechanism that may be used here"},
    };
    for (const Case& row : cases) {
        LobbyServers servers(row.chat);
        if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
        Bystander client(servers.CertificateAuthority(), row.password);
        EXPECT_EQ(client.SignIn(), row.outcome) << row.chat.encrypted << " " << row.password;
    }
}

TEST_F(LobbySessions, TheLobbysCertificateAuthorityIsItsOnlySourceOfTrust) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    const std::string unrelated = servers.UnrelatedAuthority();
    ASSERT_FALSE(unrelated.empty());
    // The system's roots, as the encryption library finds them, vouch for the server.
    setenv("SSL_CERT_FILE", servers.CertificateAuthority().c_str(), 1);
    std::string outcome;
    {
        Bystander client(unrelated);
        outcome = client.SignIn();
    }
    unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(outcome, "the server's certificate does not come from the lobby's certificate authority");
}

TEST_F(LobbySessions, TheServerKilledMidGameEndsTheClientsSessionAndTheHostPlaysOn) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
    ASSERT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");

    servers.KillChat();
    EXPECT_EQ(client.Ask("waitclosed"), "closed");
    EXPECT_EQ(client.Ask("backend"), "down");
    EXPECT_EQ(host.Ask("waitslots 1 Host"), "1 Host");
    EXPECT_EQ(host.Ask("open"), "open");
}

TEST_F(LobbySessions, AServerThatStopsAnsweringHoldsTheClosingNoLongerThanItsTimeOut) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
    servers.PauseChat();
    // The provider's own wait, and a margin for the rest of the closing.
    EXPECT_EQ(host.Ask("close", DPProviderJingle::CLOSE_WAIT_MS + 2000), "ok");
    EXPECT_EQ(host.Ask("open"), "closed");
}

TEST_F(LobbySessions, TheRoomLeavesTheListOnceItsHostHasGone) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess client;
    {
        SessionProcess host;
        EnterLobby(host);
        ASSERT_EQ(host.Ask("lobbyhost -"), "ok 1");
        EnterLobby(client);
        ASSERT_EQ(client.Ask("lobbyfind Game").rfind("found ", 0), 0u);
        ASSERT_EQ(host.Ask("close"), "ok");
    }
    EXPECT_EQ(client.Ask("lobbygone Game 25000"), "gone");
}

}  // namespace

namespace {

// One side's description of a tunnel, as a player's offer carries it: the candidates that an agent gathers on
// loopback and from the relay's STUN server.
std::string TunnelDescription() {
    GMainContext* context = g_main_context_new();
    NiceAgent* agent = nice_agent_new_reliable(context, NICE_COMPATIBILITY_RFC5245);
    g_object_set(agent, "stun-server", "127.0.0.1", "stun-server-port", guint(3478), "upnp", FALSE, nullptr);
    NiceAddress local;
    nice_address_set_from_string(&local, "127.0.0.1");
    nice_agent_add_local_address(agent, &local);
    const guint stream = nice_agent_add_stream(agent, 1);
    nice_agent_set_stream_name(agent, stream, "application");
    bool gathered = false;
    g_signal_connect(agent, "candidate-gathering-done",
                     G_CALLBACK(+[](NiceAgent*, guint, gpointer done) { *static_cast<bool*>(done) = true; }),
                     &gathered);
    nice_agent_gather_candidates(agent, stream);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gathered && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(context, TRUE);
    gchar* sdp = nice_agent_generate_local_sdp(agent);
    std::string description = sdp ? sdp : "";
    g_free(sdp);
    g_object_unref(agent);
    g_main_context_unref(context);
    return description;
}

// The number that a process answered; -1 for no answer.
int Count(const std::string& answer) {
    char* end = nullptr;
    const long value = std::strtol(answer.c_str(), &end, 10);
    return end != answer.c_str() ? static_cast<int>(value) : -1;
}

struct Resources {
    int files = 0;
    long resident = 0;
    long heap = 0;
    // The most resident memory that the process has held so far.
    long highest = 0;
    // Under the address sanitizer the resident memory holds every freed block for a while, up to a quarter of a
    // gigabyte: what the heap holds stands in for it there.
    long Kilobytes() const {
#if defined(__SANITIZE_ADDRESS__)
        return heap;
#else
        return resident;
#endif
    }
};

Resources ResourcesOf(SessionProcess& process) {
    Resources resources;
    std::sscanf(process.Ask("resources").c_str(), "files %d resident %ld heap %ld highest %ld", &resources.files,
                &resources.resident, &resources.heap, &resources.highest);
    return resources;
}

// The address of the room that the process hosts; empty when it has none.
std::string HostedRoom(SessionProcess& host) {
    const std::string address = host.Ask("lobbyaddress");
    const size_t at = address.find('@');
    if (at == std::string::npos) return {};
    std::string node = address.substr(0, at);
    std::ranges::replace(node, '-', '_');
    return "vantgard-test-1-" + node + "@conference." + LobbyServers::DOMAIN;
}

// An occupant of the host's room who offers the host one tunnel after another, as fast as the server carries them,
// and never opens one. The host, under the usual limit of open files, holds no more of them at once than its limits
// allow, gives back what each held, and still takes a player who joins fairly.
TEST_F(LobbySessions, AFloodOfTunnelOffersFromAnOccupantHoldsTheHostWithinItsLimits) {
    // A tunnel's agent holds about five descriptors: its sockets on loopback and for the relay. The host keeps one
    // tunnel an occupant, and one more of its agents while that gives its relay allocations back.
    constexpr int FILES_A_TUNNEL = 6;
    constexpr int MOST_AGENTS = 1 + static_cast<int>(XmppHandler::MAX_CLOSING_AN_OCCUPANT);
    constexpr int OFFERS = 400;
    constexpr int FILES_MARGIN = 3;
    constexpr long MEMORY_MARGIN_KB = 4096;
    // The first tunnel that a host ever takes brings in what the tunnels' libraries keep for the rest of the run
    // (in the optimised build about 4 MB of resident memory and a descriptor, whether 40 offers follow or 1,200): a
    // few offers before the count make that part of the level before, and what is measured is what the flood holds.
    constexpr int WARM_UP_OFFERS = 10;

    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    ASSERT_EQ(host.Ask("limitfiles 1024"), "ok");
    ASSERT_NO_FATAL_FAILURE(HostsOpenRoom(host));
    const std::string room = HostedRoom(host);
    ASSERT_FALSE(room.empty());

    Bystander flooder(servers.CertificateAuthority());
    ASSERT_EQ(flooder.SignIn(), "open");
    flooder.Send("<presence to='" + room + "/Mallory'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    const std::string description = TunnelDescription();
    ASSERT_NE(description.find("a=candidate"), std::string::npos) << description;
    ASSERT_EQ(host.Ask("pump 1000"), "ok");
    const Resources start = ResourcesOf(host);

    const auto offer = [&](int number) {
        const std::string sid = "flood-" + std::to_string(number);
        return "<tunnel xmlns='" + std::string(buzz::NS_TUNNEL) + "' sid='" + sid +
               "' action='offer' description='dpwrapper'>" + description + "</tunnel>";
    };
    // Offers `first` to `last`; the host answers them in turn, so once the last is answered it has had them all. The
    // last offer's tunnel ends too, for want of a join request: how many descriptors the host holds once it has.
    const auto flood = [&](int first, int last, int settledFiles) {
        for (int number = first; number < last; ++number) {
            flooder.Send("<iq type='set' id='flood-" + std::to_string(number) + "' to='" + room + "/Host'>" +
                         offer(number) + "</iq>");
        }
        EXPECT_NE(flooder.Ask(room + "/Host", "set", offer(last)).find("result"), std::string::npos);
        return Count(host.Ask("waitfiles " + std::to_string(settledFiles) + " 20000"));
    };
    flood(1, WARM_UP_OFFERS, start.files + 1);
    const Resources before = ResourcesOf(host);

    ASSERT_EQ(host.Ask("watchfiles"), "ok");
    const auto began = std::chrono::steady_clock::now();
    const int settled = flood(WARM_UP_OFFERS + 1, WARM_UP_OFFERS + OFFERS, before.files + 1);
    const int peak = Count(host.Ask("peakfiles"));
    ASSERT_GE(peak, 0) << "the host has gone";
    const Resources after = ResourcesOf(host);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    Log("Tunnel offers: %d, settled in %lld ms; files %d at the start, %d before, %d at most, %d after; resident %ld "
        "kB "
        "at the start, %ld kB before, %ld kB at most, %ld kB after; heap %ld kB before, %ld kB after",
        OFFERS, static_cast<long long>(took.count()), start.files, before.files, peak, settled, start.resident,
        before.resident, after.highest, after.resident, before.heap, after.heap);
    EXPECT_LE(peak, before.files + MOST_AGENTS * FILES_A_TUNNEL + FILES_MARGIN);
    EXPECT_LE(after.files, before.files + FILES_MARGIN);
    EXPECT_LE(after.Kilobytes(), before.Kilobytes() + MEMORY_MARGIN_KB);

    // A tunnel that opens and carries no join request ends soon after.
    const int lasted = flooder.OpenTunnelLasts(room + "/Host", XmppHandler::JOIN_REQUEST_WAIT_MS + 5000);
    EXPECT_GE(lasted, static_cast<int>(XmppHandler::JOIN_REQUEST_WAIT_MS) - 1000);
    EXPECT_LE(lasted, static_cast<int>(XmppHandler::JOIN_REQUEST_WAIT_MS) + 3000);

    SessionProcess client;
    ASSERT_NO_FATAL_FAILURE(JoinsOpenRoom(client));
    EXPECT_EQ(host.Ask("waitslots 1 Host,2 Ann"), "1 Host,2 Ann");
}

// One who has entered the room with its password and offers the host a join request with another: the refusal
// comes at once, a second try through the same tunnel waits for its answer, and the tunnel ends soon after.
TEST_F(LobbySessions, ARefusedOccupantsNextTryWaitsAndItsTunnelEnds) {
    LobbyServers servers;
    if (!servers.Ready()) GTEST_SKIP() << servers.Problem();
    SessionProcess host;
    EnterLobby(host);
    ASSERT_EQ(host.Ask("lobbyhost sesame"), "ok 1");
    const std::string room = HostedRoom(host);
    ASSERT_FALSE(room.empty());

    Bystander guesser(servers.CertificateAuthority());
    ASSERT_EQ(guesser.SignIn(), "open");
    guesser.Send("<presence to='" + room + "/Mallory'><x xmlns='http://jabber.org/protocol/muc'>" +
                 "<password>sesame</password></x></presence>");
    ASSERT_EQ(host.Ask("pump 1000"), "ok");
    ASSERT_TRUE(guesser.TunnelOpens(room + "/Host"));
    DP_PlayerRecord record;
    DP_PlayerRecord::Put(record.name, "Game");
    DP_PlayerRecord::Put(record.text, "guess");
    const Bytes request = EncodeFields(uint16_t{DPWrapper::JOIN_REQUEST}, record);
    const Bytes frame = TunnelFrame(static_cast<uint32_t>(request.size()), 1, request);
    guesser.Write(frame);
    guesser.Write(frame);
    const auto refusals = guesser.ControlTimes(DPWrapper::BAD_PASSWORD, 2, 5000);
    ASSERT_EQ(refusals.size(), 2u);
    const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(refusals[1] - refusals[0]).count();
    EXPECT_GE(apart, DPWrapper::RefusalWait(1) - 100);
    EXPECT_TRUE(guesser.TunnelEnds(XmppHandler::REFUSED_LINGER_MS + 3000)) << "a refused peer's tunnel ends";
    EXPECT_EQ(host.Ask("slots"), "1 Host");
}

}  // namespace
