#include "net/lobby/xmpp_thread.h"

#include <glib.h>
#include <strophe.h>

#include <algorithm>
#include <chrono>

#include "foundation/log.h"

namespace buzz {

// ---- Elements

Stanza& Stanza::operator=(Stanza&& other) noexcept {
    if (this != &other) {
        if (m_element) xmpp_stanza_release(m_element);
        m_element = std::exchange(other.m_element, nullptr);
    }
    return *this;
}

Stanza::~Stanza() {
    if (m_element) xmpp_stanza_release(m_element);
}

Stanza Stanza::Parse(xmpp_ctx_t* context, std::string_view text) {
    return Stanza(xmpp_stanza_new_from_string(context, std::string(text).c_str()));
}

Stanza Stanza::New(xmpp_ctx_t* context, const char* name, const char* ns) {
    Stanza made(xmpp_stanza_new(context));
    xmpp_stanza_set_name(made.get(), name);
    if (ns) xmpp_stanza_set_ns(made.get(), ns);
    return made;
}

std::string Stanza::Text() const {
    if (!m_element) return {};
    char* buffer = nullptr;
    size_t length = 0;
    if (xmpp_stanza_to_text(m_element, &buffer, &length) != XMPP_EOK) return {};
    std::string text(buffer, length);
    xmpp_free(xmpp_stanza_get_context(m_element), buffer);
    return text;
}

namespace xml {

const char* Attr(XmlElement* element, const char* name) {
    return element ? xmpp_stanza_get_attribute(element, name) : nullptr;
}

std::string AttrText(XmlElement* element, const char* name) {
    const char* value = Attr(element, name);
    return value ? value : "";
}

namespace {

bool Matches(XmlElement* element, const char* name, const char* ns) {
    if (!xmpp_stanza_is_tag(element)) return false;
    const char* own = xmpp_stanza_get_name(element);
    if (!own || std::string_view(own) != name) return false;
    if (!ns) return true;
    const char* ownNs = xmpp_stanza_get_ns(element);
    return ownNs && std::string_view(ownNs) == ns;
}

}  // namespace

XmlElement* Child(XmlElement* element, const char* name, const char* ns) {
    if (!element) return nullptr;
    for (XmlElement* child = xmpp_stanza_get_children(element); child; child = xmpp_stanza_get_next(child)) {
        if (Matches(child, name, ns)) return child;
    }
    return nullptr;
}

XmlElement* Next(XmlElement* element, const char* name, const char* ns) {
    if (!element) return nullptr;
    for (XmlElement* sibling = xmpp_stanza_get_next(element); sibling; sibling = xmpp_stanza_get_next(sibling)) {
        if (Matches(sibling, name, ns)) return sibling;
    }
    return nullptr;
}

std::string Body(XmlElement* element) {
    if (!element) return {};
    std::string text;
    for (XmlElement* child = xmpp_stanza_get_children(element); child; child = xmpp_stanza_get_next(child)) {
        if (xmpp_stanza_is_text(child)) {
            if (const char* piece = xmpp_stanza_get_text_ptr(child)) text += piece;
        }
    }
    return text;
}

XmlElement* AddChild(XmlElement* parent, const char* name, const char* ns) {
    Stanza child = Stanza::New(xmpp_stanza_get_context(parent), name, ns);
    xmpp_stanza_add_child_ex(parent, child.get(), 0);
    return child.release();
}

void AddText(XmlElement* parent, std::string_view text) {
    Stanza piece(xmpp_stanza_new(xmpp_stanza_get_context(parent)));
    xmpp_stanza_set_text_with_size(piece.get(), text.data(), text.size());
    xmpp_stanza_add_child_ex(parent, piece.release(), 0);
}

void SetAttr(XmlElement* element, const char* name, std::string_view value) {
    xmpp_stanza_set_attribute(element, name, std::string(value).c_str());
}

}  // namespace xml

// ---- Tasks

void XmppTask::Start() {
    if (m_state != STATE_INIT) return;
    m_state = STATE_START;
}

// ---- Authentication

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
    const auto base64 = [](const std::string& bytes) {
        gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
        std::string text = encoded;
        g_free(encoded);
        return text;
    };
    const std::string bare = m_jid.BareJid().Str();
    if (name == "ANONYMOUS") return SaslStart{name, {}, {}};
    if (name == "PLAIN") return SaslStart{name, {}, base64(std::string(1, '\0') + m_jid.node() + '\0' + m_password)};
    if (name == "X-OAUTH2") return SaslStart{name, "oauth2", base64(std::string(1, '\0') + bare + '\0' + m_token)};
    if (name == "X-GOOGLE-TOKEN") return SaslStart{name, {}, base64(std::string(1, '\0') + bare + '\0' + m_token)};
    return std::nullopt;
}

