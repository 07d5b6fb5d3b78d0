#include "net/lobby/tunnel.h"

#include <agent.h>
#include <interfaces.h>
#include <strophe.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "foundation/log.h"
#include "net/lobby/muc_tasks.h"

namespace talk_base {

StreamResult StreamInterface::ReadAll(void* buffer, size_t size, size_t* moved) {
    size_t total = 0;
    StreamResult result = SR_SUCCESS;
    while (total < size) {
        size_t read = 0;
        result = Read(static_cast<uint8_t*>(buffer) + total, size - total, &read);
        if (result != SR_SUCCESS) break;
        total += read;
    }
    if (moved) *moved = total;
    return result;
}

StreamResult StreamInterface::WriteAll(const void* data, size_t size, size_t* moved) {
    size_t total = 0;
    StreamResult result = SR_SUCCESS;
    while (total < size) {
        size_t written = 0;
        result = Write(static_cast<const uint8_t*>(data) + total, size - total, &written);
        if (result != SR_SUCCESS) break;
        total += written;
    }
    if (moved) *moved = total;
    return result;
}

void StreamHandle::PostEvent(buzz::XmppThread* thread, int events, int error) const {
    if (!thread || m_self.expired()) return;
    thread->Post([self = m_self, events, error] {
        const std::shared_ptr<StreamInterface*> stream = self.lock();
        if (stream && (*stream)->SignalEvent) (*stream)->SignalEvent(*stream, events, error);
    });
}

}  // namespace talk_base

namespace cricket {

using namespace talk_base;

namespace {

constexpr guint COMPONENT = 1;
constexpr const char* STREAM_NAME = "application";

}  // namespace

// One tunnel: an ICE agent of one stream and one component, its bytes kept in order by libnice's reliable transport.
class NiceTunnel : public StreamInterface {
public:
    NiceTunnel(TunnelSessionClient& client, const buzz::Jid& remote, std::string sid, bool initiator)
        : m_client(client), m_remote(remote), m_sid(std::move(sid)), m_initiator(initiator) {}
    ~NiceTunnel() override { Release(); }

    // Gathers this side's candidates; the description goes out when they are all known.
    bool Begin(const std::string& description, const std::string& remoteOffer);
    // The other side's candidates, from its accept.
    bool Answered(const std::string& remoteDescription);

    StreamState GetState() const override { return m_state; }
    StreamResult Read(void* buffer, size_t size, size_t* read) override;
    StreamResult Write(const void* data, size_t size, size_t* written) override;
    // Tells the other side, unless it was the one that ended the tunnel.
    void Close() override { End(true); }
    void End(bool tell);

    const buzz::Jid& remote() const { return m_remote; }
    const std::string& sid() const { return m_sid; }

private:
    static void OnGatheringDone(NiceAgent* agent, guint stream, gpointer self);
    static void OnStateChanged(NiceAgent* agent, guint stream, guint component, guint state, gpointer self);
    static void OnWritable(NiceAgent* agent, guint stream, guint component, gpointer self);
    static void OnReceive(NiceAgent* agent, guint stream, guint component, guint length, gchar* bytes, gpointer self);
    static gboolean OnOpenTimeout(gpointer self);
    void Raise(int events);
    void RaiseLater(int events);
    void Release();

    TunnelSessionClient& m_client;
    buzz::Jid m_remote;
    std::string m_sid;
    bool m_initiator = false;
    std::string m_description;
    NiceAgent* m_agent = nullptr;
    guint m_stream = 0;
    GSource* m_timeout = nullptr;
    StreamState m_state = SS_OPENING;
    std::string m_inbound;
    size_t m_inboundRead = 0;
    bool m_told = false;
    bool m_forgotten = false;

