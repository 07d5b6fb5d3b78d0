#include "support/game/lobby_stanzas.h"

#include <strophe.h>

#include <map>
#include <string>
#include <string_view>

#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/xmpp_handler.h"

namespace {

constexpr const char* OWN = "fuzzhost@lobby.test/dpwrapper";
constexpr const char* VERSION = "vantgard-test-1";
constexpr const char* ROOM = "vantgard-test-1-fuzzhost@conference.lobby.test";
constexpr const char* CONFERENCE = "conference.lobby.test";

std::string Occupant(const char* nick) { return std::string(ROOM) + "/" + nick; }

// An occupant's presence as the room sends it.
std::string Presence(const char* nick, const char* affiliation, const char* type = nullptr, const char* extra = "") {
    return std::string("<presence from='") + Occupant(nick) + "'" + (type ? std::string(" type='") + type + "'" : "") +
           "><show>chat</show><status>here</status><priority>5</priority>"
           "<c xmlns='http://jabber.org/protocol/caps' node='n' ver='v' hash='sha-1'/>"
           "<x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='" +
           affiliation + "' role='participant' jid='" + nick + "@lobby.test/dpwrapper'/>" + extra + "</x></presence>";
}

constexpr const char* DESCRIPTION = "v=0\n"
                                    "m=application 40000 ICE/SDP\n"
                                    "c=IN IP4 127.0.0.1\n"
                                    "a=ice-ufrag:Qw3r\n"
                                    "a=ice-pwd:gUz1jN8cE4vL0pQ2xR7tYk\n"
                                    "a=candidate:1 1 UDP 2015363327 127.0.0.1 40000 typ host\n";

std::string Tunnel(const char* nick, const char* id, const char* sid, const char* action, const char* body = "") {
    return std::string("<iq type='set' id='") + id + "' from='" + Occupant(nick) +
           "'><tunnel xmlns='urn:vantgard:tunnel:1' sid='" + sid + "' action='" + action +
           "' description='dpwrapper'>" + body + "</tunnel></iq>";
}

Bytes Input(uint8_t side, std::initializer_list<std::string> stanzas) {
    Bytes input = {side};
    for (const std::string& stanza : stanzas) {
        input.insert(input.end(), stanza.begin(), stanza.end());
        input.push_back(0);
    }
    return input;
}

}  // namespace

std::vector<Bytes> LobbyStanzaSeeds() {
    const std::string listing = std::string("<iq type='result' id='%id%' from='") + CONFERENCE +
                                "'><query xmlns='http://jabber.org/protocol/disco#items'><item jid='" + ROOM +
                                "' name='Game (1)'/><item jid='other-2-x@conference.lobby.test' name='Other'/>"
                                "</query></iq>";
    const std::string details =
        std::string("<iq type='result' id='%id%' from='") + ROOM +
        "'><query xmlns='http://jabber.org/protocol/disco#info'><identity category='conference' name='Game'/>"
        "<feature var='muc_passwordprotected'/><x xmlns='jabber:x:data' type='result'>"
        "<field var='muc#roominfo_description'><value>A game</value></field>"
        "<field var='muc#roominfo_occupants'><value>2</value></field></x></query></iq>";
    const std::string configured = std::string("<iq type='result' id='%id%' from='") + ROOM + "'/>";
    const std::string message =
        std::string("<message type='groupchat' from='") + Occupant("Ann") + "'><body>hello</body></message>";
    return {
        Input(LOBBY_HOST,
              {Presence("Ann", "none"), configured, Tunnel("Ann", "t1", "s1", "offer", DESCRIPTION),
               Tunnel("Ann", "t2", "s1", "accept", DESCRIPTION), Tunnel("Ann", "t3", "s2", "offer", DESCRIPTION),
               Tunnel("Ann", "t4", "s2", "terminate"), Tunnel("Bob", "t5", "s3", "offer", DESCRIPTION), message,
               Presence("Ann", "none", "unavailable"), listing, details}),
        Input(LOBBY_JOINING_PLAYER,
              {Presence("Host", "owner"), Presence("Ann", "none", nullptr, "<status code='110'/>"),
               Tunnel("Host", "t1", "1-1", "accept", DESCRIPTION), Presence("Host", "owner"), message,
               Presence("Host", "owner", "unavailable"), listing, details}),
        Input(LOBBY_JOINING_PLAYER,
              {std::string("<presence type='error' from='") + Occupant("Ann") +
               "'><error type='auth'><not-authorized xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error>"
               "</presence>"}),
    };
}

void FeedLobbyStanzas(ByteSpan bytes, const std::function<void(const XmppHandler&)>& after) {
    if (bytes.empty()) return;
    const bool hosting = (bytes[0] & 1) == 0;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()) + 1, bytes.size() - 1);

    LobbySettings settings;
    // No domain: the handler's own thread never starts, and this one runs its work.
    settings.conference = CONFERENCE;
    DPProviderJingle provider(settings);
    provider.SetVersion(VERSION);
    XmppHandler& handler = provider.Handler();
    buzz::XmppThread& thread = handler.thread();
    buzz::XmppPump& pump = thread.pump();
    std::map<std::string, std::string> lastRequest;
    pump.AssumeSignedOn(buzz::Jid(OWN), [&](buzz::XmlElement* stanza) {
        const std::string type = buzz::xml::AttrText(stanza, "type");
        if (type == "get" || type == "set") {
            lastRequest[buzz::xml::AttrText(stanza, "to")] = buzz::xml::AttrText(stanza, "id");
        }
    });
    thread.RunPending();
    handler.OnSignon();
    if (hosting) {
        handler.CreateRoom("Game", "A game", VERSION, "", "Host");
    } else {
        handler.JoinRoom(buzz::Jid(ROOM), "Ann", "");
    }
    handler.RefreshRooms();
    handler.RequestRoomDetails(buzz::Jid(ROOM));
    thread.RunPending();

    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\0', start);
        if (end == std::string_view::npos) end = text.size();
        const buzz::Stanza stanza = buzz::Stanza::Parse(pump.Context(), text.substr(start, end - start));
        start = end + 1;
        if (!stanza) continue;
        if (buzz::xml::AttrText(stanza.get(), "id") == "%id%") {
            const auto asked = lastRequest.find(buzz::xml::AttrText(stanza.get(), "from"));
            if (asked != lastRequest.end()) buzz::xml::SetAttr(stanza.get(), "id", asked->second);
        }
        pump.Deliver(stanza.get());
        thread.RunPending();
        DP_Event event;
        while (provider.Pump(event)) event = {};
        if (after) after(handler);
    }
    DP_Event event;
    while (provider.Pump(event)) event = {};
}

void FeedLobbyStanzas(ByteSpan bytes) { FeedLobbyStanzas(bytes, {}); }
