// The talk tables, which hold every text that the player sees, each under a 32-bit string reference.
#pragma once

#include <array>

#include "foundation/containers.h"
#include "res/res_bytes.h"
#include "res/tlk_override.h"

// The string reference of one of the engine's own texts.
constexpr uint32_t EngineString(uint32_t number) { return 0xF00000 + number; }

class CTlkTable {
public:
    static constexpr uint32_t STRREF_NONE = 0xFFFFFFFF;
    static constexpr uint32_t ENGINE_STRING_COUNT = 1887;

    // Languages that speak differently to a woman have a second table.
    enum Table { TABLE_DEFAULT, TABLE_FEMALE, TABLE_COUNT };

    // Shows each text as "reference : text", for those who write and translate them.
    static inline bool STRREF_ON = false;

    // Opens the tables of the current language, and reads "ENGINEST". False when there is no default table.
    bool LoadDialogFiles();

    // Takes one table from its bytes. False, with that table left empty, when they are not a talk table.
    bool SetTable(Table table, ResBytes bytes);

    // Reads which reference each engine string stands for, from the rule table "ENGINEST".
    void LoadEngineStrings();

    void SelectTable(Table table) { m_selected = table; }
    Table GetSelectedTable() const { return m_selected; }

    // Gives the text, with its tokens filled in, and the name of its sound. The player's own strings come before the
    // tables. False, with both empty, for a reference that has no entry; a number of the data's own that lies
    // past the end of the tables reads "Invalid: " and the number. Reference 0 is always the empty text.
    bool Fetch(uint32_t strref, STR_RES& out) const;
    CString FetchText(uint32_t strref) const;
    bool FetchSound(uint32_t strref, CResRef& sound) const;

    // What "<NAME>" stands for in a text, by NAME.
    CMapStringToString m_tokens;

    CTlkFileOverride m_override;

private:
    struct File {
        ResBytes bytes;
        uint32_t count = 0;
        uint32_t textOffset = 0;
    };
    struct Entry;

    uint32_t MapEngineString(uint32_t strref) const;
    bool IsPastTheEnd(uint32_t strref) const;
    bool ReadEntry(uint32_t strref, Entry& entry) const;
    CString ReplaceTokens(std::string_view text) const;

    std::array<File, TABLE_COUNT> m_files;
    Table m_selected = TABLE_DEFAULT;
    std::vector<uint32_t> m_engineStrings;
};
