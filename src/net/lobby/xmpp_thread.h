// The lobby's XMPP connection: a worker thread that owns the client and everything that rides on it (the chat-room
// tasks and the tunnels), the pump that runs the client's tasks there, and the rules of how the client may sign on.
//
// Work for the thread is posted to it and runs there in the order posted; nothing else of the thread's objects is
// touched from outside. The stream is libstrophe's, opened raw: the sign-in on it is the pump's own (xmpp_login.cpp).
// The tunnels run on the thread's GLib context.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "net/lobby/jid.h"

struct _xmpp_ctx_t;
struct _xmpp_conn_t;
struct _xmpp_stanza_t;
struct _GMainContext;
struct _GPollFD;

namespace buzz {

using XmlElement = _xmpp_stanza_t;

namespace XmppEngine {
enum State : int32_t { STATE_NONE = 0, STATE_START = 1, STATE_OPENING = 2, STATE_OPEN = 3, STATE_CLOSED = 4 };
}

enum TlsOptions : int32_t { TLS_DISABLED = 0, TLS_ENABLED = 1, TLS_REQUIRED = 2 };

// The client's send status for a connection that is not open.
constexpr int XMPP_RETURN_BADSTATE = 2;

struct XmppClientSettings {
    std::string user;
    std::string host;
    std::string resource;
    std::string password;
    std::string auth_token;
    std::string auth_mechanism;
    TlsOptions use_tls = TLS_ENABLED;
    std::string server;
    uint16_t port = 5222;
    // The certificate authority that the server's certificate must come from; the system's roots when empty.
    std::string certificate_authority;
};

// One element of the XML tree, owned: released with the last reference.
class Stanza {
public:
    Stanza() = default;
    explicit Stanza(XmlElement* element) : m_element(element) {}
    Stanza(Stanza&& other) noexcept : m_element(std::exchange(other.m_element, nullptr)) {}
    Stanza& operator=(Stanza&& other) noexcept;
    ~Stanza();

    // From serialised text; empty when it does not parse.
    static Stanza Parse(_xmpp_ctx_t* context, std::string_view text);
    static Stanza New(_xmpp_ctx_t* context, const char* name, const char* ns = nullptr);

    XmlElement* get() const { return m_element; }
    explicit operator bool() const { return m_element != nullptr; }
    XmlElement* release() { return std::exchange(m_element, nullptr); }
    std::string Text() const;

private:
    XmlElement* m_element = nullptr;
};

// Reading and building elements: the lookups answer null or empty for what is missing.
namespace xml {
const char* Attr(XmlElement* element, const char* name);
std::string AttrText(XmlElement* element, const char* name);
XmlElement* Child(XmlElement* element, const char* name, const char* ns = nullptr);
XmlElement* Next(XmlElement* element, const char* name, const char* ns = nullptr);
// The text of the element's children.
std::string Body(XmlElement* element);
// A new child of `parent`, which keeps it; in the parent's namespace when `ns` is null.
XmlElement* AddChild(XmlElement* parent, const char* name, const char* ns = nullptr);
void AddText(XmlElement* parent, std::string_view text);
void SetAttr(XmlElement* element, const char* name, std::string_view value);
}  // namespace xml

class XmppPump;

// A piece of XMPP work that runs under the pump: it sends, and may take the stanzas that reach the client.
class XmppTask {
public:
    enum State : int32_t { STATE_INIT, STATE_START, STATE_BLOCKED, STATE_DONE, STATE_ERROR };

    explicit XmppTask(XmppPump& pump) : m_pump(pump) {}
    virtual ~XmppTask() = default;
    XmppTask(const XmppTask&) = delete;
    XmppTask& operator=(const XmppTask&) = delete;

