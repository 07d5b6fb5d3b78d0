// The log, message boxes and internal checks. Each goes through one replaceable sink.
#pragma once

#include <functional>
#include <string_view>

#include "foundation/string.h"

void Log(const char* format, ...) PRINTF_LIKE(1);

// Each setter gives back the sink it replaces. An empty sink restores the default: the SDL log.
using LogSink = std::function<void(std::string_view line)>;
LogSink SetLogSink(LogSink sink);

// Always logged. Shown only where the application has installed a sink, so nothing blocks without a display.
void ShowMessageBox(const CString& title, const CString& text);

using MessageBoxSink = std::function<void(const CString& title, const CString& text)>;
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

struct Assertion {
    const char* file = "";
    int line = 0;
    const char* expression = "";
    const char* message = "";
};

// Ends the program; should it return, or none be set, the process aborts.
using AssertionHandler = std::function<void(const Assertion&)>;
AssertionHandler SetAssertionHandler(AssertionHandler handler);

[[noreturn]] void AssertionFailed(const Assertion& assertion);

// For the engine's own mistakes, never for bad data: that is refused and logged. A message may follow the condition.
#define ENGINE_ASSERT(condition, ...) \
    ((condition) ? void() : AssertionFailed({__FILE__, __LINE__, #condition __VA_OPT__(, ) __VA_ARGS__}))
