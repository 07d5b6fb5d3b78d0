// The strings that players write themselves: biographies, journal entries and map notes.
#pragma once

#include "foundation/bytes.h"
#include "res/res_ref.h"

// What a string reference stands for.
struct STR_RES {
    CString text;
    CResRef sound;
};

// The texts live in the Lua table OverrideStrings, by reference, where the scripts can see them too.
class CTlkFileOverride {
public:
    static constexpr uint32_t FIRST_USER_STRREF = 3000000;

    // False, with an empty record, when no text is held under that reference.
    bool Fetch(uint32_t strref, STR_RES& out) const;

    // Only the text is kept.
    void Add(uint32_t strref, const STR_RES& string);
    void Remove(uint32_t strref);
    void Clear();

    // Stores the text under a reference above every user reference in use, and returns it.
    uint32_t AddUserEntry(const CString& text);

    // The strings travel with a saved game as two resources of its working set. Load replaces what is held, and gives
    // false when those resources are broken; a game that has none simply has no strings.
    void Save() const;
    bool Load();

    // The same two files as one block, for a player who joins. The block is eight bytes longer than GetFileSizes.
    uint32_t GetFileSizes() const;
    Bytes StoreFilesInMessage() const;
    bool SaveMessageToFiles(ByteSpan block);
};
