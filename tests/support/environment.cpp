#include "support/environment.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/files.h"

void UseHeadlessDevices(RasteriserThreads threads) {
    constexpr int KEEP_EXISTING = 0;
    setenv("SDL_VIDEODRIVER", "offscreen", KEEP_EXISTING);
    setenv("SDL_AUDIODRIVER", "dummy", KEEP_EXISTING);
    setenv("ALSOFT_DRIVERS", "null", KEEP_EXISTING);
    // The software rasteriser would otherwise start a thread for every processor in every test program, and they
    // spin while the tests run side by side; a test's frames are small enough to draw on the test's own thread.
    if (threads == RasteriserThreads::None) setenv("LP_NUM_THREADS", "0", KEEP_EXISTING);
}

CString BuildFolder() {
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
    ENGINE_ASSERT(length > 0);
    return FolderOf({program, static_cast<size_t>(length)});
}

TemporaryFolder::TemporaryFolder() {
    // In memory where possible: every file that the engine writes is flushed to its disk.
    std::string path = access("/dev/shm", W_OK) == 0 ? "/dev/shm/vantgard-XXXXXX" : "/tmp/vantgard-XXXXXX";
    ENGINE_ASSERT(mkdtemp(path.data()));
    m_path = path;
}

TemporaryFolder::~TemporaryFolder() { RemovePath(m_path); }

CString TemporaryFolder::operator/(std::string_view name) const { return JoinPath(m_path, name); }

LogCapture::LogCapture() : m_outer(SetLogSink([this](std::string_view line) { m_lines.emplace_back(line); })) {}

LogCapture::~LogCapture() { SetLogSink(std::move(m_outer)); }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const CString& line) { return line.Find(text) >= 0; });
}

bool EnterOwnNetwork() {
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    ifreq loopback = {};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(socket, SIOCGIFFLAGS, &loopback) == 0;
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ioctl(socket, SIOCSIFFLAGS, &loopback) == 0;
    close(socket);
    return up;
}
