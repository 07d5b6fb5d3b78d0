// The program's arguments. Words that it does not know are ignored.
#pragma once

#include <span>
#include <vector>

#include "foundation/string.h"

struct CommandLine {
    struct Option {
        CString section;
        CString key;
        CString value;
    };

    // The words after the program's name.
    static CommandLine Parse(std::span<const CString> words);

    // --set SECTION KEY VALUE
    std::vector<Option> options;
    // --exitonerror: a failed assertion ends the process without a message box.
    bool exitOnError = false;
    // --set "Program Options" Cucumber N, N not 0: the automation hook starts. Only the command line arms it; the
    // same option in the store, wherever it came from, is nobody's switch, since the game's scripts can write there.
    bool automation = false;
};
