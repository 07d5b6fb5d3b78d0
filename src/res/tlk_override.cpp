#include "res/tlk_override.h"

#include <lua.hpp>
#include <map>

#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/resource_manager.h"
#include "res/tlk_table.h"

namespace {

constexpr const char* LUA_TABLE = "OverrideStrings";
constexpr CResRef RESOURCE_NAME = "default";
constexpr std::string_view SIGNATURE = "TLK ";

using Strings = std::map<uint32_t, CString>;

struct StringRecord {
    uint32_t strref = 0;
    uint32_t length = 0;

    static void Fields(auto& io, auto& self) { io(self.strref, self.length); }
};

struct Files {
    Bytes header;
    Bytes texts;
};

Strings HeldStrings() {
    Strings strings;
    const LuaTable table = LuaTable::OpenGlobal(LUA_TABLE);
    parseTableObj(
        [](void* data) {
            if (lua_type(g_lua, -2) != LUA_TNUMBER || !lua_isstring(g_lua, -1)) return;
            (*static_cast<Strings*>(data))[LuaTo<uint32_t>(g_lua, -2)] = LuaToText(g_lua, -1);
        },
        &strings);
    return strings;
}

Files WriteFiles() {
    const Strings strings = HeldStrings();
    ByteWriter header, texts;
    header.WriteText(SIGNATURE);
    header(static_cast<uint32_t>(strings.size()));
    for (const auto& [strref, text] : strings) {
        header(StringRecord{strref, static_cast<uint32_t>(text.GetLength())});
        texts.WriteText(text);
    }
    return {header.Take(), texts.Take()};
}

// What is held stays unless both files are sound.
bool ReadFiles(ByteSpan headerFile, ByteSpan textFile) {
    ByteReader header(headerFile), texts(textFile);
    const bool signedWell = header.ReadText(SIGNATURE.size()) == SIGNATURE;
    Strings strings;
    for (const StringRecord& record : header.ReadRecords<StringRecord>(header.Read<uint32_t>())) {
        strings[record.strref] = texts.ReadText(record.length);
    }
    if (!signedWell || !header.Ok() || !texts.Ok()) {
        Log("The players' own strings are damaged");
        return false;
    }

    LuaTable table = LuaTable::NewGlobal(LUA_TABLE);
    for (const auto& [strref, text] : strings) table.Set(strref, text);
    return true;
}

}  // namespace

bool CTlkFileOverride::Fetch(uint32_t strref, STR_RES& out) const {
    out = {};
    if (!g_lua) return false;

    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, LUA_TABLE);
    if (!lua_istable(g_lua, -1)) return false;
    LuaPush(g_lua, strref);
    lua_rawget(g_lua, -2);
    out.text = LuaToText(g_lua, -1);
    return lua_isstring(g_lua, -1);
}

void CTlkFileOverride::Add(uint32_t strref, const STR_RES& string) {
    // A text under "no string" would show wherever there should be none.
    if (strref != CTlkTable::STRREF_NONE) LuaTable::OpenGlobal(LUA_TABLE).Set(strref, string.text);
}

void CTlkFileOverride::Remove(uint32_t strref) { LuaTable::OpenGlobal(LUA_TABLE).Set(strref, nullptr); }

void CTlkFileOverride::Clear() { LuaTable::NewGlobal(LUA_TABLE); }

// Above the highest in use, not the count of texts held: after a removal the count names a reference that a later
// note still holds, and the new text would overwrite that note.
uint32_t CTlkFileOverride::AddUserEntry(const CString& text) {
    uint32_t strref = FIRST_USER_STRREF;
    for (const auto& [used, usedText] : HeldStrings()) {
        if (used >= strref && used < EngineString(0)) strref = used + 1;
    }
    Add(strref, {text, {}});
    return strref;
}

void CTlkFileOverride::Save() const {
    const Files files = WriteFiles();
    dimmServiceFromMemory(RESOURCE_NAME, RES_TOH, files.header);
    dimmServiceFromMemory(RESOURCE_NAME, RES_TOT, files.texts);
}

bool CTlkFileOverride::Load() {
    Clear();
    if (!dimmResourceExists(RESOURCE_NAME, RES_TOH)) return true;
    ResourceManager& manager = ResourceManager::Get();
    return ReadFiles(manager.Peek(RESOURCE_NAME, RES_TOH), manager.Peek(RESOURCE_NAME, RES_TOT));
}

uint32_t CTlkFileOverride::GetFileSizes() const {
    const Files files = WriteFiles();
    return static_cast<uint32_t>(files.header.size() + files.texts.size());
}

Bytes CTlkFileOverride::StoreFilesInMessage() const {
    const Files files = WriteFiles();
    return EncodeFields(static_cast<uint32_t>(files.header.size()), static_cast<uint32_t>(files.texts.size()),
                        files.header, files.texts);
}

bool CTlkFileOverride::SaveMessageToFiles(ByteSpan block) {
    ByteReader reader(block);
    uint32_t headerSize = 0, textSize = 0;
    reader(headerSize, textSize);
    const ByteSpan header = reader.ReadBytes(headerSize);
    const ByteSpan texts = reader.ReadBytes(textSize);
    if (!ReadFiles(header, texts)) return false;
    Save();
    return true;
}