    // Hands the task to the pump, which owns it from now on and runs it until it is done.
    void Start();
    State GetState() const { return m_state; }
    // True when the task took the stanza; the pump offers each incoming stanza to its tasks in turn.
    virtual bool HandleStanza(XmlElement*) { return false; }
    // Runs the task: STATE_START to be run again at once, STATE_BLOCKED to wait for a stanza or a wake.
    virtual State ProcessStart() = 0;
    // The pump's clock, for time-outs.
    virtual void OnTimeout(int64_t) {}

protected:
    friend class XmppPump;
    XmppPump& m_pump;
    State m_state = STATE_INIT;
};

class XmppPumpNotify {
public:
    virtual void OnStateChange(XmppEngine::State state) = 0;

protected:
    ~XmppPumpNotify() = default;
};

// Which SASL mechanism the sign-in uses and what it sends first. A secret never goes out on a stream that is not
// encrypted: with a password or a token, only a mechanism that sends none of it may be chosen there.
class XmppAuth {
public:
    struct SaslStart {
        std::string mechanism;
        std::string service;
        std::string text;  // base64, empty for none
    };

    void StartPreXmppAuth(const Jid& jid, const std::string& server, const std::string& password,
                          const std::string& mechanism, const std::string& token);
    bool IsAuthDone() const { return m_done; }
    bool IsAuthorized() const { return true; }
    bool HadError() const { return false; }
    int GetError() const { return 0; }
    const std::string& GetAuthMechanism() const { return m_mechanism; }
    const std::string& GetAuthToken() const { return m_token; }
    // Empty when nothing offered may be used. With `encrypted` false, only ANONYMOUS, or a mechanism that would
    // send an empty password or token.
    std::string ChooseBestSaslMechanism(const std::vector<std::string>& offered, bool encrypted) const;
    // What the mechanism of that name sends first; none for a name without a mechanism.
    std::optional<SaslStart> CreateSaslMechanism(const std::string& name) const;
    // The login carries a secret, and so must be encrypted.
    bool HasSecret() const { return !m_password.empty() || !m_token.empty(); }

private:
    Jid m_jid;
    std::string m_password;
    std::string m_mechanism;
    std::string m_token;
    bool m_done = false;
};

// The client and its tasks, on the XMPP thread.
class XmppPump {
public:
    explicit XmppPump(XmppPumpNotify* notify);
    ~XmppPump();
    XmppPump(const XmppPump&) = delete;
    XmppPump& operator=(const XmppPump&) = delete;

    void DoLogin(const XmppClientSettings& settings, std::unique_ptr<XmppAuth> auth);
    void DoDisconnect();
    // 0, or XMPP_RETURN_BADSTATE when the connection is not open. The element stays the caller's.
    int SendStanza(XmlElement* stanza);
    void OnStateChange(XmppEngine::State state);
    // Runs every task that can run, and drops those that are done.
    void WakeTasks();
    int64_t CurrentTime() const;
    // Waits at most that long for the connection's socket, and handles what it brings.
    void RunOnce(unsigned long milliseconds);
    // The connection's socket and what to wait on it for; false while there is none.
    bool Socket(int& socket, short& events) const;

    XmppEngine::State GetState() const { return m_state; }
    _xmpp_ctx_t* Context() const { return m_context; }
    // The address that the server gave this login; invalid until the connection is open.
    Jid OwnJid() const;
    // The stream is encrypted.
    bool IsSecured() const;
    // A fresh id for a request, which no one else on the server can guess.
    std::string NextId();
    // Why the sign-in ended without the connection opening: the server's condition, or the client's own reason.
    const std::string& LoginFailure() const { return m_loginFailure; }

    void AddTask(std::unique_ptr<XmppTask> task);
    // A reply to the request of that id, sent to `to`, goes to `handler`, or null to it once `timeoutMs` has passed.
    // Only `to` may answer it: anyone on the server can send this client a stanza with any id.
    void ExpectReply(const std::string& id, const Jid& to, uint32_t timeoutMs,
                     std::function<void(XmlElement*)> handler);
    // Whether a stanza from `from` may be the answer to a request sent to `to`: the one asked, or, for a request to
    // the server or to this login's own account, the server on its behalf.
    bool MayAnswer(const Jid& to, const std::string& from) const;
    // The library's events of the connection: connected, disconnected, failed.
    void OnConnectionEvent(int event);
    // One stanza as the connection hands it in once the client has signed on: to the request it answers, or to the
    // tasks in turn.
    void Deliver(XmlElement* stanza);
    // For a reader of stanzas without a server, such as the fuzzer: the pump counts as signed on as `bound`, and what
    // it would send goes to `sink`.
    void AssumeSignedOn(const Jid& bound, std::function<void(XmlElement*)> sink);