// ---- The pump

namespace {

void ConnectionEvent(xmpp_conn_t*, xmpp_conn_event_t event, int, xmpp_stream_error_t*, void* data) {
    auto* pump = static_cast<XmppPump*>(data);
    if (event == XMPP_CONN_CONNECT) {
        pump->OnStateChange(XmppEngine::STATE_OPEN);
    } else if (event == XMPP_CONN_RAW_CONNECT) {
        pump->OnStateChange(XmppEngine::STATE_OPENING);
    } else {
        // The server closed the stream, the network failed or the login was refused: the connection is gone either
        // way, and whoever holds the lobby must hear of it.
        pump->OnStateChange(XmppEngine::STATE_CLOSED);
    }
}

void LibraryLog(void*, xmpp_log_level_t level, const char* area, const char* message) {
    if (level >= XMPP_LEVEL_WARN) Log("XMPP %s: %s", area, message);
}

const xmpp_log_t LIBRARY_LOG = {LibraryLog, nullptr};

// The connection's socket, for the thread's wait: the library names it only to this callback, on the thread that runs
// the connection, and each thread runs one.
thread_local int t_socket = -1;

int KeepSocket(xmpp_conn_t*, void* socket) {
    t_socket = *static_cast<int*>(socket);
    return 0;
}

}  // namespace

XmppPump::XmppPump(XmppPumpNotify* notify) : m_notify(notify) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmpp_initialize(); });
    m_context = xmpp_ctx_new(nullptr, &LIBRARY_LOG);
    m_connection = xmpp_conn_new(m_context);
}

XmppPump::~XmppPump() {
    m_tasks.clear();
    m_expected.clear();
    if (m_connection) xmpp_conn_release(m_connection);
    if (m_context) xmpp_ctx_free(m_context);
}

void XmppPump::DoLogin(const XmppClientSettings& settings, std::unique_ptr<XmppAuth> auth) {
    OnStateChange(XmppEngine::STATE_START);
    // A pump signs on once; a new login needs a new thread.
    if (m_loggedIn) return;
    m_loggedIn = true;

    auth->StartPreXmppAuth(Jid(settings.user, settings.host), settings.server, settings.password,
                           settings.auth_mechanism, settings.auth_token);
    long flags = 0;
    if (settings.use_tls == TLS_DISABLED) flags |= XMPP_CONN_FLAG_DISABLE_TLS;
    // Without a secret the login is anonymous, and may go on in the clear where the server offers no TLS.
    if (settings.use_tls == TLS_REQUIRED || auth->HasSecret()) flags |= XMPP_CONN_FLAG_MANDATORY_TLS;
    xmpp_conn_set_flags(m_connection, flags);
    const std::string jid = auth->HasSecret() ? Jid(settings.user, settings.host, settings.resource).Str()
                                              : Jid("", settings.host, settings.resource).Str();
    xmpp_conn_set_jid(m_connection, jid.c_str());
    if (auth->HasSecret()) {
        xmpp_conn_set_pass(m_connection,
                           auth->GetAuthToken().empty() ? settings.password.c_str() : auth->GetAuthToken().c_str());
    }
    if (!settings.certificate_authority.empty()) {
        xmpp_conn_set_cafile(m_connection, settings.certificate_authority.c_str());
    }
    xmpp_handler_add(m_connection, HandleAnyStanza, nullptr, nullptr, nullptr, this);
    xmpp_conn_set_sockopt_callback(m_connection, KeepSocket);
    const char* server = settings.server.empty() ? nullptr : settings.server.c_str();
    if (xmpp_connect_client(m_connection, server, settings.port, ConnectionEvent, this) != XMPP_EOK) {
        OnStateChange(XmppEngine::STATE_CLOSED);
    }
}

