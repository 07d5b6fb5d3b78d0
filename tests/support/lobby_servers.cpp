#include "support/lobby_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "foundation/lua.h"
#include "foundation/options.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint16_t CHAT_PORT = 5222;
constexpr uint16_t RELAY_PORT = 3478;
// The relay's own ports for relayed traffic.
constexpr const char* RELAY_MIN_PORT = "20000";
constexpr const char* RELAY_MAX_PORT = "20100";
constexpr const char* RELAY_USER = "vantgard";
constexpr const char* RELAY_PASSWORD = "relay-secret";

// The parts one after another. (Adding strings with + here trips a false bounds warning of the optimiser.)
std::string Text(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) text.append(part);
    return text;
}

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

pid_t Spawn(const std::vector<std::string>& arguments, const std::string& logFile) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (FILE* log = std::fopen(logFile.c_str(), "w")) {
        dup2(fileno(log), 1);
        dup2(fileno(log), 2);
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

bool Accepts(uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(socket);
    return connected;
}

bool WaitForPort(uint16_t port, pid_t process) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (Accepts(port)) return true;
        if (waitpid(process, nullptr, WNOHANG) != 0) return false;
        poll(nullptr, 0, 20);
    }
    return false;
}

void Stop(pid_t& process) {
    if (process <= 0) return;
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    process = -1;
}

}  // namespace

LobbyServers::LobbyServers(LobbyChat chat) {
    char folder[] = "/tmp/vantgard-lobby-XXXXXX";
    if (!mkdtemp(folder)) return;
    m_folder = folder;
    if (!MakeCertificates()) {
        m_problem = "openssl cannot make the test's certificates";
        return;
    }
    if (!StartChat(chat)) {
        m_problem = "prosody does not start";
        return;
    }
    if (!StartRelay()) {
        m_problem = "turnserver does not start";
        return;
    }
    TQWritePrivateProfileString("Multiplayer", "Lobby Domain", DOMAIN);
    TQWritePrivateProfileString("Multiplayer", "Lobby Server", "127.0.0.1");
    TQWritePrivateProfileString("Multiplayer", "Lobby Conference", Text({"conference.", DOMAIN}));
    TQWritePrivateProfileString("Multiplayer", "Lobby Relay Host", "127.0.0.1");
    TQWritePrivateProfileString("Multiplayer", "Lobby Relay User", RELAY_USER);
    TQWritePrivateProfileString("Multiplayer", "Lobby Relay Password", RELAY_PASSWORD);
    TQWritePrivateProfileString("Multiplayer", "Lobby Certificate Authority", m_authority);
    m_ready = true;
}

LobbyServers::~LobbyServers() {
    Stop(m_chat);
    Stop(m_relay);
    if (!m_folder.empty() && !getenv("LOBBY_KEEP")) Run("rm -rf " + m_folder);
}

bool LobbyServers::MakeCertificates() {
    const std::string& f = m_folder;
    m_authority = f + "/authority.pem";
    std::ofstream(f + "/server.ext") << "subjectAltName=DNS:" << DOMAIN << ",DNS:conference." << DOMAIN
                                     << "\nbasicConstraints=CA:FALSE\n";
    return Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Vantgard Test Authority' -keyout " + f +
               "/authority.key -out " + m_authority +
               " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign") &&
           Run("openssl req -newkey rsa:2048 -nodes -subj /CN=" + std::string(DOMAIN) + " -keyout " + f +
               "/server.key -out " + f + "/server.csr") &&
           Run("openssl x509 -req -in " + f + "/server.csr -CA " + m_authority + " -CAkey " + f +
               "/authority.key -CAcreateserial -days 2 -out " + f + "/server.pem -extfile " + f + "/server.ext");
}

std::string LobbyServers::UnrelatedAuthority() const {
    const std::string authority = m_folder + "/unrelated.pem";
    const bool made = Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Unrelated Authority' -keyout " +
                          m_folder + "/unrelated.key -out " + authority +
                          " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign,cRLSign");
    return made ? authority : std::string();
}

