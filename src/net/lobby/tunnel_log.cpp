#include "net/lobby/tunnel_log.h"

#include <SDL_log.h>
#include <agent.h>
#include <debug.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#include "foundation/string.h"

namespace talk_base {

namespace {

constexpr const char* LIBRARY_DOMAIN = "libnice";

struct LogState {
    std::mutex lock;
    LogMessage::Configuration configuration;
    FILE* file = nullptr;
    std::string fileName;
    bool handlerInstalled = false;
    std::vector<std::string> secrets;
};

LogState& State() {
    static LogState state;
    return state;
}

LogMessage::Severity SeverityOf(GLogLevelFlags level) {
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return LogMessage::LS_ERROR;
    if (level & G_LOG_LEVEL_WARNING) return LogMessage::LS_WARNING;
    if (level & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO)) return LogMessage::LS_INFO;
    return LogMessage::LS_VERBOSE;
}

// "[12:34:56.789] ", local time.
std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local = {};
    localtime_r(&seconds, &local);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char text[32] = {};
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d.%03d] ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(milliseconds));
    return text;
}

std::string Concealed(const LogState& state, std::string text) {
    constexpr std::string_view MARK = "***";
    for (const std::string& secret : state.secrets) {
        for (size_t at = text.find(secret); at != text.npos; at = text.find(secret, at + MARK.size()))
            text.replace(at, secret.size(), MARK);
    }
    return text;
}

void LibraryMessage(const gchar*, GLogLevelFlags level, const gchar* message, gpointer) {
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    const LogMessage::Severity severity = SeverityOf(level);
    const bool toFile = state.file && severity >= state.configuration.file;
    const bool toDebug = severity >= state.configuration.debug;
    if (!toFile && !toDebug) return;
    const std::string stamp = state.configuration.timestamps ? Stamp() : std::string();
    const std::string text = Concealed(state, message ? message : "");
    if (toFile) {
        std::fprintf(state.file, "%s%s\n", stamp.c_str(), text.c_str());
        std::fflush(state.file);
    }
    if (toDebug) SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s%s", stamp.c_str(), text.c_str());
}

}  // namespace

LogMessage::Configuration LogMessage::ParseLogParams(std::string_view params) {
    struct Level {
        std::string_view word;
        Severity severity;
    };
    constexpr Level LEVELS[] = {
        {"verbose", LS_VERBOSE}, {"info", LS_INFO}, {"warning", LS_WARNING}, {"error", LS_ERROR}, {"none", NO_LOGGING}};
    Configuration configuration;
    Severity current = LS_INFO;
    for (std::string_view word; !(word = TakeWord(params, " \t")).empty();) {
        if (word == "tstamp") {
            configuration.timestamps = true;
        } else if (word == "file") {
            configuration.file = current;
        } else if (word == "debug") {
            configuration.debug = current;
        } else {
            for (const Level& level : LEVELS) {
                if (word == level.word) current = level.severity;
            }
        }
    }
    return configuration;
}

void LogMessage::Conceal(std::string_view secret) {
    if (secret.empty()) return;
    LogState& state = State();
    const std::lock_guard guard(state.lock);
    if (std::find(state.secrets.begin(), state.secrets.end(), secret) == state.secrets.end())
        state.secrets.emplace_back(secret);
}

void LogMessage::ConfigureLogging(std::string_view params, const std::string& filename) {
    LogState& state = State();
    const Configuration configuration = ParseLogParams(params);
    const std::lock_guard guard(state.lock);
    state.configuration = configuration;
    const std::string wanted = configuration.file == NO_LOGGING ? std::string() : filename;
    if (wanted != state.fileName) {
        if (state.file) std::fclose(state.file);
        state.file = wanted.empty() ? nullptr : std::fopen(wanted.c_str(), "a");
        state.fileName = state.file ? wanted : std::string();
    }
    if (!state.handlerInstalled) {
        g_log_set_handler(LIBRARY_DOMAIN, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL),
                          LibraryMessage, nullptr);
        state.handlerInstalled = true;
    }
    // The library composes its debug messages only when asked to; its connectivity checks are left out of them.
    const bool wantsDebug = std::min(configuration.file, configuration.debug) == LS_VERBOSE;
    if (wantsDebug) {
        nice_debug_enable(FALSE);
    } else {
        nice_debug_disable(FALSE);
    }
}

}  // namespace talk_base
