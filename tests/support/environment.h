// What a test needs around it: devices that are not there, folders of its own, the log, a Lua state.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "foundation/string.h"
#include "res/res_ref.h"

// How the software rasteriser draws: on the caller's thread, or with its own threads (one a core) as on a player's
// machine.
enum class RasteriserThreads { None, OneACore };

// No display and no sound card, unless the environment already names drivers.
void UseHeadlessDevices(RasteriserThreads threads = RasteriserThreads::None);

// Puts the test's process, and the processes it starts from now on, on a loopback of their own, so that tests running
// side by side can all host on the default port. False where the system allows no namespace; the machine's loopback
// serves then.
bool EnterOwnNetwork();

// The folder that holds the running program, and "sample" once that is built.
CString BuildFolder();

// A new empty folder, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const CString& Path() const { return m_path; }
    CString operator/(std::string_view name) const;

private:
    CString m_path;
};

// Takes the log's lines for as long as it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    const std::vector<CString>& Lines() const { return m_lines; }
    void Clear() { m_lines.clear(); }

private:
    std::vector<CString> m_lines;
    LogSink m_outer;
};

// g_lua, fresh.
struct ScopedLua {
    ScopedLua() { bootstrapLua(); }
    ~ScopedLua() { shutdownLua(); }
};

// How GoogleTest shows the engine's values.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << text.View() << '"'; }
inline void PrintTo(const CResRef& name, std::ostream* out) { *out << '"' << name.View() << '"'; }
inline void PrintTo(CPoint point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }
inline void PrintTo(CSize size, std::ostream* out) { *out << size.cx << " x " << size.cy; }
inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}
