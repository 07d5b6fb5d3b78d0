#include "app/command_line.h"

#include "foundation/log.h"

namespace {

constexpr std::string_view AUTOMATION_SECTION = "Program Options";
constexpr std::string_view AUTOMATION_KEY = "Cucumber";

// Read as the option store reads a number, so that the switch means here what it means there.
bool IsOn(const CString& value) { return ParseInt(value, StartsWithNoCase(value, "0x") ? 16 : 10) != 0; }

}  // namespace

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
            const Option& option = line.options.emplace_back(Option{words[i + 1], words[i + 2], words[i + 3]});
            if (option.section == AUTOMATION_SECTION && option.key == AUTOMATION_KEY)
                line.automation = IsOn(option.value);
            i += WORDS_AFTER_SET;
        }
    }
    return line;
}