void XmppPump::DoDisconnect() {
    if (m_state == XmppEngine::STATE_OPEN || m_state == XmppEngine::STATE_OPENING) xmpp_disconnect(m_connection);
    // What the library still holds for the closing stream is done with below.
    OnStateChange(XmppEngine::STATE_CLOSED);
}

int XmppPump::SendStanza(XmlElement* stanza) {
    if (m_state != XmppEngine::STATE_OPEN) return XMPP_RETURN_BADSTATE;
    xmpp_send(m_connection, stanza);
    return 0;
}

void XmppPump::OnStateChange(XmppEngine::State state) {
    if (state == m_state) return;
    m_state = state;
    if (m_notify) m_notify->OnStateChange(state);
    if (SignalStateChange) SignalStateChange(state);
}

int64_t XmppPump::CurrentTime() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Jid XmppPump::OwnJid() const {
    if (m_state != XmppEngine::STATE_OPEN) return {};
    const char* bound = xmpp_conn_get_bound_jid(m_connection);
    return bound ? Jid(std::string_view(bound)) : Jid();
}

bool XmppPump::IsSecured() const { return m_connection && xmpp_conn_is_secured(m_connection); }

std::string XmppPump::NextId() { return "lobby" + std::to_string(++m_nextId); }

void XmppPump::AddTask(std::unique_ptr<XmppTask> task) {
    task->Start();
    m_tasks.push_back(std::move(task));
}

void XmppPump::ExpectReply(const std::string& id, uint32_t timeoutMs, std::function<void(XmlElement*)> handler) {
    m_expected.push_back({id, CurrentTime() + timeoutMs, std::move(handler)});
}

int XmppPump::HandleAnyStanza(xmpp_conn_t*, XmlElement* stanza, void* data) {
    auto* self = static_cast<XmppPump*>(data);
    const char* name = xmpp_stanza_get_name(stanza);
    const std::string type = xml::AttrText(stanza, "type");
    if (name && std::string_view(name) == "iq" && (type == "result" || type == "error")) {
        const std::string id = xml::AttrText(stanza, "id");
        const auto expected = std::ranges::find(self->m_expected, id, &Expected::id);
        if (expected != self->m_expected.end()) {
            std::function<void(XmlElement*)> handler = std::move(expected->handler);
            self->m_expected.erase(expected);
            handler(stanza);
        }
    } else {
        for (size_t index = 0; index < self->m_tasks.size(); ++index) {
            if (self->m_tasks[index]->HandleStanza(stanza)) break;
        }
    }
    self->WakeTasks();
    return 1;
}

void XmppPump::ExpireReplies() {
    const int64_t now = CurrentTime();
    for (size_t index = 0; index < m_expected.size();) {
        if (m_expected[index].deadline > now) {
            ++index;
            continue;
        }
        std::function<void(XmlElement*)> handler = std::move(m_expected[index].handler);
        m_expected.erase(m_expected.begin() + static_cast<std::ptrdiff_t>(index));
        handler(nullptr);
    }
}

void XmppPump::WakeTasks() {
    // A task may add tasks while it runs, so the list is walked by index.
    for (size_t index = 0; index < m_tasks.size(); ++index) {
        XmppTask& task = *m_tasks[index];
        while (task.m_state == XmppTask::STATE_START) {
            const XmppTask::State next = task.ProcessStart();
            if (task.m_state == XmppTask::STATE_START) task.m_state = next;
        }
    }
    std::erase_if(m_tasks, [](const std::unique_ptr<XmppTask>& task) {
        return task->m_state == XmppTask::STATE_DONE || task->m_state == XmppTask::STATE_ERROR;
    });
}

