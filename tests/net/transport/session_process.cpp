#include "session_process.h"

#include <dirent.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#include <fcntl.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "foundation/log.h"
#include "net/lobby/dp_provider_jingle.h"
#include "net/lobby/xmpp_handler.h"
#include "session_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SERVE_DEADLINE_MS = 60000;

bool WriteAll(int socket, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(socket, text.data(), text.size());
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
    return joined;
}

// The descriptors that the process holds.
int OpenFiles() {
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return -1;
    int count = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.') ++count;
    }
    closedir(folder);
    // The folder's own.
    return count - 1;
}

// The process's resident memory in kilobytes: "VmRSS" now, "VmHWM" at its highest so far.
long ResidentKilobytes(const char* field = "VmRSS") {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    const std::string format = std::string(field) + ": %ld";
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, format.c_str(), &kilobytes) == 1) break;
    }
    std::fclose(status);
    return kilobytes;
}

// What the heap holds for the program, in kilobytes. The address sanitizer keeps every freed block for a while,
// which its count leaves out.
long HeapKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

// "-" stands for no text.
const char* Text(const std::string& word) { return word == "-" ? "" : word.c_str(); }

// The session object in the child, and what it does for each command.
class Server {
public:
    explicit Server(int socket) : m_socket(socket) {
        session.network.EnumerateServiceProviders();
        session.network.SelectServiceProvider(0);
    }

