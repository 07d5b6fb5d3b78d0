#include "foundation/log.h"

#include <SDL_log.h>

#include <cstdlib>
#include <utility>

namespace {

LogSink g_logSink;
MessageBoxSink g_messageBoxSink;
AssertionHandler g_assertionHandler;

// A line is cut at this length: the scripts' errors and prints are logged as they come, and a line of a hundred
// megabytes in every frame would fill the disk wherever the log is kept.
constexpr int MOST_LINE_BYTES = 64 << 10;

}  // namespace

void Log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    CString line = FormatStringV(format, arguments);
    va_end(arguments);
    if (line.GetLength() > MOST_LINE_BYTES) line = line.Left(MOST_LINE_BYTES) + " [cut]";

    if (g_logSink) {
        g_logSink(line);
    } else {
        SDL_Log("%s", line.c_str());
    }
}

LogSink SetLogSink(LogSink sink) { return std::exchange(g_logSink, std::move(sink)); }

void ShowMessageBox(const CString& title, const CString& text) {
    Log("%s: %s", title.c_str(), text.c_str());
    if (g_messageBoxSink) g_messageBoxSink(title, text);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) { return std::exchange(g_messageBoxSink, std::move(sink)); }

AssertionHandler SetAssertionHandler(AssertionHandler handler) {
    return std::exchange(g_assertionHandler, std::move(handler));
}

void AssertionFailed(const Assertion& assertion) {
    Log("An Assertion failed in %s at line number %d", assertion.file, assertion.line);
    // Taken out first: a second failure during the shut-down must not start another.
    if (const AssertionHandler handler = SetAssertionHandler({})) handler(assertion);
    std::abort();
}
