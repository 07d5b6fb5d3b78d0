// Where the tunnel library's own messages go: a file and the program's debug output, each from a level up, with or
// without time stamps. The library is chatty, so by default it says nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace talk_base {

class LogMessage {
public:
    enum Severity : int32_t { LS_VERBOSE, LS_INFO, LS_WARNING, LS_ERROR, NO_LOGGING };

    struct Configuration {
        Severity file = NO_LOGGING;
        Severity debug = NO_LOGGING;
        bool timestamps = false;
    };

    // `params` is a list of words: a level ("verbose", "info", "warning", "error", "none"), which the next "file" or
    // "debug" gives to that target, and "tstamp" for time stamps; unknown words are passed over. The file is
    // `filename`, appended to; with an empty name the file target gets nothing.
    static void ConfigureLogging(std::string_view params, const std::string& filename);
    static Configuration ParseLogParams(std::string_view params);
    // A text that the library may tell, such as the relay's address and its sign-in, and that neither target is to
    // hold: it is written as "***". An empty one is passed over.
    static void Conceal(std::string_view secret);
};

}  // namespace talk_base
