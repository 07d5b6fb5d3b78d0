// Tunnels between two players of the lobby: reliable, ordered byte streams, negotiated over XMPP and carried by ICE
// (libnice's reliable transport), through a TURN relay where no direct path exists.
//
// The negotiation is this engine's own: an offer, an accept and a terminate, each an "iq" of type "set" holding one
// <tunnel/> element (see docs/formats.md, "Lobby tunnels"). Everything here runs on the XMPP thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/lobby/jid.h"
#include "net/lobby/xmpp_thread.h"

struct _NiceAgent;

namespace talk_base {

class StreamInterface;

// What another thread may keep of a stream: it posts events to it while it exists, and nothing once it has gone.
class StreamHandle {
public:
    StreamHandle() = default;
    void PostEvent(buzz::XmppThread* thread, int events, int error) const;

private:
    friend class StreamInterface;
    explicit StreamHandle(std::weak_ptr<StreamInterface*> self) : m_self(std::move(self)) {}
    std::weak_ptr<StreamInterface*> m_self;
};

enum StreamState : int32_t { SS_CLOSED = 0, SS_OPENING = 1, SS_OPEN = 2 };
enum StreamResult : int32_t { SR_ERROR = 0, SR_SUCCESS = 1, SR_BLOCK = 2, SR_EOS = 3 };
enum StreamEvent : int32_t { SE_OPEN = 1, SE_READ = 2, SE_WRITE = 4, SE_CLOSE = 8 };

// A byte stream whose events come as a signal on the thread it lives on.
class StreamInterface {
public:
    StreamInterface() = default;
    StreamInterface(const StreamInterface&) = delete;
    StreamInterface& operator=(const StreamInterface&) = delete;
    virtual ~StreamInterface() = default;

    virtual StreamState GetState() const = 0;
    // SR_SUCCESS with at least one byte moved, or why none was.
    virtual StreamResult Read(void* buffer, size_t size, size_t* read) = 0;
    virtual StreamResult Write(const void* data, size_t size, size_t* written) = 0;
    virtual void Close() = 0;

    // Until `size` bytes are moved or a call does not succeed; `moved` counts the bytes moved either way.
    StreamResult ReadAll(void* buffer, size_t size, size_t* moved);
    StreamResult WriteAll(const void* data, size_t size, size_t* moved);
    // Raises the events on the thread, later: from any thread. A stream deleted meanwhile raises nothing.
    void PostEvent(buzz::XmppThread* thread, int events, int error) { Handle().PostEvent(thread, events, error); }
    StreamHandle Handle() const { return StreamHandle(m_self); }

    std::function<void(StreamInterface*, int events, int error)> SignalEvent;

private:
    // Held only here: what is posted sees through a weak copy whether the stream still exists.
    std::shared_ptr<StreamInterface*> m_self = std::make_shared<StreamInterface*>(this);
};

}  // namespace talk_base

namespace cricket {

// Where the tunnels find their relay: a STUN server and a TURN relay on the same host and port.
struct RelaySettings {
    std::string address;  // numeric
    uint16_t port = 3478;
    std::string user;
    std::string password;
};

class NiceTunnel;

// A tunnel offered by a remote party, waiting for the answer of the signal's slot.
struct TunnelSession {
    buzz::Jid remote;
    std::string sid;
    std::string description;
    std::string offer;
    bool answered = false;
};

class TunnelSessionClient {
public:
    // The longest that a tunnel may take to open.
    static constexpr uint32_t OPEN_TIMEOUT_MS = 20000;
    // The longest description of the offer's side that is read.
    static constexpr size_t DESCRIPTION_LIMIT = 16384;

    TunnelSessionClient(buzz::XmppThread& thread, const buzz::Jid& own, RelaySettings relay);
    ~TunnelSessionClient();
    TunnelSessionClient(const TunnelSessionClient&) = delete;
    TunnelSessionClient& operator=(const TunnelSessionClient&) = delete;

    talk_base::StreamInterface* CreateTunnel(const buzz::Jid& to, const std::string& description);
    // The slot of SignalIncomingTunnel answers with one of these; a session that it leaves unanswered is declined.
    talk_base::StreamInterface* AcceptTunnel(TunnelSession* session);
    void DeclineTunnel(TunnelSession* session);
    // Every tunnel ends, each with its closed event.
    void CloseAll();
    // The tunnels that have not ended.
    size_t LiveCount() const;
    // The tunnels kept, ended or not: an ended one goes once its closed event has been raised.
    size_t Count() const { return m_tunnels.size(); }
    // An ended tunnel goes, with everything it held, after the events posted for it so far.
    void Forget(NiceTunnel* tunnel);
    // Agents of ended tunnels to that party that are still giving back their relay allocations and sockets.
    size_t ClosingTo(const buzz::Jid& remote) const;
    size_t ClosingCount() const;

    // For the tunnels: what an agent that is closing needs to find the client, if it still exists.
    struct Closing {
        std::weak_ptr<TunnelSessionClient*> client;
        buzz::Jid remote;
    };
    std::weak_ptr<TunnelSessionClient*> Weak() const { return m_self; }
    void ClosingBegins(const buzz::Jid& remote);
    void ClosingEnds(const buzz::Jid& remote);

    // One "iq" of type "set" that holds a tunnel element; true when it was one.
    bool HandleStanza(buzz::XmlElement* iq);

    std::function<void(TunnelSessionClient*, const buzz::Jid& remote, const std::string& description,
                       TunnelSession* session)>
        SignalIncomingTunnel;

    buzz::XmppThread& thread() { return m_thread; }
    const RelaySettings& relay() const { return m_relay; }
    // Sends one negotiation message; the reply is not waited for.
    void SendTunnelMessage(const buzz::Jid& to, const std::string& sid, const char* action,
                           const std::string& description, const std::string& body);

private:
    NiceTunnel* Find(const buzz::Jid& remote, const std::string& sid) const;
    void Reply(buzz::XmlElement* iq, const char* error);
    std::string NewSid();

    buzz::XmppThread& m_thread;
    buzz::Jid m_own;
    RelaySettings m_relay;
    // Each until it has ended and its closed event has been raised.
    std::vector<std::unique_ptr<NiceTunnel>> m_tunnels;
    uint32_t m_nextSid = 0;
    std::map<buzz::Jid, size_t> m_closing;
    // What is posted for a tunnel sees through a weak copy whether the client still exists.
    std::shared_ptr<TunnelSessionClient*> m_self = std::make_shared<TunnelSessionClient*>(this);
};

// The tunnels' own task: it takes their negotiation from the stanzas that reach the client.
class TunnelTask : public buzz::XmppTask {
public:
    TunnelTask(buzz::XmppPump& pump, TunnelSessionClient& client) : XmppTask(pump), m_client(client) {}
    bool HandleStanza(buzz::XmlElement* stanza) override { return m_client.HandleStanza(stanza); }
    State ProcessStart() override { return STATE_BLOCKED; }

private:
    TunnelSessionClient& m_client;
};

}  // namespace cricket

namespace buzz {
constexpr const char* NS_TUNNEL = "urn:vantgard:tunnel:1";
}
