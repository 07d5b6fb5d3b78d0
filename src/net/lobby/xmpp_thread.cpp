#include "net/lobby/xmpp_thread.h"

#include <glib.h>
#include <strophe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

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

// ---- The pump

namespace {

void ConnectionEvent(xmpp_conn_t*, xmpp_conn_event_t event, int, xmpp_stream_error_t*, void* data) {
    static_cast<XmppPump*>(data)->OnConnectionEvent(event);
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
    m_settings = settings;
    m_auth = std::move(auth);
    // A secret on a stream that may not be encrypted would go out in the clear: such a sign-in does not begin.
    if (m_settings.use_tls == TLS_DISABLED && m_auth->HasSecret()) {
        FailLogin("a password or token needs an encrypted stream, and encryption is off");
        return;
    }
    if (!m_settings.certificate_authority.empty()) {
        xmpp_conn_set_cafile(m_connection, m_settings.certificate_authority.c_str());
    }
    // The library opens the connection and carries the stream; the sign-in on it is this client's own, so that the
    // choice of mechanism and the rule on secrets are the ones above.
    xmpp_conn_set_jid(m_connection, Jid("", settings.host).Str().c_str());
    xmpp_handler_add(m_connection, HandleAnyStanza, nullptr, nullptr, nullptr, this);
    xmpp_conn_set_sockopt_callback(m_connection, KeepSocket);
    m_step = LoginStep::CONNECTING;
    const char* server = settings.server.empty() ? nullptr : settings.server.c_str();
    if (xmpp_connect_raw(m_connection, server, settings.port, ConnectionEvent, this) != XMPP_EOK) {
        FailLogin("the connection cannot be made");
    }
}

void XmppPump::DoDisconnect() {
    // Whatever the sign-in has reached, the stream ends here: a connection left open would go on signing on.
    if (m_connection && !xmpp_conn_is_disconnected(m_connection)) xmpp_disconnect(m_connection);
    // What the library still holds for the closing stream is done with below.
    OnStateChange(XmppEngine::STATE_CLOSED);
}

void XmppPump::OnConnectionEvent(int event) {
    if (event == XMPP_CONN_RAW_CONNECT) {
        OnRawConnect();
    } else if (event != XMPP_CONN_CONNECT) {
        // The server closed the stream, the network failed or the login was refused: the connection is gone either
        // way, and whoever holds the lobby must hear of it.
        OnStateChange(XmppEngine::STATE_CLOSED);
    }
}

int XmppPump::SendStanza(XmlElement* stanza) {
    if (m_state != XmppEngine::STATE_OPEN) return XMPP_RETURN_BADSTATE;
    if (m_sink) {
        m_sink(stanza);
        return 0;
    }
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

Jid XmppPump::OwnJid() const { return m_state == XmppEngine::STATE_OPEN ? m_bound : Jid(); }

bool XmppPump::IsSecured() const { return m_connection && xmpp_conn_is_secured(m_connection); }

std::string XmppPump::NextId() {
    // 128 bits from the system's source of randomness: a reply is taken only from the one asked, and its id is
    // one more thing that a forger would have to know.
    static std::random_device source;
    static std::mutex lock;
    const std::lock_guard guard(lock);
    char text[33] = {};
    for (int word = 0; word < 4; ++word) std::snprintf(text + word * 8, 9, "%08x", source());
    return text;
}

void XmppPump::AddTask(std::unique_ptr<XmppTask> task) {
    task->Start();
    m_tasks.push_back(std::move(task));
}

void XmppPump::ExpectReply(const std::string& id, const Jid& to, uint32_t timeoutMs,
                           std::function<void(XmlElement*)> handler) {
    m_expected.push_back({id, to, CurrentTime() + timeoutMs, std::move(handler)});
}

bool XmppPump::MayAnswer(const Jid& to, const std::string& from) const {
    const Jid sender(from);
    const Jid server("", m_bound.domain());
    const bool toServer = !to.IsValid() || to == server || to == m_bound.BareJid();
    if (!toServer) return sender == to;
    return from.empty() || sender == server || sender == m_bound.BareJid() || sender == m_bound;
}

int XmppPump::HandleAnyStanza(xmpp_conn_t*, XmlElement* stanza, void* data) {
    auto* self = static_cast<XmppPump*>(data);
    if (self->m_step != LoginStep::DONE) {
        self->HandleLoginStanza(stanza);
        return 1;
    }
    self->Deliver(stanza);
    return 1;
}

void XmppPump::Deliver(XmlElement* stanza) {
    const char* name = xmpp_stanza_get_name(stanza);
    const bool iq = name && std::string_view(name) == "iq";
    const std::string type = xml::AttrText(stanza, "type");
    if (iq && (type == "result" || type == "error")) {
        const std::string id = xml::AttrText(stanza, "id");
        const std::string from = xml::AttrText(stanza, "from");
        const auto expected = std::ranges::find_if(
            m_expected, [&](const Expected& entry) { return entry.id == id && MayAnswer(entry.to, from); });
        if (expected != m_expected.end()) {
            std::function<void(XmlElement*)> handler = std::move(expected->handler);
            m_expected.erase(expected);
            handler(stanza);
        }
    } else {
        bool taken = false;
        for (size_t index = 0; index < m_tasks.size() && !taken; ++index) {
            taken = m_tasks[index]->HandleStanza(stanza);
        }
        if (!taken && iq && (type == "get" || type == "set")) RefuseRequest(stanza);
    }
    WakeTasks();
}

void XmppPump::AssumeSignedOn(const Jid& bound, std::function<void(XmlElement*)> sink) {
    m_bound = bound;
    m_step = LoginStep::DONE;
    m_sink = std::move(sink);
    OnStateChange(XmppEngine::STATE_OPEN);
}

void XmppPump::RefuseRequest(XmlElement* iq) {
    Stanza reply = Stanza::New(m_context, "iq");
    xml::SetAttr(reply.get(), "type", "error");
    xml::SetAttr(reply.get(), "id", xml::AttrText(iq, "id"));
    if (const char* from = xml::Attr(iq, "from")) xml::SetAttr(reply.get(), "to", from);
    XmlElement* error = xml::AddChild(reply.get(), "error");
    xml::SetAttr(error, "type", "cancel");
    xml::AddChild(error, "service-unavailable", "urn:ietf:params:xml:ns:xmpp-stanzas");
    SendStanza(reply.get());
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

void XmppThread::PostAfter(uint32_t milliseconds, std::function<void()> work) {
    GSource* source = g_timeout_source_new(milliseconds);
    auto* held = new std::function<void()>(std::move(work));
    g_source_set_callback(
        source,
        [](gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        held, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    g_source_attach(source, m_mainContext);
    g_source_unref(source);
}

void XmppThread::RunPending(int rounds) {
    if (m_thread.joinable()) return;
    for (int round = 0; round < rounds; ++round) {
        bool ran = RunPosted();
        while (g_main_context_iteration(m_mainContext, FALSE)) ran = true;
        if (!ran) return;
    }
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
