#include "foundation/log.h"

#include <SDL_log.h>

#include <cstdlib>
#include <utility>

namespace {

LogSink g_logSink;
MessageBoxSink g_messageBoxSink;
AssertionHandler g_assertionHandler;

}  // namespace

void Log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const CString line = FormatStringV(format, arguments);
    va_end(arguments);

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