void XmppPump::RunOnce(unsigned long milliseconds) {
    xmpp_run_once(m_context, milliseconds);
    ExpireReplies();
    WakeTasks();
}

bool XmppPump::Socket(int& socket, short& events) const {
    if (t_socket < 0 || !m_connection || xmpp_conn_is_disconnected(m_connection)) return false;
    socket = t_socket;
    events = G_IO_IN;
    // A connect under way, and stanzas that the socket has not taken yet, wait for it to take more.
    if (xmpp_conn_is_connecting(m_connection) || xmpp_conn_send_queue_len(m_connection) > 0) events |= G_IO_OUT;
    return true;
}

// ---- The thread

XmppThread::XmppThread() : m_pump(std::make_unique<XmppPump>(this)), m_mainContext(g_main_context_new()) {}

XmppThread::~XmppThread() {
    Stop();
    m_pump.reset();
    g_main_context_unref(m_mainContext);
}

void XmppThread::Start() {
    if (m_thread.joinable()) return;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void XmppThread::Stop() {
    if (!m_thread.joinable()) return;
    m_stop = true;
    g_main_context_wakeup(m_mainContext);
    m_thread.join();
}

void XmppThread::Post(std::function<void()> work) {
    {
        const std::lock_guard guard(m_lock);
        m_posted.push_back(std::move(work));
    }
    g_main_context_wakeup(m_mainContext);
}

void XmppThread::Login(const XmppClientSettings& settings) {
    Post([this, settings] { m_pump->DoLogin(settings, std::make_unique<XmppAuth>()); });
}

void XmppThread::Disconnect() {
    Post([this] { m_pump->DoDisconnect(); });
}

bool XmppThread::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        const std::lock_guard guard(m_lock);
        posted.swap(m_posted);
    }
    for (std::function<void()>& work : posted) work();
    return !posted.empty();
}

void XmppThread::Wait(int limitMs) {
    gint priority = 0;
    g_main_context_prepare(m_mainContext, &priority);
    gint timeout = -1;
    for (;;) {
        const gint needed = g_main_context_query(m_mainContext, priority, &timeout, m_pollFds.data(),
                                                 static_cast<gint>(m_pollFds.size()));
        if (needed <= static_cast<gint>(m_pollFds.size())) {
            m_pollFds.resize(static_cast<size_t>(needed));
            break;
        }
        m_pollFds.resize(static_cast<size_t>(needed));
    }
    const size_t contextFds = m_pollFds.size();
    int socket = -1;
    short events = 0;
    if (m_pump->Socket(socket, events)) m_pollFds.push_back({socket, static_cast<gushort>(events), 0});
    if (timeout < 0 || timeout > limitMs) timeout = limitMs;
    g_poll(m_pollFds.data(), static_cast<guint>(m_pollFds.size()), timeout);
    g_main_context_check(m_mainContext, priority, m_pollFds.data(), static_cast<gint>(contextFds));
    g_main_context_dispatch(m_mainContext);
    m_pollFds.resize(contextFds);
}

void XmppThread::Run() {
    g_main_context_push_thread_default(m_mainContext);
    g_main_context_acquire(m_mainContext);
    while (!m_stop) {
        RunPosted();
        m_pump->RunOnce(0);
        // Asleep until the XMPP socket, a tunnel's socket or a timer of the tunnels has something, or work is posted;
        // the library's own timers, and what its encryption holds back from the socket, are seen within the limit.
        Wait(WAIT_LIMIT_MS);
    }
    // What was posted before the stop still runs, such as the closing of streams, and what that posts in turn, for
    // a while; what is posted after that runs once more without the context.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(DRAIN_LIMIT_MS);
    const auto inTime = [&] { return std::chrono::steady_clock::now() < deadline; };
    do {
        while (inTime() && g_main_context_iteration(m_mainContext, FALSE)) {
        }
    } while (RunPosted() && inTime());
    RunPosted();
    g_main_context_release(m_mainContext);
    g_main_context_pop_thread_default(m_mainContext);
}

}  // namespace buzz
