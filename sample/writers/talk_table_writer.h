// Writer of talk tables.
#pragma once

#include "foundation/bytes.h"
#include "res/res_ref.h"

struct TalkEntry {
    CString text;
    CResRef sound{};
    bool replaceTokens = true;
};

// An entry's index is its string reference.
Bytes WriteTalkTable(const std::vector<TalkEntry>& entries);
