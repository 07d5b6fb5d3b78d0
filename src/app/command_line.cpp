#include "app/command_line.h"

#include "foundation/log.h"

CommandLine CommandLine::Parse(std::span<const CString> words) {
    constexpr size_t WORDS_AFTER_SET = 3;

    CommandLine line;
    for (size_t i = 0; i < words.size(); ++i) {
        if (EqualsNoCase(words[i], "--exitonerror")) {
            line.exitOnError = true;
        } else if (EqualsNoCase(words[i], "--set")) {
            if (i + WORDS_AFTER_SET >= words.size()) {
                Log("--set needs a section, a key and a value");
                break;
            }
            line.options.push_back({words[i + 1], words[i + 2], words[i + 3]});
            i += WORDS_AFTER_SET;
        }
    }
    return line;
}
