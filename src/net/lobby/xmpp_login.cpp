// The sign-in of the lobby's client, on the library's raw stream: the stream, STARTTLS where the server offers it,
// SASL with the mechanism that XmppAuth chooses, and the binding of the resource. The connection opens (state 3)
// once the resource is bound; any refusal on the way ends it (state 4).
#include <glib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <strophe.h>

#include <algorithm>
#include <memory>

#include "foundation/log.h"
#include "net/lobby/xmpp_thread.h"

namespace buzz {

namespace {

constexpr const char* NS_STREAMS = "http://etherx.jabber.org/streams";
constexpr const char* NS_TLS = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr const char* NS_SASL = "urn:ietf:params:xml:ns:xmpp-sasl";
constexpr const char* NS_BIND = "urn:ietf:params:xml:ns:xmpp-bind";
constexpr const char* NS_SESSION = "urn:ietf:params:xml:ns:xmpp-session";
constexpr const char* NS_TOKEN_AUTH = "http://www.google.com/talk/protocol/auth";

bool Named(XmlElement* element, std::string_view name, const char* ns) {
    const char* own = xmpp_stanza_get_name(element);
    if (!own) return false;
    const std::string_view text(own);
    // The stream's own elements may come with their prefix.
    const bool nameMatches = text == name || (text.size() > name.size() + 1 && text.ends_with(name) &&
                                              text[text.size() - name.size() - 1] == ':');
    if (!nameMatches) return false;
    const char* ownNs = xmpp_stanza_get_ns(element);
    return !ns || !ownNs || std::string_view(ownNs) == ns;
}

// The first child element, for the condition of a failure.
std::string FirstChildName(XmlElement* element) {
    for (XmlElement* child = element ? xmpp_stanza_get_children(element) : nullptr; child;
         child = xmpp_stanza_get_next(child)) {
        if (xmpp_stanza_is_tag(child)) {
            const char* name = xmpp_stanza_get_name(child);
            if (name && std::string_view(name) != "text") return name;
        }
    }
    return "no reason given";
}

template <auto Free>
struct Freer {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

// Whether the server's certificate comes from the authority alone, for the domain: with an authority set, the
// system's roots must not vouch for a server that the player's authority does not.
bool TrustedByAuthorityAlone(xmpp_conn_t* connection, const std::string& authority, const std::string& domain) {
    std::unique_ptr<xmpp_tlscert_t, Freer<xmpp_tlscert_free>> certificate(xmpp_conn_get_peer_cert(connection));
    const char* pem = certificate ? xmpp_tlscert_get_pem(certificate.get()) : nullptr;
    if (!pem) return false;
    std::unique_ptr<BIO, Freer<BIO_free>> bio(BIO_new_mem_buf(pem, -1));
    std::unique_ptr<X509, Freer<X509_free>> leaf(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)
                                                     : nullptr);
    std::unique_ptr<X509_STORE, Freer<X509_STORE_free>> store(X509_STORE_new());
    std::unique_ptr<X509_STORE_CTX, Freer<X509_STORE_CTX_free>> context(X509_STORE_CTX_new());
    if (!leaf || !store || !context || X509_STORE_load_file(store.get(), authority.c_str()) != 1) return false;
    if (X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), nullptr) != 1) return false;
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set1_host(parameters, domain.c_str(), domain.size());
    X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
    return X509_verify_cert(context.get()) == 1;
}

std::string Base64(const std::string& bytes) {
    gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string text = encoded;
    g_free(encoded);
    return text;
}

}  // namespace

// ---- The mechanism

void XmppAuth::StartPreXmppAuth(const Jid& jid, const std::string&, const std::string& password,
                                const std::string& mechanism, const std::string& token) {
    m_jid = jid;
    m_password = password;
    m_mechanism = mechanism;
    m_token = token;
    m_done = true;
}

