#include "sound/music_debug.h"

namespace {

LogSink g_sink;

}  // namespace

void musicSetDebugFunc(LogSink sink) { g_sink = std::move(sink); }

void musicDebug(const char* format, ...) {
    if (!g_sink) return;
    va_list arguments;
    va_start(arguments, format);
    g_sink(FormatStringV(format, arguments));
    va_end(arguments);
}