bool LobbyServers::StartChat(const LobbyChat& chat) {
    const bool encrypted = chat.encrypted;
    const std::string& f = m_folder;
    const std::string config = f + "/prosody.cfg.lua";
    std::ofstream out(config);
    out << "run_as_root = true\n"
        << "pidfile = '" << f << "/prosody.pid'\n"
        << "data_path = '" << f << "'\n"
        << "log = { { levels = { min = 'info' }, to = 'file', filename = '" << f << "/prosody.log' } }\n"
        << "interfaces = { '127.0.0.1' }\n"
        << "c2s_ports = { " << CHAT_PORT << " }\n"
        << "c2s_direct_tls_ports = {}\nlegacy_ssl_ports = {}\n"
        << "modules_enabled = { 'saslauth', 'disco', 'ping'" << (encrypted ? ", 'tls'" : "") << " }\n"
        << "modules_disabled = { 's2s', 'offline', 'c2s_limits' }\n"
        << "c2s_require_encryption = false\n"
        << "allow_unencrypted_plain_auth = " << (chat.plainInTheClear ? "true" : "false") << "\n";
    if (encrypted) out << "ssl = { key = '" << f << "/server.key', certificate = '" << f << "/server.pem' }\n";
    out << "VirtualHost '" << DOMAIN << "'\n"
        << "    authentication = '" << (chat.anonymous ? "anonymous" : "internal_plain") << "'\n"
        << "Component 'conference." << DOMAIN << "' 'muc'\n"
        << "    restrict_room_creation = " << (chat.roomsForAdminsOnly ? "true" : "false") << "\n";
    out.close();
    m_chat = Spawn({"prosody", "--config", config, "-F"}, f + "/prosody.out");
    return WaitForPort(CHAT_PORT, m_chat);
}

bool LobbyServers::StartRelay() {
    const std::string& f = m_folder;
    m_relay = Spawn({"turnserver", "-n", "--listening-ip=127.0.0.1", "--relay-ip=127.0.0.1",
                     Text({"--listening-port=", std::to_string(RELAY_PORT)}), "--lt-cred-mech",
                     Text({"--user=", RELAY_USER, ":", RELAY_PASSWORD}), Text({"--realm=", DOMAIN}), "--no-tls",
                     "--no-dtls", Text({"--min-port=", RELAY_MIN_PORT}), Text({"--max-port=", RELAY_MAX_PORT}),
                     "--allow-loopback-peers", "--no-cli", "--relay-threads=1", Text({"--userdb=", f, "/turndb"}),
                     Text({"--pidfile=", f, "/turn.pid"}), Text({"--log-file=", f, "/turn.log"}), "--simple-log"},
                    f + "/turn.out");
    return WaitForPort(RELAY_PORT, m_relay);
}

void LobbyServers::KillChat() { Stop(m_chat); }

void LobbyServers::PauseChat() {
    if (m_chat > 0) kill(m_chat, SIGSTOP);
}

void LobbyServers::DefineSessionScripts() {
    LuaRun("function length(list)"
           "  local highest = 0"
           "  for key in pairs(list or {}) do if type(key) == 'number' and key > highest then highest = key end end"
           "  return highest "
           "end "
           "function clearSessionsBefore(time)"
           "  for jid, index in pairs(mp_sessions_jid or {}) do"
           "    local session = mp_sessions[index]"
           "    if session and session.updated_at and session.updated_at < time then"
           "      mp_sessions[index] = nil; mp_sessions_jid[jid] = nil"
           "    end"
           "  end "
           "end");
}

// On the way in, as a network would lose them: a packet refused on its way out fails its sender at once, which no
// player's machine would see.
bool LobbyServers::BlockDirectPaths() {
    const std::string relay = std::to_string(RELAY_PORT);
    const std::string chat = std::to_string(CHAT_PORT);
    const std::string add = "nft add rule inet cut input ";
    return Run("nft add table inet cut") &&
           Run("nft add chain inet cut input '{ type filter hook input priority 0; }'") &&
           Run(add + "udp sport " + relay + " accept") && Run(add + "udp dport " + relay + " accept") &&
           Run(Text({add, "udp sport ", RELAY_MIN_PORT, "-", RELAY_MAX_PORT, " udp dport ", RELAY_MIN_PORT, "-",
                     RELAY_MAX_PORT, " accept"})) &&
           Run(add + "tcp sport { " + relay + ", " + chat + " } accept") &&
           Run(add + "tcp dport { " + relay + ", " + chat + " } accept") && Run(add + "meta l4proto { udp, tcp } drop");
}
