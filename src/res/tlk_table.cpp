#include "res/tlk_table.h"

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/2da.h"
#include "res/mount.h"

namespace {

constexpr std::string_view SIGNATURE = "TLK ";
constexpr uint16_t FLAG_TOKENS = 1 << 2;

struct TalkHeader {
    FixedString<4> signature;
    uint32_t count = 0;
    uint32_t textOffset = 0;

    static void Fields(auto& io, auto& self) { io(self.signature, Padding{6}, self.count, self.textOffset); }
};

struct TalkRecord {
    uint16_t flags = 0;
    CResRef sound;
    uint32_t offset = 0;
    uint32_t length = 0;

    static void Fields(auto& io, auto& self) { io(self.flags, self.sound, Padding{8}, self.offset, self.length); }
};

}  // namespace

struct CTlkTable::Entry {
    std::string_view text;
    CResRef sound;
    bool hasTokens = false;
};

bool CTlkTable::LoadDialogFiles() {
    m_files = {};
    LoadEngineStrings();

    const CString path = dimmFindLanguageFile("dialog.tlk");
    if (path.IsEmpty()) {
        Log("Unable to find dialog.tlk for %s", dimmGetLanguage().c_str());
        return false;
    }
    // The second table comes from the same folder, or a language without one would speak English to women.
    const ResBytes female = dimmLoadFile(JoinPath(FolderOf(path), "dialogf.tlk"));
    if (!female.empty()) SetTable(TABLE_FEMALE, female);
    return SetTable(TABLE_DEFAULT, dimmLoadFile(path));
}

bool CTlkTable::SetTable(Table table, ResBytes bytes) {
    ByteReader reader(bytes);
    const auto header = reader.Read<TalkHeader>();
    const bool sound = header.signature == SIGNATURE && reader.Skip(uint64_t{header.count} * WireSize<TalkRecord>());
    if (!sound) Log("The %s talk table is damaged", table == TABLE_FEMALE ? "female" : "default");
    m_files[table] = sound ? File{std::move(bytes), header.count, header.textOffset} : File();
    return sound;
}

void CTlkTable::LoadEngineStrings() {
    const C2DArray table("ENGINEST");
    m_engineStrings.assign(ENGINE_STRING_COUNT, STRREF_NONE);
    for (int row = 0; row < table.GetHeight() && IsIndexOf(m_engineStrings, row); ++row) {
        if (int32_t strref = 0; TryParseInt(table.GetAt(0, row), strref)) m_engineStrings[row] = strref;
    }
}

uint32_t CTlkTable::MapEngineString(uint32_t strref) const {
    const uint32_t* mapped = ElementAt(m_engineStrings, strref - EngineString(0));
    return mapped ? *mapped : strref;
}

bool CTlkTable::IsPastTheEnd(uint32_t strref) const {
    // The players' strings and the engine's have numbers of their own, far past any table, and are simply absent.
    const uint32_t end = std::max(m_files[m_selected].count, m_files[TABLE_DEFAULT].count);
    return end > 0 && strref >= end && strref < CTlkFileOverride::FIRST_USER_STRREF;
}

bool CTlkTable::ReadEntry(uint32_t strref, Entry& entry) const {
    const File& file = strref < m_files[m_selected].count ? m_files[m_selected] : m_files[TABLE_DEFAULT];
    if (strref >= file.count) return false;

    ByteReader reader(file.bytes);
    reader.Seek(WireSize<TalkHeader>() + uint64_t{strref} * WireSize<TalkRecord>());
    const auto record = reader.Read<TalkRecord>();
    if (record.length > 0) reader.Seek(uint64_t{file.textOffset} + record.offset);
    const std::string_view text = reader.ReadText(record.length);
    if (!reader.Ok()) {
        Log("String %u lies outside the talk table", strref);
        return false;
    }
    entry = {text.substr(0, text.find('\0')), record.sound.View(), (record.flags & FLAG_TOKENS) != 0};
    return true;
}

// In one pass, so that a name a player typed is never taken for a token. An unknown token stays as it is written.
CString CTlkTable::ReplaceTokens(std::string_view text) const {
    CString result;
    std::string_view rest = text;
    for (size_t close; (close = rest.find('>')) != rest.npos; rest.remove_prefix(close + 1)) {
        const size_t open = rest.rfind('<', close);
        const std::string_view name = open == rest.npos ? std::string_view() : rest.substr(open + 1, close - open - 1);
        const CString* value = name.empty() ? nullptr : FindValue(m_tokens, name);
        if (value) {
            (result += rest.substr(0, open)) += *value;
            continue;
        }
        if (!name.empty())
            Log("Unable to find token: %s in map. String: %s", CString(name).c_str(), CString(text).c_str());
        result += rest.substr(0, close + 1);
    }
    return result += rest;
}

bool CTlkTable::Fetch(uint32_t strref, STR_RES& out) const {
    out = {};
    if (strref == 0) return true;

    // Biographies are kept under engine strings' own numbers, so the player's strings are asked before the mapping.
    if (!m_override.Fetch(strref, out)) {
        strref = MapEngineString(strref);
        if (strref == 0) return true;
        Entry entry;
        if (!ReadEntry(strref, entry)) {
            // So that a number that the data lack shows where it is used.
            if (IsPastTheEnd(strref)) out.text = FormatString("Invalid: %ld", static_cast<long>(strref));
            return false;
        }
        out = {entry.hasTokens ? ReplaceTokens(entry.text) : CString(entry.text), entry.sound};
    }
    if (STRREF_ON) out.text = FormatString("%ld : %s", static_cast<long>(strref), out.text.c_str());
    return true;
}

CString CTlkTable::FetchText(uint32_t strref) const {
    STR_RES string;
    Fetch(strref, string);
    return std::move(string.text);
}

bool CTlkTable::FetchSound(uint32_t strref, CResRef& sound) const {
    Entry entry;
    strref = MapEngineString(strref);
    const bool found = strref == 0 || ReadEntry(strref, entry);
    sound = entry.sound;
    return found;
}