    [[noreturn]] void Run() {
        std::string buffer;
        for (;;) {
            pollfd wait = {m_socket, POLLIN, 0};
            if (poll(&wait, 1, 1) > 0) {
                char chunk[4096];
                const ssize_t got = read(m_socket, chunk, sizeof chunk);
                if (got <= 0) _exit(0);
                buffer.append(chunk, static_cast<size_t>(got));
                for (size_t end; (end = buffer.find('\n')) != std::string::npos;) {
                    const std::string line = buffer.substr(0, end);
                    buffer.erase(0, end + 1);
                    WriteAll(m_socket, Answer(line) + "\n");
                }
            }
            session.network.ThreadLoop();
            WatchFiles();
        }
    }

private:
    // Pumps frames until the condition holds or the deadline passes.
    bool PumpUntil(const std::function<bool()>& condition, int milliseconds = SERVE_DEADLINE_MS) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (Clock::now() > deadline) return false;
            session.network.ThreadLoop();
            WatchFiles();
            poll(nullptr, 0, 1);
        }
        return true;
    }

    // The most descriptors seen at once since "watchfiles", looked at every frame.
    void WatchFiles() {
        if (m_watchingFiles) m_peakFiles = std::max(m_peakFiles, OpenFiles());
    }

    std::string Answer(const std::string& line) {
        const std::vector<std::string> words = Words(line);
        if (words.empty()) return "empty";
        const std::string& command = words[0];
        CNetwork& network = session.network;

        if (command == "host" && words.size() == 2) {
            return session.Host(nullptr, "Host", Text(words[1])) ? "ok " + std::to_string(network.m_nLocalPlayerID)
                                                                 : "fail";
        }
        if (command == "join" && words.size() == 4) {
            // A join after a refused one begins afresh, as the screens make it do.
            if (network.m_transport.GetState() != DPWrapper::IDLE) network.CloseSession(true);
            if (!network.m_transport.GetProvider()) {
                network.EnumerateServiceProviders();
                network.SelectServiceProvider(0);
            }
            // As the connection screen writes a direct join: the typed address at entry 0, with no password.
            session_list::SetText(0, "name", words[3]);
            session_list::SetText(0, "password", "");
            session_list::SetNumber(0, "port", CNetwork::DIRECTPLAY_PORT_DEFAULT);
            session.StartJoining(nullptr, 0, words[1].c_str(), Text(words[2]));
            int result = CNetwork::ERROR_CONNECTING;
            PumpUntil([&] { return (result = session.JoinStep()) != CNetwork::ERROR_CONNECTING; });
            if (result != CNetwork::ERROR_NONE) return "error " + std::to_string(result);
            return "ok " + std::to_string(network.m_nLocalPlayerID);
        }
        // The lobby: its provider, hosting a room, finding it in the room list, and joining it.
        // As the screens do after a refusal: back to the choice of provider, and into the lobby afresh.
        if (command == "lobby") {
            network.UnselectServiceProvider();
            network.EnumerateServiceProviders();
            network.SelectServiceProvider(1);
            network.m_sVersionText = "vantgard-test-1";
            PumpUntil([&] { return network.CheckForServiceProviderConnection(); }, 20000);
            return network.CheckForServiceProviderConnection() ? "ready" : "no lobby";
        }
        if (command == "lobbyhost" && words.size() == 2) {
            return session.Host(nullptr, "Host", Text(words[1])) ? "ok " + std::to_string(network.m_nLocalPlayerID)
                                                                 : "fail";
        }
        if (command == "lobbyfind" && words.size() == 2) {
            network.m_nSession = -1;
            network.InitializeConnectionToServiceProvider(false);
            int found = 0;
            PumpUntil(
                [&] {
                    for (int index = 1; index <= session_list::Length(); ++index) {
                        if (session_list::Number(index, "type") == DP_PROVIDER_JINGLE &&
                            session_list::Text(index, "name") == CString(words[1])) {
                            found = index;
                        }
                    }
                    return found != 0;
                },
                15000);
            return found ? "found " + std::to_string(found) : "none";
        }
        // Whether the room leaves the session list within that many milliseconds.
        if (command == "lobbygone" && words.size() == 3) {
            const bool gone = PumpUntil(
                [&] {
                    for (int index = 1; index <= session_list::Length(); ++index) {
                        if (session_list::Text(index, "name") == CString(words[1])) return false;
                    }
                    return true;
                },
                std::stoi(words[2]));
            return gone ? "gone" : "listed";
        }
        if (command == "lobbyjoin" && words.size() == 4) {
            const int index = std::stoi(words[3]);
            if (network.m_transport.GetState() != DPWrapper::IDLE) network.CloseSession(true);
            // As the lobby screen does: the typed password goes into the chosen entry.
            session_list::SetText(index, "password", Text(words[2]));
            session.StartJoining(nullptr, index, words[1].c_str(), Text(words[2]));
            int result = CNetwork::ERROR_CONNECTING;
            PumpUntil([&] { return (result = session.JoinStep()) != CNetwork::ERROR_CONNECTING; });
            if (result != CNetwork::ERROR_NONE) return "error " + std::to_string(result);
            return "ok " + std::to_string(network.m_nLocalPlayerID);
        }
        if (command == "lobbyaddress") {
            auto* lobby = dynamic_cast<DPProviderJingle*>(network.m_transport.GetProvider());
            return lobby ? lobby->Handler().OwnAddress() : "none";
        }
        if (command == "backend") return network.CheckForServiceProviderConnection() ? "up" : "down";
        if (command == "slots") return Joined(session.Slots());
        if (command == "waitslots" && words.size() >= 2) {
            const std::string wanted = line.substr(line.find(' ') + 1);
            PumpUntil([&] { return Joined(session.Slots()) == wanted; });
            return Joined(session.Slots());
        }
        if (command == "transport") {
            std::vector<std::string> players;
            for (const auto& player : network.m_transport.Players()) {
                players.push_back(std::to_string(player->id) + " " + std::string(player->name.View()) + " " +
                                  std::to_string(player->flags));
            }
            return Joined(players) + " players " + std::to_string(session_list::Number(network.m_nSession, "players"));
        }
        if (command == "send" && words.size() == 4) {
            return session.Send(words[1].c_str(), static_cast<uint8_t>(words[2][0]), words[3]) ? "ok" : "fail";
        }
        if (command == "sendseq" && words.size() == 3) {
            for (int index = 0; index < std::stoi(words[2]); ++index) {
                if (!session.Send(words[1].c_str(), PLAIN_TYPE, "m" + std::to_string(index))) return "fail";
                // A frame now and then, as a game sends over many frames.
                if (index % 50 == 49) network.ThreadLoop();
            }
            return "ok";
        }
        if (command == "fetch" && words.size() == 2) {
            const size_t count = std::stoul(words[1]);
            PumpUntil([&] {
                for (std::string& message : session.Fetch()) m_fetched.push_back(std::move(message));
                return m_fetched.size() >= count;
            });
            return Joined(std::exchange(m_fetched, {}));
        }
        // Whether `count` messages "m0", "m1", ... came from that player, whole and in order.
        if (command == "fetchseq" && words.size() == 3) {
            const size_t count = std::stoul(words[2]);
            PumpUntil([&] {
                for (std::string& message : session.Fetch()) m_fetched.push_back(std::move(message));
                return m_fetched.size() >= count;
            });
            const std::vector<std::string> fetched = std::exchange(m_fetched, {});
            for (size_t index = 0; index < count; ++index) {
                const std::string expected = words[1] + ":m" + std::to_string(index);
                if (index >= fetched.size()) return "only " + std::to_string(fetched.size());
                if (fetched[index] != expected) return "at " + std::to_string(index) + " " + fetched[index];
            }
            return fetched.size() == count ? "ok" : "more " + std::to_string(fetched.size());
        }
        // The process's resources: the limit of its descriptors, how many it holds, its resident memory, its heap and
        // the most resident memory it has held.
        if (command == "limitfiles" && words.size() == 2) {
            const rlimit limit = {std::stoul(words[1]), std::stoul(words[1])};
            return setrlimit(RLIMIT_NOFILE, &limit) == 0 ? "ok" : "fail";
        }
        if (command == "resources") {
            return "files " + std::to_string(OpenFiles()) + " resident " + std::to_string(ResidentKilobytes()) +
                   " heap " + std::to_string(HeapKilobytes()) + " highest " +
                   std::to_string(ResidentKilobytes("VmHWM"));
        }
        if (command == "watchfiles") {
            m_watchingFiles = true;
            m_peakFiles = OpenFiles();
            return "ok";
        }
        if (command == "peakfiles") return std::to_string(m_peakFiles);
        // Pumps until it holds at most that many descriptors, for at most that long; how many it holds then.
        if (command == "waitfiles" && words.size() == 3) {
            const int most = std::stoi(words[1]);
            PumpUntil([&] { return OpenFiles() <= most; }, std::stoi(words[2]));
            return std::to_string(OpenFiles());
        }
        if (command == "open") return network.m_bSessionOpen ? "open" : "closed";
        if (command == "waitclosed") {
            PumpUntil([&] { return !network.m_bSessionOpen; });
            return network.m_bSessionOpen ? "open" : "closed";
        }
        if (command == "pump" && words.size() == 2) {
            PumpUntil([] { return false; }, std::stoi(words[1]));
            return "ok";
        }
        if (command == "closejoin") {
            network.SetJoinEnabled(false);
            network.SetInSessionOptions();
            return "ok";
        }
        if (command == "close") {
            network.CloseSession(true);
            return "ok";
        }
        if (command == "exit") {
            WriteAll(m_socket, "bye\n");
            _exit(0);
        }
        return "unknown " + command;
    }

    TestSession session;
    int m_socket = -1;
    std::vector<std::string> m_fetched;
    bool m_watchingFiles = false;
    int m_peakFiles = 0;
};