std::string XmppAuth::ChooseBestSaslMechanism(const std::vector<std::string>& offered, bool encrypted) const {
    const auto isOffered = [&](const char* name) { return std::ranges::find(offered, name) != offered.end(); };
    // A token mechanism sends its token, and PLAIN the password, as they stand: not in the clear.
    for (const char* name : {"X-OAUTH2", "X-GOOGLE-TOKEN", "X-GOOGLE-COOKIE"}) {
        if (m_mechanism == name && isOffered(name) && (encrypted || m_token.empty())) return name;
    }
    if (isOffered("ANONYMOUS")) return "ANONYMOUS";
    if (isOffered("PLAIN") && (encrypted || m_password.empty())) return "PLAIN";
    return {};
}

std::optional<XmppAuth::SaslStart> XmppAuth::CreateSaslMechanism(const std::string& name) const {
    const std::string bare = m_jid.BareJid().Str();
    if (name == "ANONYMOUS") return SaslStart{name, {}, {}};
    if (name == "PLAIN") return SaslStart{name, {}, Base64(std::string(1, '\0') + m_jid.node() + '\0' + m_password)};
    if (name == "X-OAUTH2") return SaslStart{name, "oauth2", Base64(std::string(1, '\0') + bare + '\0' + m_token)};
    if (name == "X-GOOGLE-TOKEN") return SaslStart{name, {}, Base64(std::string(1, '\0') + bare + '\0' + m_token)};
    return std::nullopt;
}

// ---- The steps

void XmppPump::OnRawConnect() {
    // The library reports the connection, and may report each stream that opens on it; the stream is opened once
    // here, and after that each step opens the next.
    if (m_step != LoginStep::CONNECTING) return;
    m_step = LoginStep::STREAM;
    OnStateChange(XmppEngine::STATE_OPENING);
    xmpp_conn_open_stream_default(m_connection);
}

void XmppPump::SendLogin(XmlElement* stanza) { xmpp_send(m_connection, stanza); }

void XmppPump::FailLogin(const std::string& reason) {
    m_loginFailure = reason;
    Log("The lobby's sign-in has failed: %s", reason.c_str());
    m_step = LoginStep::NONE;
    if (m_connection && !xmpp_conn_is_disconnected(m_connection)) xmpp_disconnect(m_connection);
    OnStateChange(XmppEngine::STATE_CLOSED);
}

void XmppPump::HandleLoginStanza(XmlElement* stanza) {
    if (m_step == LoginStep::NONE || m_step == LoginStep::CONNECTING) return;
    if (Named(stanza, "features", NS_STREAMS)) return OnFeatures(stanza);
    if (Named(stanza, "error", NS_STREAMS)) return FailLogin("the server ended the stream: " + FirstChildName(stanza));
    if (m_step == LoginStep::TLS) {
        if (Named(stanza, "proceed", NS_TLS)) return StartTls();
        return FailLogin("the server refused encryption");
    }
    if (m_step == LoginStep::SASL) {
        if (Named(stanza, "success", NS_SASL)) {
            m_authenticated = true;
            m_step = LoginStep::STREAM;
            xmpp_conn_open_stream_default(m_connection);
            return;
        }
        // No mechanism here answers a challenge.
        if (Named(stanza, "challenge", NS_SASL))
            return FailLogin("the server asked a question that no mechanism here answers");
        return FailLogin(Named(stanza, "failure", NS_SASL) ? FirstChildName(stanza)
                                                           : "the server did not answer the sign-in");
    }
    const char* name = xmpp_stanza_get_name(stanza);
    if ((m_step == LoginStep::BIND || m_step == LoginStep::SESSION) && name && std::string_view(name) == "iq" &&
        xml::AttrText(stanza, "id") == m_loginId) {
        return OnLoginReply(stanza);
    }
}

