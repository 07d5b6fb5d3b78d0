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
};