[[noreturn]] void Serve(int socket, const std::string& networkNamespace) {
    if (!networkNamespace.empty()) {
        const int name = open(("/run/netns/" + networkNamespace).c_str(), O_RDONLY | O_CLOEXEC);
        if (name < 0 || setns(name, CLONE_NEWNET) != 0) _exit(3);
        close(name);
    }
    // The child's log would only fill the test's output, unless SESSION_LOG asks for it.
    if (!getenv("SESSION_LOG")) SetLogSink([](std::string_view) {});
    Server(socket).Run();
}

}  // namespace

SessionProcess::SessionProcess(const std::string& networkNamespace) {
    int sockets[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        close(sockets[0]);
        Serve(sockets[1], networkNamespace);
    }
    close(sockets[1]);
    m_socket = sockets[0];
}

SessionProcess::~SessionProcess() {
    if (m_pid > 0) {
        Ask("exit", 5000);
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            poll(nullptr, 0, 5);
        }
    }
    if (m_socket >= 0) close(m_socket);
}

std::string SessionProcess::Ask(std::string_view command, int timeoutMs) {
    if (m_pid <= 0 || !WriteAll(m_socket, std::string(command) + "\n")) return "no answer";
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return "no answer";
        pollfd wait = {m_socket, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
        char chunk[65536];
        const ssize_t got = read(m_socket, chunk, sizeof chunk);
        if (got <= 0) return "no answer";
        m_buffer.append(chunk, static_cast<size_t>(got));
    }
}

void SessionProcess::Kill() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