void XmppPump::OnFeatures(XmlElement* features) {
    if (m_step != LoginStep::STREAM) return;
    const bool secured = IsSecured();
    if (!secured && m_settings.use_tls != TLS_DISABLED && xml::Child(features, "starttls", NS_TLS)) {
        Stanza request = Stanza::New(m_context, "starttls", NS_TLS);
        m_step = LoginStep::TLS;
        SendLogin(request.get());
        return;
    }
    if (!secured && m_settings.use_tls == TLS_REQUIRED) return FailLogin("the server offers no encryption");
    if (!m_authenticated) return Authenticate(xml::Child(features, "mechanisms", NS_SASL));
    XmlElement* session = xml::Child(features, "session", NS_SESSION);
    m_sessionRequired = session && !xml::Child(session, "optional");
    if (!xml::Child(features, "bind", NS_BIND)) return FailLogin("the server binds no resource");
    Bind();
}

void XmppPump::StartTls() {
    if (xmpp_conn_tls_start(m_connection) != XMPP_EOK) return FailLogin("the encryption could not be set up");
    const std::string& authority = m_settings.certificate_authority;
    if (!authority.empty() && !TrustedByAuthorityAlone(m_connection, authority, m_settings.host)) {
        return FailLogin("the server's certificate does not come from the lobby's certificate authority");
    }
    m_step = LoginStep::STREAM;
    xmpp_conn_open_stream_default(m_connection);
}

void XmppPump::Authenticate(XmlElement* mechanisms) {
    std::vector<std::string> offered;
    for (XmlElement* mechanism = xml::Child(mechanisms, "mechanism"); mechanism;
         mechanism = xml::Next(mechanism, "mechanism")) {
        offered.push_back(xml::Body(mechanism));
    }
    const std::string chosen = m_auth->ChooseBestSaslMechanism(offered, IsSecured());
    const std::optional<XmppAuth::SaslStart> start =
        chosen.empty() ? std::nullopt : m_auth->CreateSaslMechanism(chosen);
    if (!start) return FailLogin("the server offers no mechanism that may be used here");
    Stanza auth = Stanza::New(m_context, "auth", NS_SASL);
    xml::SetAttr(auth.get(), "mechanism", start->mechanism);
    if (!start->service.empty()) {
        xml::SetAttr(auth.get(), "xmlns:auth", NS_TOKEN_AUTH);
        xml::SetAttr(auth.get(), "auth:service", start->service);
    }
    if (!start->text.empty()) xml::AddText(auth.get(), start->text);
    m_step = LoginStep::SASL;
    SendLogin(auth.get());
}

void XmppPump::Bind() {
    Stanza iq = Stanza::New(m_context, "iq");
    m_loginId = NextId();
    xml::SetAttr(iq.get(), "type", "set");
    xml::SetAttr(iq.get(), "id", m_loginId);
    XmlElement* bind = xml::AddChild(iq.get(), "bind", NS_BIND);
    if (!m_settings.resource.empty()) xml::AddText(xml::AddChild(bind, "resource"), m_settings.resource);
    m_step = LoginStep::BIND;
    SendLogin(iq.get());
}

void XmppPump::OnLoginReply(XmlElement* iq) {
    // Before the resource is bound no one but the server can reach this stream.
    if (xml::AttrText(iq, "type") != "result") {
        return FailLogin((m_step == LoginStep::BIND ? "the resource was not bound: " : "no session: ") +
                         FirstChildName(xml::Child(iq, "error")));
    }
    if (m_step == LoginStep::BIND) {
        m_bound = Jid(xml::Body(xml::Child(xml::Child(iq, "bind", NS_BIND), "jid")));
        if (!m_bound.IsValid() || m_bound.IsBare()) return FailLogin("the server bound no address");
        if (m_sessionRequired) {
            Stanza session = Stanza::New(m_context, "iq");
            m_loginId = NextId();
            xml::SetAttr(session.get(), "type", "set");
            xml::SetAttr(session.get(), "id", m_loginId);
            xml::AddChild(session.get(), "session", NS_SESSION);
            m_step = LoginStep::SESSION;
            SendLogin(session.get());
            return;
        }
    }
    m_step = LoginStep::DONE;
    OnStateChange(XmppEngine::STATE_OPEN);
}

}  // namespace buzz