    friend class TunnelSessionClient;
};

bool NiceTunnel::Begin(const std::string& description, const std::string& remoteOffer) {
    m_description = description;
    GMainContext* context = m_client.thread().MainContext();
    m_agent = nice_agent_new_reliable(context, NICE_COMPATIBILITY_RFC5245);
    if (!m_agent) return false;
    const RelaySettings& relay = m_client.relay();
    g_object_set(m_agent, "controlling-mode", m_initiator ? TRUE : FALSE, "upnp", FALSE, "keepalive-conncheck", TRUE,
                 nullptr);
    if (!relay.address.empty()) {
        g_object_set(m_agent, "stun-server", relay.address.c_str(), "stun-server-port", guint(relay.port), nullptr);
    }
    // Only this machine's addresses; where it has none but the loopback (a machine on its own), that one.
    GList* addresses = nice_interfaces_get_local_ips(FALSE);
    if (!addresses) addresses = g_list_append(addresses, g_strdup("127.0.0.1"));
    for (GList* entry = addresses; entry; entry = entry->next) {
        NiceAddress address;
        if (nice_address_set_from_string(&address, static_cast<const char*>(entry->data))) {
            nice_agent_add_local_address(m_agent, &address);
        }
    }
    g_list_free_full(addresses, g_free);

    m_stream = nice_agent_add_stream(m_agent, 1);
    if (m_stream == 0) return false;
    nice_agent_set_stream_name(m_agent, m_stream, STREAM_NAME);
    if (!relay.address.empty()) {
        for (const NiceRelayType type : {NICE_RELAY_TYPE_TURN_UDP, NICE_RELAY_TYPE_TURN_TCP}) {
            nice_agent_set_relay_info(m_agent, m_stream, COMPONENT, relay.address.c_str(), relay.port,
                                      relay.user.c_str(), relay.password.c_str(), type);
        }
    }
    g_signal_connect(m_agent, "candidate-gathering-done", G_CALLBACK(OnGatheringDone), this);
    g_signal_connect(m_agent, "component-state-changed", G_CALLBACK(OnStateChanged), this);
    g_signal_connect(m_agent, "reliable-transport-writable", G_CALLBACK(OnWritable), this);
    nice_agent_attach_recv(m_agent, m_stream, COMPONENT, context, OnReceive, this);

    m_timeout = g_timeout_source_new(TunnelSessionClient::OPEN_TIMEOUT_MS);
    g_source_set_callback(m_timeout, OnOpenTimeout, this, nullptr);
    g_source_attach(m_timeout, context);

    if (!remoteOffer.empty() && !Answered(remoteOffer)) return false;
    return nice_agent_gather_candidates(m_agent, m_stream);
}

bool NiceTunnel::Answered(const std::string& remoteDescription) {
    if (!m_agent || m_state != SS_OPENING) return false;
    return nice_agent_parse_remote_sdp(m_agent, remoteDescription.c_str()) > 0;
}

void NiceTunnel::OnGatheringDone(NiceAgent* agent, guint, gpointer data) {
    auto* self = static_cast<NiceTunnel*>(data);
    gchar* sdp = nice_agent_generate_local_sdp(agent);
    self->m_client.SendTunnelMessage(self->m_remote, self->m_sid, self->m_initiator ? "offer" : "accept",
                                     self->m_description, sdp ? sdp : "");
    g_free(sdp);
}

void NiceTunnel::OnStateChanged(NiceAgent*, guint, guint, guint state, gpointer data) {
    auto* self = static_cast<NiceTunnel*>(data);
    if (state == NICE_COMPONENT_STATE_READY && self->m_state == SS_OPENING) {
        self->m_state = SS_OPEN;
        if (self->m_timeout) {
            g_source_destroy(self->m_timeout);
            g_source_unref(self->m_timeout);
            self->m_timeout = nullptr;
        }
        Log("Tunnel to %s open", self->m_remote.Str().c_str());
        self->RaiseLater(SE_OPEN | SE_WRITE);
    } else if (state == NICE_COMPONENT_STATE_FAILED && self->m_state != SS_CLOSED) {
        Log("Tunnel to %s failed", self->m_remote.Str().c_str());
        self->End(true);
    }
}

void NiceTunnel::OnWritable(NiceAgent*, guint, guint, gpointer data) {
    static_cast<NiceTunnel*>(data)->Raise(SE_WRITE);
}

void NiceTunnel::OnReceive(NiceAgent*, guint, guint, guint length, gchar* bytes, gpointer data) {
    auto* self = static_cast<NiceTunnel*>(data);
    if (self->m_state == SS_CLOSED || length == 0) return;
    // The side that opens first may send at once, before this side has seen its own tunnel open: those bytes are the
    // start of the stream, and are read once it opens.
    self->m_inbound.append(bytes, length);
    if (self->m_state == SS_OPEN) self->Raise(SE_READ);
}

gboolean NiceTunnel::OnOpenTimeout(gpointer data) {
    auto* self = static_cast<NiceTunnel*>(data);
    g_source_unref(self->m_timeout);
    self->m_timeout = nullptr;
    if (self->m_state == SS_OPENING) {
        Log("Tunnel to %s did not open in time", self->m_remote.Str().c_str());
        self->End(true);
    }
    return G_SOURCE_REMOVE;
}

StreamResult NiceTunnel::Read(void* buffer, size_t size, size_t* read) {
    const size_t waiting = m_inbound.size() - m_inboundRead;
    if (waiting == 0) {
        m_inbound.clear();
        m_inboundRead = 0;
        return m_state == SS_CLOSED ? SR_EOS : SR_BLOCK;
    }
    const size_t count = std::min(size, waiting);
    std::memcpy(buffer, m_inbound.data() + m_inboundRead, count);
    m_inboundRead += count;
    if (read) *read = count;
    return SR_SUCCESS;
}

StreamResult NiceTunnel::Write(const void* data, size_t size, size_t* written) {
    if (m_state == SS_CLOSED) return SR_EOS;
    if (m_state != SS_OPEN) return SR_BLOCK;
    const gint sent =
        nice_agent_send(m_agent, m_stream, COMPONENT, static_cast<guint>(size), static_cast<const gchar*>(data));
    if (sent <= 0) return SR_BLOCK;
    if (written) *written = static_cast<size_t>(sent);
    return SR_SUCCESS;
}

void NiceTunnel::Raise(int events) {
    if (SignalEvent) SignalEvent(this, events, 0);
}

// State changes come inside the agent's own signals, where the agent must not be released: their slots run later.
void NiceTunnel::RaiseLater(int events) { PostEvent(&m_client.thread(), events, 0); }

void NiceTunnel::End(bool tell) {
    if (m_state == SS_CLOSED) return;
    m_state = SS_CLOSED;
    if (tell && !m_told) m_client.SendTunnelMessage(m_remote, m_sid, "terminate", {}, {});
    m_told = true;
    Release();
    RaiseLater(SE_CLOSE);
    // Kept for ever, every tunnel that an occupant ever offered would hold its memory until the host leaves.
    m_client.Forget(this);
}

void NiceTunnel::Release() {
    if (m_timeout) {
        g_source_destroy(m_timeout);
        g_source_unref(m_timeout);
        m_timeout = nullptr;
    }
    if (!m_agent) return;
    NiceAgent* agent = std::exchange(m_agent, nullptr);
    g_signal_handlers_disconnect_by_data(agent, this);
    nice_agent_attach_recv(agent, m_stream, COMPONENT, m_client.thread().MainContext(), nullptr, nullptr);
    // The agent gives its relay allocations back before its sockets go, which takes a while: until then it counts
    // against its remote party.
    m_client.ClosingBegins(m_remote);
    auto* closing = new TunnelSessionClient::Closing{m_client.Weak(), m_remote};
    // The agent may be inside one of its own signals: it goes once that has returned.
    m_client.thread().Post([agent, closing] {
        nice_agent_close_async(
            agent,
            [](GObject*, GAsyncResult*, gpointer data) {
                const std::unique_ptr<TunnelSessionClient::Closing> done(
                    static_cast<TunnelSessionClient::Closing*>(data));
                if (const std::shared_ptr<TunnelSessionClient*> client = done->client.lock())
                    (*client)->ClosingEnds(done->remote);
            },
            closing);
        g_object_unref(agent);
    });
}

// ---- The client

TunnelSessionClient::TunnelSessionClient(buzz::XmppThread& thread, const buzz::Jid& own, RelaySettings relay)
    : m_thread(thread), m_own(own), m_relay(std::move(relay)) {}

TunnelSessionClient::~TunnelSessionClient() {
    for (auto& tunnel : m_tunnels) tunnel->SignalEvent = nullptr;
    m_tunnels.clear();
}

std::string TunnelSessionClient::NewSid() {
    static std::random_device device;
    return std::to_string(++m_nextSid) + "-" + std::to_string(device());
}

NiceTunnel* TunnelSessionClient::Find(const buzz::Jid& remote, const std::string& sid) const {
    for (const auto& tunnel : m_tunnels) {
        if (tunnel->remote() == remote && tunnel->sid() == sid) return tunnel.get();
    }
    return nullptr;
}

StreamInterface* TunnelSessionClient::CreateTunnel(const buzz::Jid& to, const std::string& description) {
    auto tunnel = std::make_unique<NiceTunnel>(*this, to, NewSid(), true);
    NiceTunnel* made = tunnel.get();
    m_tunnels.push_back(std::move(tunnel));
    if (!made->Begin(description, {})) made->End(false);
    return made;
}

StreamInterface* TunnelSessionClient::AcceptTunnel(TunnelSession* session) {
    session->answered = true;
    auto tunnel = std::make_unique<NiceTunnel>(*this, session->remote, session->sid, false);
    NiceTunnel* made = tunnel.get();
    m_tunnels.push_back(std::move(tunnel));
    if (!made->Begin(session->description, session->offer)) made->End(true);
    return made;
}

void TunnelSessionClient::DeclineTunnel(TunnelSession* session) {
    if (session->answered) return;
    session->answered = true;
    SendTunnelMessage(session->remote, session->sid, "terminate", {}, {});
}

void TunnelSessionClient::CloseAll() {
    for (size_t index = 0; index < m_tunnels.size(); ++index) m_tunnels[index]->End(false);
}

void TunnelSessionClient::ClosingBegins(const buzz::Jid& remote) { ++m_closing[remote]; }

void TunnelSessionClient::ClosingEnds(const buzz::Jid& remote) {
    const auto found = m_closing.find(remote);
    if (found != m_closing.end() && --found->second == 0) m_closing.erase(found);
}

size_t TunnelSessionClient::ClosingTo(const buzz::Jid& remote) const {
    const auto found = m_closing.find(remote);
    return found == m_closing.end() ? 0 : found->second;
}

size_t TunnelSessionClient::ClosingCount() const {
    size_t count = 0;
    for (const auto& [remote, closing] : m_closing) count += closing;
    return count;
}

size_t TunnelSessionClient::LiveCount() const {
    return static_cast<size_t>(
        std::ranges::count_if(m_tunnels, [](const auto& tunnel) { return tunnel->GetState() != SS_CLOSED; }));
}

void TunnelSessionClient::Forget(NiceTunnel* tunnel) {
    if (std::exchange(tunnel->m_forgotten, true)) return;
    // The events posted before this find the tunnel still there; those posted after find nothing.
    m_thread.Post([client = std::weak_ptr<TunnelSessionClient*>(m_self), tunnel] {
        const std::shared_ptr<TunnelSessionClient*> alive = client.lock();
        if (!alive) return;
        std::erase_if((*alive)->m_tunnels, [tunnel](const auto& kept) { return kept.get() == tunnel; });
    });
}

void TunnelSessionClient::SendTunnelMessage(const buzz::Jid& to, const std::string& sid, const char* action,
                                            const std::string& description, const std::string& body) {
    buzz::XmppPump& pump = m_thread.pump();
    buzz::Stanza iq = buzz::Stanza::New(pump.Context(), "iq");
    buzz::xml::SetAttr(iq.get(), "type", "set");
    buzz::xml::SetAttr(iq.get(), "to", to.Str());
    buzz::xml::SetAttr(iq.get(), "id", pump.NextId());
    buzz::XmlElement* tunnel = buzz::xml::AddChild(iq.get(), "tunnel", buzz::NS_TUNNEL);
    buzz::xml::SetAttr(tunnel, "sid", sid);
    buzz::xml::SetAttr(tunnel, "action", action);
    if (!description.empty()) buzz::xml::SetAttr(tunnel, "description", description);
    if (!body.empty()) buzz::xml::AddText(tunnel, body);
    pump.SendStanza(iq.get());
}

void TunnelSessionClient::Reply(buzz::XmlElement* iq, const char* error) {
    buzz::XmppPump& pump = m_thread.pump();
    buzz::Stanza reply = buzz::Stanza::New(pump.Context(), "iq");
    buzz::xml::SetAttr(reply.get(), "type", error ? "error" : "result");
    buzz::xml::SetAttr(reply.get(), "to", buzz::xml::AttrText(iq, "from"));
    buzz::xml::SetAttr(reply.get(), "id", buzz::xml::AttrText(iq, "id"));
    if (error) {
        buzz::XmlElement* element = buzz::xml::AddChild(reply.get(), "error");
        buzz::xml::SetAttr(element, "type", "cancel");
        buzz::xml::AddChild(buzz::xml::AddChild(element, error, "urn:ietf:params:xml:ns:xmpp-stanzas"), "x");
    }
    pump.SendStanza(reply.get());
}

bool TunnelSessionClient::HandleStanza(buzz::XmlElement* iq) {
    const char* name = xmpp_stanza_get_name(iq);
    if (!name || std::string_view(name) != "iq" || buzz::xml::AttrText(iq, "type") != "set") return false;
    buzz::XmlElement* element = buzz::xml::Child(iq, "tunnel", buzz::NS_TUNNEL);
    if (!element) return false;

    const buzz::Jid from(buzz::xml::AttrText(iq, "from"));
    const std::string sid = buzz::xml::AttrText(element, "sid");
    const std::string action = buzz::xml::AttrText(element, "action");
    const std::string body = buzz::xml::Body(element);
    if (!from.IsValid() || sid.empty() || body.size() > DESCRIPTION_LIMIT) {
        Reply(iq, "bad-request");
        return true;
    }
    NiceTunnel* known = Find(from, sid);
    if (action == "offer" && !known) {
        Reply(iq, nullptr);
        TunnelSession session{from, sid, buzz::xml::AttrText(element, "description"), body};
        if (SignalIncomingTunnel) SignalIncomingTunnel(this, from, session.description, &session);
        DeclineTunnel(&session);
    } else if (action == "accept" && known) {
        Reply(iq, nullptr);
        if (!known->Answered(body)) known->End(true);
    } else if (action == "terminate" && known) {
        Reply(iq, nullptr);
        known->End(false);
    } else {
        Reply(iq, "item-not-found");
    }
    return true;
}

}  // namespace cricket