    // Raised for every state change, after the notify target.
    std::function<void(XmppEngine::State)> SignalStateChange;

private:
    // The steps of the sign-in, which this client runs itself over the library's raw stream.
    enum class LoginStep { NONE, CONNECTING, STREAM, TLS, SASL, BIND, SESSION, DONE };

    static int HandleAnyStanza(_xmpp_conn_t* connection, XmlElement* stanza, void* self);
    void ExpireReplies();
    // A get or set that no task took is answered with the standard error, as the protocol asks of every client.
    void RefuseRequest(XmlElement* iq);

    void OnRawConnect();
    void HandleLoginStanza(XmlElement* stanza);
    void OnFeatures(XmlElement* features);
    void StartTls();
    void Authenticate(XmlElement* mechanisms);
    void Bind();
    void OnLoginReply(XmlElement* iq);
    void SendLogin(XmlElement* stanza);
    // Ends the sign-in, with the reason in the log and in LoginFailure.
    void FailLogin(const std::string& reason);

    _xmpp_ctx_t* m_context = nullptr;
    _xmpp_conn_t* m_connection = nullptr;
    bool m_loggedIn = false;
    XmppEngine::State m_state = XmppEngine::STATE_NONE;
    XmppPumpNotify* m_notify = nullptr;
    std::vector<std::unique_ptr<XmppTask>> m_tasks;
    struct Expected {
        std::string id;
        Jid to;
        int64_t deadline = 0;
        std::function<void(XmlElement*)> handler;
    };
    std::vector<Expected> m_expected;

    LoginStep m_step = LoginStep::NONE;
    XmppClientSettings m_settings;
    std::unique_ptr<XmppAuth> m_auth;
    bool m_authenticated = false;
    bool m_sessionRequired = false;
    std::string m_loginId;
    Jid m_bound;
    std::string m_loginFailure;
    std::function<void(XmlElement*)> m_sink;
};

// The worker thread. Its loop waits on the XMPP socket and turns the GLib context of the tunnels.
class XmppThread : public XmppPumpNotify {
public:
    XmppThread();
    ~XmppThread();
    XmppThread(const XmppThread&) = delete;
    XmppThread& operator=(const XmppThread&) = delete;

    void Start();
    // Runs what was posted before, then ends the thread and waits for it.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }
    bool IsCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

    // Any thread; runs on the XMPP thread, in the order posted.
    void Post(std::function<void()> work);
    // The same, once that many milliseconds have passed; what is still waiting when the thread stops never runs.
    void PostAfter(uint32_t milliseconds, std::function<void()> work);
    // While the thread has not been started: runs here what was posted, and what the tunnels' context has ready, until
    // nothing is left or `rounds` have gone by.
    void RunPending(int rounds = 16);
    void Login(const XmppClientSettings& settings);
    void Disconnect();

    void OnStateChange(XmppEngine::State) override {}

    XmppPump& pump() { return *m_pump; }
    _GMainContext* MainContext() const { return m_mainContext; }

private:
    // The longest that the thread sleeps with nothing to do.
    static constexpr int WAIT_LIMIT_MS = 10;
    // The longest that the stopping thread goes on with what was posted before the stop: a tunnel whose peer keeps
    // sending always has something ready, and the stop must not wait on it.
    static constexpr int DRAIN_LIMIT_MS = 500;

    void Run();
    bool RunPosted();
    // One turn of the tunnels' context, sleeping until one of its sources or the XMPP socket has something, at most
    // that long; work posted meanwhile ends the sleep.
    void Wait(int limitMs);

    std::unique_ptr<XmppPump> m_pump;
    _GMainContext* m_mainContext = nullptr;
    std::thread m_thread;
    std::mutex m_lock;
    std::vector<std::function<void()>> m_posted;
    std::atomic<bool> m_stop = false;
    std::vector<_GPollFD> m_pollFds;
};

}  // namespace buzz
